/*
 * Picks font families from fixed preference lists and derives pixel sizes by measuring the faces
 * actually installed. Each family lookup runs once and is kept in a function-local static, as are
 * the scoreboard measurements, so a font installed or removed later is not noticed while the
 * program runs. The scoreboard fonts and the cap-height search build on SansFont and MonoFont,
 * which share one lookup and one builder.
 */
#include "ui/fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "ui/qt_platform.h"

namespace zuzhra {
namespace {

// The order of the candidates is the preference; an empty result means none is installed, and each
// caller must cope with that.
QString FirstInstalled(std::initializer_list<const char*> candidates) {
    const QStringList installed = QFontDatabase::families();
    for (const char* name : candidates) {
        const QString family = QString::fromLatin1(name);
        if (installed.contains(family, Qt::CaseInsensitive)) return family;
    }
    return {};
}

QFont MakeFont(const QString& family, QFont::StyleHint hint, int pixelSize, bool bold) {
    QFont font;
    // With an empty family the default font's family stays, and the style hint set next guides the
    // matching.
    if (!family.isEmpty()) font.setFamily(family);
    font.setStyleHint(hint);
    font.setFixedPitch(hint == QFont::Monospace);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace

QFont SansFont(int pixelSize, bool bold) {
    static const QString family = FirstInstalled({"Calibri", "Carlito"});
    return MakeFont(family, QFont::SansSerif, pixelSize, bold);
}

int SansPixelsForCaps(double caps, bool bold) {
    const double ratio = QFontMetricsF(SansFont(100, bold)).capHeight() / 100;
    // With capitals 64 high at 100 px, caps of 20 give 31.25, so 32. Capital height need not scale
    // exactly with size, hence the check that follows.
    int pixels = std::max(1, static_cast<int>(std::ceil(caps / ratio)));
    while (QFontMetricsF(SansFont(pixels, bold)).capHeight() < caps) ++pixels;
    return pixels;
}

QFont MonoFont(int pixelSize, bool bold) {
    static const QString family = [] {
        QString found = FirstInstalled({"Consolas", "Inconsolata", "DejaVu Sans Mono"});
        if (found.isEmpty()) found = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        return found;
    }();
    return MakeFont(family, QFont::Monospace, pixelSize, bold);
}

QFont ScoreboardFont() {
    // Only the measured numbers are kept: a QFont in static storage would
    // outlive the application's font cache.
    struct Fit {
        int size;
        qreal spacing;
    };
    static const Fit fit = [] {
        // The row is drawn at 25 px in the original face; of the sizes that
        // advance exactly 14 px, the one nearest that keeps the look.
        constexpr int kDesignSize = 25;
        int best = kDesignSize;
        int bestMiss = 1 << 20;
        for (int size = 8; size <= 64; ++size) {
            const int advance =
                QFontMetrics(MonoFont(size, true)).horizontalAdvance(QLatin1Char('0'));
            // A whole pixel of advance outweighs any difference in size, which is at most 39 here:
            // size 26 advancing 14 scores 1, size 25 advancing 15 scores 1000. On a tie the
            // smaller size stays.
            const int miss =
                std::abs(advance - kScoreboardAdvance) * 1000 + std::abs(size - kDesignSize);
            if (miss < bestMiss) {
                bestMiss = miss;
                best = size;
            }
        }
        // A face without whole-pixel advances (or none that hits 14) would
        // drift off the separators over 71 characters: spacing takes up the rest.
        constexpr int kProbe = 72;
        const qreal perChar = QFontMetricsF(MonoFont(best, true))
                                  .horizontalAdvance(QString(kProbe, QLatin1Char('0'))) /
                              kProbe;
        // An average advance of 13.75 gives a spacing of 0.25; the tolerance ignores
        // floating-point noise.
        const qreal spacing =
            std::abs(perChar - kScoreboardAdvance) > 1e-3 ? kScoreboardAdvance - perChar : 0.0;
        return Fit{best, spacing};
    }();
    QFont font = MonoFont(fit.size, true);
    if (fit.spacing != 0.0) font.setLetterSpacing(QFont::AbsoluteSpacing, fit.spacing);
    return font;
}

QFont WideScoreboardFont() {
    // Only the size is kept, as for ScoreboardFont.
    static const int size = [] {
        const auto miss = [](int size) {
            return std::abs(
                QFontMetricsF(SansFont(size, true)).horizontalAdvance(QLatin1Char('0')) -
                kScoreboardAdvance);
        };
        int best = 8;
        for (int size = 9; size <= 64; ++size)
            if (miss(size) < miss(best)) best = size;
        return best;
    }();
    return SansFont(size, true);
}

InkReach TextInkReach(const QFont& font) {
    static const QString repertoire = [] {
        // Control characters, DEL, the no-break space and the soft hyphen are left out.
        std::string bytes;
        for (int b = 0x21; b <= 0xFF; ++b)
            if (b != 0x7F && b != 0xA0 && b != 0xAD) bytes += static_cast<char>(b);
        return FromCp1250(bytes);
    }();
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(repertoire);
    // Y grows downwards from the baseline, so a top of -18 becomes 18 above.
    return {-ink.top(), ink.bottom()};
}

}  // namespace zuzhra
