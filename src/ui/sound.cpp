#include "ui/sound.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>
#include <cmath>
#include <numbers>
#include <vector>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, whose types it uses.
#include <mmsystem.h>
#endif

namespace zuzhra {
namespace {

constexpr int kRate = 22050;

struct Tone {
    double hertz;
    double seconds;
};

// Each tone fades in and out over a few milliseconds, so that no click
// comes with it, and rings down as a bell would.
void AddTone(std::vector<qint16>& samples, const Tone& tone, double loudness) {
    const int count = static_cast<int>(tone.seconds * kRate);
    const int fade = kRate / 200;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double envelope = std::exp(-3.0 * t / tone.seconds);
        if (i < fade) envelope *= static_cast<double>(i) / fade;
        if (count - i < fade) envelope *= static_cast<double>(count - i) / fade;
        const double wave = std::sin(2 * std::numbers::pi * tone.hertz * t) +
                            0.3 * std::sin(4 * std::numbers::pi * tone.hertz * t);
        samples.push_back(static_cast<qint16>(loudness * envelope * wave / 1.3 * 32767));
    }
}

void Put32(QByteArray& bytes, quint32 value) {
    char le[4];
    qToLittleEndian(value, le);
    bytes.append(le, 4);
}
void Put16(QByteArray& bytes, quint16 value) {
    char le[2];
    qToLittleEndian(value, le);
    bytes.append(le, 2);
}

QByteArray Wave(const std::vector<qint16>& samples) {
    const auto data = static_cast<quint32>(samples.size() * 2);
    QByteArray bytes("RIFF");
    Put32(bytes, 36 + data);
    bytes.append("WAVEfmt ");
    Put32(bytes, 16);
    Put16(bytes, 1);  // PCM
    Put16(bytes, 1);  // mono
    Put32(bytes, kRate);
    Put32(bytes, kRate * 2);
    Put16(bytes, 2);
    Put16(bytes, 16);
    bytes.append("data");
    Put32(bytes, data);
    for (const qint16 sample : samples) Put16(bytes, static_cast<quint16>(sample));
    return bytes;
}

#ifndef Q_OS_WIN
// Played from a file of its own: the players take a file name, and the file
// stays for the next signal.
QString WaveFile(const QByteArray& wave) {
    const QString name =
        QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
            .filePath(QStringLiteral("zuzhra-signal-%1.wav").arg(QString::number(qHash(wave), 16)));
    QFile file(name);
    if (!file.exists() && file.open(QIODevice::WriteOnly)) file.write(wave);
    return name;
}
#endif

}  // namespace

namespace {

QByteArray MakeWave(Signal signal) {
    std::vector<qint16> samples;
    if (signal == Signal::PeriodEnd) {
        // C6, E6, G6: a chime that says "time" across a hall.
        for (const Tone tone : {Tone{1047, 0.22}, Tone{1319, 0.22}, Tone{1568, 0.6}})
            AddTone(samples, tone, 0.8);
    } else {
        // Two low falling tones, unlike the chime.
        for (const Tone tone : {Tone{440, 0.25}, Tone{330, 0.25}, Tone{220, 0.5}})
            AddTone(samples, tone, 0.9);
    }
    return Wave(samples);
}

}  // namespace

// Made once each: the bytes live as long as the program, as a player that
// reads them while it plays needs.
const QByteArray& SignalWave(Signal signal) {
    static const QByteArray kWaves[] = {MakeWave(Signal::PeriodEnd), MakeWave(Signal::Hack)};
    return kWaves[signal == Signal::PeriodEnd ? 0 : 1];
}

SoundOut::Player SoundOut::SystemPlayer() {
#ifdef Q_OS_WIN
    // PlaySound goes on reading the bytes while it plays: a signal's bytes
    // live as long as the program.
    return [](const QByteArray& wave) {
        PlaySoundA(wave.constData(), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
    };
#else
    for (const char* program : {"pw-play", "paplay", "aplay"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (found.isEmpty()) continue;
        return [found](const QByteArray& wave) {
            QStringList arguments;
            if (found.endsWith(QLatin1String("aplay"))) arguments << QStringLiteral("-q");
            QProcess::startDetached(found, arguments << WaveFile(wave));
        };
    }
    return [](const QByteArray&) {};
#endif
}

void SoundOut::Play(Signal signal) const {
    if (player_) player_(SignalWave(signal));
}

}  // namespace zuzhra
