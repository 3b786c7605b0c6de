#pragma once

// A visualization window filled the way a game in progress fills it, for
// looking at: what the players see on the projector.

#include <QString>
#include <QStringList>

#include "board/results.h"
#include "game/game_state.h"
#include "game/line_list.h"

class TfVis;

namespace zuzhra {

// A yield table of 51 periods whose five categories rise at their own pace.
LineList SampleYieldTable();

// Sets every element of the window: scoreboard, lists, status, log, chart
// and the banner of `period`.
void FillSampleWindow(TfVis& vis, int period);

// A game as big as the game allows: 26 players, some with the widest
// amounts, 100 services with names 30 characters long, every tree working.
GameState BigGame();
// The window filled from it, with a log as long as the window keeps.
void FillBigWindow(TfVis& vis);

// The results of `players` players (A on) over `periods` ended periods.
Results SampleResults(int players, int periods);

// Writes vis_period0.png and vis_period12.png at the window's own size,
// vis_period12 as projectors of three sizes show it, the chart's turn on
// two of them, the biggest game on a full-HD one, and the results of 26, 13
// and 2 players on screens from 800 x 600 to 4K, into `dir`. Returns the
// files written.
QStringList WriteSamplePictures(const QString& dir);

}  // namespace zuzhra
