/*
 * Turns drawing calls in millimetres into draw items on a page builder. Texts are stored with the
 * document's font index and an alignment flag. Lines and rectangles are stored with a pen width in
 * hundredths of a mm. Text widths come from the text measurer.
 */
#include "reportengine/pagecanvas.h"

#include <algorithm>
#include <cmath>

#include "reportengine/document.h"
#include "reportengine/textmeasure.h"

namespace reportengine {

namespace {

quint16 hundredths(double mm)
{
    // Rounds to the nearest hundredth and clamps to 0..65535 so it fits 16 bits: 0.35 mm gives 35,
    // a negative pen gives 0, and anything over 655.35 mm gives 65535.
    return static_cast<quint16>(std::clamp(std::lround(mm * 100), 0L, 65535L));
}

} // namespace

PageCanvas::PageCanvas(Document& document, PageBuilder& page, TextMeasure& measure)
    : m_document(document), m_page(page), m_measure(measure)
{
}

const PageSetup& PageCanvas::pageSetup() const
{
    return m_document.pageSetup();
}

void PageCanvas::text(const QRectF& mm, const FontStyle& font, Alignment align, const QString& text)
{
    const quint8 flags = align == Alignment::Center ? 1 : align == Alignment::Right ? 2 : 0;
    m_page.addText(mm, m_document.fontIndex(font), flags, text);
}

double PageCanvas::textWidth(const FontStyle& font, const QString& text)
{
    return m_measure.width(font, text);
}

void PageCanvas::line(const QPointF& from, const QPointF& to, double penMm)
{
    // The two points become the rectangle's corners, and the renderer draws from its top-left to
    // its bottom-right, so `from` and `to` survive even when `to` lies left of or above `from`.
    m_page.addShape(DrawKind::Line, QRectF(from, to), hundredths(penMm), 0, 0);
}

void PageCanvas::rect(const QRectF& mm, double penMm, const QColor& fill)
{
    // An invalid colour leaves data and flags at 0, meaning no fill; otherwise only the 24 RGB
    // bits are kept and Filled is set.
    m_page.addShape(DrawKind::Rect, mm, hundredths(penMm), fill.isValid() ? fill.rgb() & 0xffffff : 0,
                    fill.isValid() ? DrawItem::Filled : 0);
}

} // namespace reportengine
