#pragma once

// The fonts the visualization names, with the nearest family installed on
// this machine in place of one that is missing.

#include <QFont>

namespace zuzhra {

// One scoreboard column is six characters between separator lines 84 px
// apart, so the scoreboard font must advance exactly this much per character.
inline constexpr int kScoreboardAdvance = 14;

// "Calibri", else its metric twin Carlito, else the default sans-serif.
QFont SansFont(int pixelSize, bool bold);
// The smallest pixel size of SansFont whose capitals are `caps` high.
int SansPixelsForCaps(double caps, bool bold);
// "Consolas", else Inconsolata, else DejaVu Sans Mono, else the system's
// fixed font.
QFont MonoFont(int pixelSize, bool bold);
// The bold monospaced scoreboard font, sized (and if need be letter-spaced)
// so that every character advances kScoreboardAdvance pixels. Measured once,
// on first use; needs the application object.
QFont ScoreboardFont();
// The widescreen scoreboard's face: the bold sans-serif, whose figures stand
// taller for their width than the monospaced face's, sized so that a figure
// advances about kScoreboardAdvance pixels like ScoreboardFont's characters.
QFont WideScoreboardFont();

// How far the ink of any character a game's texts can hold (the printable
// Windows-1250 characters) reaches above and below the baseline, in pixels
// of `font`: lines this far apart never touch, whatever they say.
struct InkReach {
    double above = 0;
    double below = 0;
    double Span() const { return above + below; }
};
InkReach TextInkReach(const QFont& font);

}  // namespace zuzhra
