#pragma once

// A visualization window filled the way a game in progress fills it, for
// looking at: what the players see on the projector.

#include <QString>
#include <QStringList>

#include "game/line_list.h"

class TfVis;

namespace zuzhra {

// A yield table of 51 periods whose five categories rise at their own pace.
LineList SampleYieldTable();

// Sets every element of the window: scoreboard, lists, status, log, chart
// and the banner of `period`.
void FillSampleWindow(TfVis& vis, int period);

// Writes vis_period0.png and vis_period12.png at the window's own size and
// vis_period12_1920x1080.png as a full-HD projector shows it, into `dir`.
// Returns the files written.
QStringList WriteSamplePictures(const QString& dir);

}  // namespace zuzhra
