/*
 * Sets the category lists side by side in columns, chooses their text size, divides long lists
 * into pages and paints the page asked for. Changes to the text, look or size only mark the layout
 * dirty; Settle then runs LayOut once, when something next reads or paints the result. LayOut
 * tries sizes through LayOutAt, which measures, wraps and paginates into buffers passed to it, and
 * the chosen attempt is moved into laid_ and metrics_. Painting and ShownLines both walk that
 * result through ForEachShown, so the boxes told agree with what is drawn. Turning a page needs no
 * new layout.
 */
#include "ui/wide_lists.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/fonts.h"
#include "ui/glyph_pictures.h"
#include "ui/yield_chart.h"

namespace zuzhra {

namespace {

// In parts of the text's size: the room round the columns and between
// them, the header's rule's distance, and how much further in the later
// parts of a broken line stand.
constexpr double kPadShare = 0.25;
constexpr double kGapShare = 0.5;
constexpr double kRuleShare = 0.3;
constexpr double kContinuationShare = 0.6;
// A bound for a game of many renamed services.
constexpr qsizetype kMostKept = 4096;

// The category's colour, darkened where it is too light to read on white
// from the back of a hall: 4.5 : 1 against the ground at least.
QColor ReadableOnWhite(QColor colour) {
    // Undoes the sRGB curve, because luminance is a weighted sum of linear light and not of the
    // stored channel values.
    const auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const auto luminance = [&](const QColor& c) {
        return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
    };
    // Contrast against white is 1.05 / (L + 0.05), so 4.5 : 1 allows a luminance of about 0.183.
    // The small darkening steps stop soon after that bound, and black, at 0, ends the loop at the
    // latest.
    constexpr double kMostLuminance = 1.05 / 4.5 - 0.05;
    while (luminance(colour) > kMostLuminance) colour = colour.darker(104);
    return colour;
}

bool Blank(const QString& line) {
    return line.trimmed().isEmpty();
}

}  // namespace

WideLists::WideLists(QWidget* parent) : QWidget(parent) {
    // Qt then does not clear the background first, so paintEvent has to fill the whole rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void WideLists::SetList(int category, const QStringList& lines) {
    // Categories count from 1 and slot 0 of the array stays empty. Setting the same lines again
    // returns here and costs neither a layout nor a repaint.
    if (category < 1 || category > kCategories || lines_[category] == lines) return;
    lines_[category] = lines;
    dirty_ = true;
    update();
}

void WideLists::SetLook(int leastPixels, int mostPixels, double lineScale) {
    // Keeps 1 <= least <= most, whatever is passed in; the size search in LayOut starts from these
    // two bounds.
    leastPixels_ = std::max(1, leastPixels);
    mostPixels_ = std::max(leastPixels_, mostPixels);
    lineScale_ = lineScale;
    dirty_ = true;
    update();
}

void WideLists::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    dirty_ = true;
}

void WideLists::Settle() {
    if (dirty_) LayOut();
}

int WideLists::TextPixels() {
    Settle();
    return pixels_;
}

int WideLists::Pages() {
    Settle();
    // Starts at one, so a widget that has had no size yet, and so has no lists laid out, still
    // reports a page.
    size_t pages = 1;
    for (const Laid& list : laid_) pages = std::max(pages, list.pageStarts.size());
    return static_cast<int>(pages);
}

void WideLists::ShowPage(int page) {
    if (page == page_) return;
    page_ = page;
    update();
}

WideLists::Metrics WideLists::MeasureAt(int pixels) const {
    Metrics m;
    m.pixels = pixels;
    m.pitch = LinePitch(pixels);
    m.pad = kPadShare * pixels;
    m.gap = kGapShare * pixels;
    // What the outer margins and the gaps leave is shared equally. With five columns, 1000 pixels
    // and text of 20, that is (1000 - 10 - 40) / 5 = 190. The floor of 1 keeps the wrapping width
    // positive in a very narrow widget.
    m.columnWidth = std::max(1.0, (width() - 2 * m.pad - (kCategories - 1) * m.gap) / kCategories);
    for (bool header : {false, true}) {
        const InkReach reach = TextInkReach(SansFont(pixels, header));
        // Centres the ink in the line's pitch: with a pitch of 24, a span of 20 and a reach above
        // of 15, the baseline lies 2 + 15 = 17 below the line's top.
        m.above[header] = (m.pitch - reach.Span()) / 2 + reach.above;
    }
    return m;
}

