#pragma once
// Drawing on a page a report adds after its last one (a chart, say): texts,
// lines and rectangles, optionally filled, placed in mm from the page's
// top-left corner and kept as the document's draw items, so the page prints,
// previews and goes to PDF as vector graphics like every other page.

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "reportengine/component.h"
#include "reportengine/fontstyle.h"
#include "reportengine/report.h"

namespace reportengine {

class Document;
class PageBuilder;
class TextMeasure;

class PageCanvas {
public:
    PageCanvas(Document& document, PageBuilder& page, TextMeasure& measure);

    const PageSetup& pageSetup() const;
    // A text on one line from the rectangle's left edge, centred or ending
    // at its right edge.
    void text(const QRectF& mm, const FontStyle& font, Alignment align, const QString& text);
    // Advance width of text in font, in mm.
    double textWidth(const FontStyle& font, const QString& text);
    void line(const QPointF& from, const QPointF& to, double penMm);
    // A rectangle outlined with a pen of penMm (none for 0), filled with
    // `fill` unless it is invalid.
    void rect(const QRectF& mm, double penMm, const QColor& fill = QColor());

private:
    Document& m_document;
    PageBuilder& m_page;
    TextMeasure& m_measure;
};

} // namespace reportengine
