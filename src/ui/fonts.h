#pragma once

// The fonts the visualization names, with the nearest family installed on
// this machine in place of one that is missing.

#include <QFont>
#include <initializer_list>

namespace zuzhra {

// One scoreboard column is six characters between separator lines 84 px
// apart, so the scoreboard font must advance exactly this much per character.
inline constexpr int kScoreboardAdvance = 14;

// "Calibri", else its metric twin Carlito, else the default sans-serif.
QFont SansFont(int pixelSize, bool bold);
// "Consolas", else Inconsolata, else DejaVu Sans Mono, else the system's
// fixed font.
QFont MonoFont(int pixelSize, bool bold);
// The bold monospaced scoreboard font, sized (and if need be letter-spaced)
// so that every character advances kScoreboardAdvance pixels. Measured once,
// on first use; needs the application object.
QFont ScoreboardFont();

// Reads the font configuration the first font lookup would otherwise read on
// the way to the panel's first paint (several milliseconds). Safe on any
// thread and before the application object exists; later readers find it
// read. Does nothing where the fonts are not found through fontconfig.
void LoadFontConfiguration();

// Loads the fonts' engines for this thread and measures a text with each, as
// their first measurement would.
void LoadFonts(std::initializer_list<QFont> fonts);

}  // namespace zuzhra
