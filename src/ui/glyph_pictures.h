#pragma once

// Large text drawn from pictures of its glyphs. Qt's raster engine keeps
// the glyphs of text up to 64 device pixels high in its cache and fills the
// outline of every larger glyph anew at every paint: a 4K projector's lists
// stand 100 pixels high, and filling their outlines made a tick of a large
// game two frames long. Here each glyph of a face, size and colour is drawn
// once into a picture of its own and copied after, on whole device pixels
// (at that size a glyph's place rounded to a pixel is not seen).

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointF>
#include <QString>

namespace zuzhra {

// `text` in `font` and `colour`, its baseline starting at `baseline` in the
// painter's coordinates: as QPainter::drawText draws it where the glyphs fit
// Qt's cache (or the painter is not a plain raster one), else from pictures.
void DrawLargeText(QPainter& painter, const QPointF& baseline, const QString& text,
                   const QFont& font, const QColor& colour);

}  // namespace zuzhra
