#pragma once

#include <QString>
#include <QStringList>

namespace zuzhra {

// Plays a short sample game through the real control panel in a scratch
// folder made from `examplesDir` (its ipcka.txt and vynosy.txt) and writes
// the pictures of the game master's guide into `outDir`: panel.png,
// vis-faze1.png (phase I), vis-hra.png (a game in progress with services,
// payouts, a hack and the running countdown), vis-projektor.png (the same on
// a 16:9 projector), vysledky.png (its results screen there) and the
// overview's. Returns the files written.
QStringList WriteGuidePictures(const QString& examplesDir, const QString& outDir);

}  // namespace zuzhra
