#pragma once
// Drawing a document page with QPainter: one function for every device
// (screen at any zoom, PDF, PNG, printer).

#include <QPainter>
#include <QPointF>

#include "reportengine/document.h"

namespace reportengine {

// Draws page pageIndex of document with its top-left corner at origin
// (device pixels), at pixelsPerMm device pixels per millimetre. Draws a
// white page background when withBackground.
void renderPage(QPainter& painter, const Document& document, int pageIndex, double pixelsPerMm,
                const QPointF& origin = QPointF(), bool withBackground = false);

} // namespace reportengine
