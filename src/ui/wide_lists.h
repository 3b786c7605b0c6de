#pragma once

// The widescreen category lists: five columns across, each its category's
// header over its services, every line broken to its column's width and
// none cut. A list longer than its column shows a page at a time, a page
// breaking between two services where it can. Few services take larger
// text, as large as lets every list stand on one page.

#include <QHash>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "game/game_state.h"
#include "ui/wide_layout.h"

namespace zuzhra {

class WideLists : public QWidget {
  public:
    explicit WideLists(QWidget* parent = nullptr);

    // The lines of a category's list as the board gives them: the header,
    // a blank line, then each service's line and its founders' line.
    void SetList(int category, const QStringList& lines);
    // The smallest text and the largest, in pixels, and the width of a
    // line drawn at the window's scale.
    void SetLook(int leastPixels, int mostPixels, double lineScale);
    int TextPixels();

    // The pages of the longest list; a shorter one goes round its own.
    int Pages();
    void ShowPage(int page);
    int Page() const { return page_; }

    // A line of the page shown: its category, its text and where its text
    // stands (its left end and baseline, its advance and its line's box).
    struct ShownLine {
        int category = 0;
        bool header = false;
        QString text;
        QRectF box;
    };
    std::vector<ShownLine> ShownLines();
    // Where category `category`'s column stands.
    QRectF Column(int category);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    struct Line {
        WrappedLine wrapped;
        bool pageMayBreak = false;  // a page may begin at this line
    };
    struct Laid {
        std::vector<WrappedLine> header;
        std::vector<Line> body;
        std::vector<int> pageStarts;  // into body
    };
    struct Metrics {
        int pixels = 1;
        int pitch = 1;
        double columnWidth = 1;
        double gap = 0;
        double pad = 0;
        int headerLines = 1;
        int perPage = 1;
        // From a line's top to its baseline: the body's, the header's.
        double above[2] = {0, 0};
    };

    // Laid out when next needed: the pass sets the five lists one by one.
    void Settle();
    void LayOut();
    Metrics MeasureAt(int pixels) const;
    // Every word of every list fits a column's line at these metrics.
    bool WordsWhole(const Metrics& metrics) const;
    // Every list at `pixels`; whether each stands on one page.
    bool LayOutAt(int pixels, std::vector<Laid>& laid, Metrics& metrics);
    void Paginate(Laid& list, int perPage) const;
    std::vector<WrappedLine> Wrapped(const QString& line, const Metrics& metrics, bool header);
    double BodyTop() const;
    QRectF ColumnOf(int category) const;
    template <typename Visit>
    void ForEachShown(Visit visit) const;

    QStringList lines_[kCategories + 1];
    std::vector<Laid> laid_;
    Metrics metrics_;
    int leastPixels_ = 11;
    int mostPixels_ = 11;
    int pixels_ = 11;
    double lineScale_ = 1;
    int page_ = 0;
    bool dirty_ = true;
    // Lines broken before, at the size and width they were broken for: a
    // payout rewrites the founders' lines, the rest stay.
    QHash<QString, std::vector<WrappedLine>> wrapped_[2];
    int wrappedPixels_ = 0;
    double wrappedWidth_ = 0;
};

}  // namespace zuzhra
