#pragma once
// Drawing a document page with QPainter: one function for every device
// (screen at any zoom, PDF, PNG, printer).

#include <map>
#include <tuple>

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPointF>

#include "reportengine/document.h"

namespace reportengine {

// The pictures of a document scaled to the device pixels they cover. Kept
// across the pages drawn on one device, so that a logo repeated on every
// page is scaled once (and a PDF embeds it once).
class ImageCache {
public:
    // Picture index of document scaled smoothly to size pixels.
    const QImage& scaled(const Document& document, int index, const QSize& size);

private:
    std::map<std::tuple<int, int, int>, QImage> m_images;
};

// What a check box item draws in box: a square on its top-left corner, and
// when checked a cross of two diagonals inset by a fifth of its side.
struct CheckBoxShape {
    QRectF square;
    QLineF diagonals[2];
};
CheckBoxShape checkBoxShape(const QRectF& box);

// Draws page pageIndex of document with its top-left corner at origin
// (device pixels), at pixelsPerMm device pixels per millimetre. Draws a
// white page background when withBackground. Pictures are drawn at the
// device's resolution, scaled through images (a cache of this call when null).
void renderPage(QPainter& painter, const Document& document, int pageIndex, double pixelsPerMm,
                const QPointF& origin = QPointF(), bool withBackground = false, ImageCache* images = nullptr);

} // namespace reportengine