std::vector<WrappedLine> WideLists::Wrapped(const QString& line, const Metrics& metrics,
                                            bool header) {
    const QFont font = SansFont(metrics.pixels, header);
    // Deferred in a lambda, so that a line found in the cache builds no font metrics.
    const auto wrap = [&] {
        return WrapLine(line, QFontMetricsF(font), metrics.columnWidth,
                        kContinuationShare * metrics.pixels);
    };
    // Kept at the smallest text only: the one that many services take.
    if (metrics.pixels != leastPixels_) return wrap();
    // The cache's key is the text alone, so a new size or column width must empty both tables, or
    // breaks made for the old width would come back.
    if (wrappedPixels_ != metrics.pixels || wrappedWidth_ != metrics.columnWidth) {
        for (auto& kept : wrapped_) kept.clear();
        wrappedPixels_ = metrics.pixels;
        wrappedWidth_ = metrics.columnWidth;
    }
    // Headers and body lines are kept apart because the same text breaks differently in the two
    // fonts.
    QHash<QString, std::vector<WrappedLine>>& kept = wrapped_[header ? 1 : 0];
    // The whole table goes at once when it has grown past the bound. Callers get a copy of the
    // lines, so clearing cannot invalidate what they hold.
    if (kept.size() > kMostKept) kept.clear();
    auto found = kept.constFind(line);
    if (found == kept.constEnd()) found = kept.insert(line, wrap());
    return *found;
}

void WideLists::Paginate(Laid& list, int perPage) const {
    // Even an empty list gets one page. With 10 lines a page and 25 lines, a service beginning at
    // every third, the starts become 0, 9 and 18.
    list.pageStarts = {0};
    const int lines = static_cast<int>(list.body.size());
    for (int start = 0; start + perPage < lines;) {
        const int end = start + perPage;
        // The latest service that begins on this page or right after it;
        // a service longer than a page is broken between its lines.
        int next = end;
        while (next > start && !list.body[static_cast<size_t>(next)].pageMayBreak) --next;
        // No service begins after `start` within reach, so the page is filled completely. This
        // also makes the loop advance, provided perPage is at least 1.
        if (next == start) next = end;
        list.pageStarts.push_back(next);
        start = next;
    }
}

bool WideLists::LayOutAt(int pixels, std::vector<Laid>& laid, Metrics& metrics) {
    metrics = MeasureAt(pixels);
    // Clears whatever an earlier attempt left in the buffer. The unused slot 0 stays empty and
    // counts as a single page below.
    laid.assign(kCategories + 1, Laid());
    metrics.headerLines = 1;
    for (int c = 1; c <= kCategories; ++c) {
        const QStringList& lines = lines_[c];
        Laid& list = laid[static_cast<size_t>(c)];
        if (!lines.isEmpty()) list.header = Wrapped(lines.front(), metrics, true);
        // The longest header decides for all columns, so that their rules and first services stand
        // level.
        metrics.headerLines = std::max(metrics.headerLines, static_cast<int>(list.header.size()));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (Blank(lines[i])) continue;
            // A founders' line, indented, stays with its service.
            const bool service = !lines[i].startsWith(QLatin1Char(' '));
            const std::vector<WrappedLine> wrapped = Wrapped(lines[i], metrics, false);
            for (size_t j = 0; j < wrapped.size(); ++j)
                list.body.push_back({wrapped[j], service && j == 0});
        }
    }
    // The same sum as BodyTop(), which cannot be called here because it reads metrics_, not yet
    // replaced. The two must change together.
    const double bodyTop = metrics.pad + metrics.headerLines * metrics.pitch + kRuleShare * pixels;
    // Only whole lines count: at a height of 600, text of 20, pitch 24 and one header line, (600 -
    // 5 - 35) / 24 gives 23. At least one is kept even when none fits, since Paginate could not
    // advance with zero.
    metrics.perPage = std::max(
        1, static_cast<int>(std::floor((height() - metrics.pad - bodyTop) / metrics.pitch)));
    // Pagination goes on after one list has failed, because at the least size the result is used
    // even when it takes several pages.
    bool onePage = true;
    for (Laid& list : laid) {
        Paginate(list, metrics.perPage);
        onePage = onePage && list.pageStarts.size() == 1;
    }
    // Larger text is for lists that read better: none of it may break a
    // word ("VYHLEDÁ" / "VAČ"), which only the least size must do.
    return onePage && (pixels == leastPixels_ || WordsWhole(metrics));
}

