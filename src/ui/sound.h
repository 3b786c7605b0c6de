#pragma once

// The room's sounds: a short signal at a period's end and another when the
// hack strikes, made here from plain tones so that nothing of anyone else's
// is played. A machine without a sound card or a player plays nothing and
// the game goes on.

#include <QByteArray>
#include <functional>

#include "console/display.h"

namespace zuzhra {

// The signal as a WAV file (16-bit mono PCM): a rising three-tone chime for
// the period's end, a falling buzz for the hack.
const QByteArray& SignalWave(Signal signal);

// Plays a WAV file's bytes without waiting for it to end. The program plays
// through the system's own player; tests hand their own and play nothing.
class SoundOut {
  public:
    using Player = std::function<void(const QByteArray& wave)>;
    // The system's player: PlaySound on Windows; on Linux the first of
    // pw-play, paplay and aplay that is installed.
    static Player SystemPlayer();

    explicit SoundOut(Player player = SystemPlayer()) : player_(std::move(player)) {}
    void Play(Signal signal) const;

  private:
    Player player_;
};

}  // namespace zuzhra