bool WideLists::WordsWhole(const Metrics& metrics) const {
    for (int c = 1; c <= kCategories; ++c)
        for (qsizetype i = 0; i < lines_[c].size(); ++i) {
            const QFontMetricsF font(SansFont(metrics.pixels, i == 0));
            // A wrapped line's continuation stands this far in.
            const double room = metrics.columnWidth - kContinuationShare * metrics.pixels;
            for (const QString& word : lines_[c][i].split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (font.horizontalAdvance(word) > room) return false;
        }
    return true;
}

void WideLists::LayOut() {
    // Cleared even when there is no area to lay out in; the resize that gives the widget one sets
    // it again.
    dirty_ = false;
    if (width() <= 0 || height() <= 0) return;
    std::vector<Laid> laid;
    Metrics metrics;
    if (LayOutAt(leastPixels_, laid, metrics) && mostPixels_ > leastPixels_) {
        // The largest text at which every list still stands on one page.
        int fits = leastPixels_, fails = mostPixels_ + 1;
        std::vector<Laid> tried;
        Metrics triedMetrics;
        // Bisects between a size that fitted and one taken as failing; `fails` starts one past the
        // largest, so the largest itself can win. From 11 to 20 it tries 16, then 18 if that fits,
        // then 17 if 18 does not. Only a fitting attempt replaces the kept layout.
        while (fails - fits > 1) {
            const int middle = (fits + fails) / 2;
            if (LayOutAt(middle, tried, triedMetrics)) {
                fits = middle;
                laid.swap(tried);
                metrics = triedMetrics;
            } else {
                fails = middle;
            }
        }
    }
    laid_.swap(laid);
    metrics_ = metrics;
    pixels_ = metrics.pixels;
}

QRectF WideLists::Column(int category) {
    Settle();
    return ColumnOf(category);
}

QRectF WideLists::ColumnOf(int category) const {
    // Reads the metrics as they stand; callers must have settled the layout first.
    const Metrics& m = metrics_;
    return {m.pad + (category - 1) * (m.columnWidth + m.gap), m.pad, m.columnWidth,
            height() - 2 * m.pad};
}

double WideLists::BodyTop() const {
    return metrics_.pad + metrics_.headerLines * metrics_.pitch + kRuleShare * metrics_.pixels;
}

// Every line of the page shown: visit(category, header, line, baseline, box).
template <typename Visit>
void WideLists::ForEachShown(Visit visit) const {
    const Metrics& m = metrics_;
    // Before the first layout laid_ is empty and nothing is visited.
    for (int c = 1; c < static_cast<int>(laid_.size()); ++c) {
        const Laid& list = laid_[static_cast<size_t>(c)];
        const QRectF column = ColumnOf(c);
        for (bool header : {true, false}) {
            const QFont font = SansFont(m.pixels, header);
            const QFontMetricsF metrics(font);
            const double above = m.above[header];
            const auto show = [&](const WrappedLine& line, double top) {
                const QRectF box(column.left() + line.indent, top,
                                 metrics.horizontalAdvance(line.text), m.pitch);
                visit(c, header, font, line.text, QPointF(box.left(), top + above), box);
            };
            // Headers are shown whatever the page, above the part of the body that changes.
            if (header) {
                for (size_t i = 0; i < list.header.size(); ++i)
                    show(list.header[i], m.pad + static_cast<double>(i) * m.pitch);
                continue;
            }
            const size_t pages = list.pageStarts.size();
            // The page number is reduced to this list's own count: page 4 of a list with three
            // pages shows index 1, its second. Pagination leaves no list without a page, so the
            // divisor is not zero.
            const size_t page = static_cast<size_t>(page_) % pages;
            const int start = list.pageStarts[page];
            const int end =
                page + 1 < pages ? list.pageStarts[page + 1] : static_cast<int>(list.body.size());
            // Positions count from the page's first line, so each page begins at the top of the
            // body.
            for (int k = start; k < end; ++k)
                show(list.body[static_cast<size_t>(k)].wrapped, BodyTop() + (k - start) * m.pitch);
        }
    }
}

std::vector<WideLists::ShownLine> WideLists::ShownLines() {
    Settle();
    std::vector<ShownLine> shown;
    ForEachShown([&](int category, bool header, const QFont&, const QString& text, QPointF,
                     const QRectF& box) {
        shown.push_back({category, header, text, box});
    });
    return shown;
}

void WideLists::paintEvent(QPaintEvent*) {
    Settle();
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const int rule = std::max(1, qRound(lineScale_ * 2));
    // Centres the rule in the space left between header and body: at text of 20 that space is 6
    // pixels, and a rule of 2 has 2 above and 2 below.
    const double ruleTop = metrics_.pad + metrics_.headerLines * metrics_.pitch +
                           (kRuleShare * metrics_.pixels - rule) / 2;
    // The second condition covers painting before any layout exists, when only the white ground is
    // drawn.
    for (int c = 1; c <= kCategories && c < static_cast<int>(laid_.size()); ++c) {
        const QRectF column = ColumnOf(c);
        painter.fillRect(QRectF(column.left(), ruleTop, column.width(), rule),
                         ReadableOnWhite(CategoryColour(c)));
    }
    ForEachShown([&](int category, bool, const QFont& font, const QString& text, QPointF baseline,
                     const QRectF&) {
        DrawLargeText(painter, baseline, text, font, ReadableOnWhite(CategoryColour(category)));
    });
}

}  // namespace zuzhra
