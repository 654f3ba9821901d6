/*
 * Paints one stored page with QPainter, mapping each item's millimetre rectangle to device pixels
 * through an origin and a pixels-per-mm scale. Text items share scaled fonts and metrics that are
 * built on demand and indexed by the document's font number. Shapes take their pen from the item's
 * hundredths-of-a-mm field. Pictures are scaled through an ImageCache the caller may keep across
 * pages. The painter's state is saved on entry and restored on exit.
 */
#include "reportengine/renderer.h"

#include <algorithm>
#include <vector>

#include <QPaintDevice>
#include <QFontMetricsF>
#include <QPen>

#include "reportengine/fonts.h"

namespace reportengine {

namespace {

Qt::Alignment alignmentOf(const DrawItem& item)
{
    // Only the alignment bits count: 1 is centred, 2 is right, and 0 or any other value is left,
    // matching the flags PageCanvas::text writes.
    switch (item.flags & DrawItem::AlignMask) {
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

void drawCheckBox(QPainter& painter, const QRectF& box, bool checked, double pen)
{
    const CheckBoxShape shape = checkBoxShape(box);
    painter.setPen(QPen(Qt::black, pen));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(shape.square);
    if (checked)
        painter.drawLines(shape.diagonals, 2);
}

} // namespace

CheckBoxShape checkBoxShape(const QRectF& box)
{
    // The square takes the shorter side, so a 6×4 mm box gives a 4 mm square at its top-left
    // corner, with the cross inset 0.8 mm on every side.
    const double side = std::min(box.width(), box.height());
    const QRectF square(box.left(), box.top(), side, side);
    const QRectF inner = square.adjusted(side * 0.2, side * 0.2, -side * 0.2, -side * 0.2);
    return {square, {QLineF(inner.topLeft(), inner.bottomRight()), QLineF(inner.topRight(), inner.bottomLeft())}};
}

const QImage& ImageCache::scaled(const Document& document, int index, const QSize& size)
{
    // Keyed by index and target size, so one picture drawn at two sizes is scaled and kept twice;
    // operator[] inserts a null image that the next line fills on first use.
    QImage& image = m_images[{index, size.width(), size.height()}];
    if (image.isNull())
        image = document.image(index).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

void renderPage(QPainter& painter, const Document& document, int pageIndex, double pixelsPerMm, const QPointF& origin,
                bool withBackground, ImageCache* images)
{
    loadPinnedFonts();
    ImageCache ownImages;
    ImageCache& pictures = images ? *images : ownImages;
    const Page& page = document.page(pageIndex);
    const auto toDevice = [&](const QRectF& mm) {
        return QRectF(origin.x() + mm.x() * pixelsPerMm, origin.y() + mm.y() * pixelsPerMm, mm.width() * pixelsPerMm,
                      mm.height() * pixelsPerMm);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (withBackground) {
        const PageSetup& setup = document.pageSetup();
        painter.fillRect(toDevice(QRectF(0, 0, setup.pageWidth(), setup.pageHeight())), Qt::white);
    }
    // Point sizes are relative to the device's resolution; scale them so that
    // text keeps its size in millimetres at any zoom.
    const double dpi = painter.device()->logicalDpiY();
    // At 4 pixels per mm on a 96 dpi device the factor is 4 × 25.4 / 96 ≈ 1.058, so a 10 pt font
    // is asked for at about 10.6 pt.
    const double fontScale = pixelsPerMm * 25.4 / dpi;
    std::vector<QFont> fonts;
    std::vector<QFontMetricsF> metrics;
    int currentFont = -1;
    painter.setPen(Qt::black);
    for (const DrawItem& item : page.items()) {
        const QRectF rect = toDevice(Document::rect(item));
        // For shapes the font field holds the pen width in hundredths of a mm: 35 at 4 px/mm gives
        // a 1.4 px pen.
        const double pen = item.font / 100.0 * pixelsPerMm;
        switch (item.kind) {
        case DrawKind::Text: {
            // Fonts are built for every index up to the highest one seen, so both vectors stay
            // indexed by font number; the metrics are taken on the painter's device to match what
            // it draws.
            if (item.font >= fonts.size()) {
                for (size_t i = fonts.size(); i <= item.font; ++i) {
                    FontStyle spec = document.font(static_cast<int>(i));
                    spec.size *= fontScale;
                    fonts.push_back(pinnedFont(spec));
                    metrics.emplace_back(fonts.back(), painter.device());
                }
            }
            if (currentFont != item.font) {
                painter.setFont(fonts[item.font]);
                currentFont = item.font;
            }
            painter.setPen(Qt::black);
            // Drawing at a baseline point is much cheaper on every device
            // than laying the text out in a rectangle.
            const QString text = document.text(page, item);
            const QFontMetricsF& fm = metrics[item.font];
            const Qt::Alignment align = alignmentOf(item);
            double x = rect.left();
            if (align != Qt::AlignLeft) {
                const double advance = fm.horizontalAdvance(text);
                // Centred text starts half the spare width in: a 20 px advance in a 100 px
                // rectangle starts at left + 40.
                x = align == Qt::AlignRight ? rect.right() - advance : rect.left() + (rect.width() - advance) / 2;
            }
            // The top plus the ascent is the baseline, so text hangs from the top of its rectangle
            // whatever the rectangle's height.
            painter.drawText(QPointF(x, rect.top() + fm.ascent()), text);
            break;
        }
        case DrawKind::Line:
            painter.setPen(QPen(Qt::black, pen, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(rect.topLeft(), rect.bottomRight());
            break;
        case DrawKind::Rect:
            // A filled rectangle with a zero pen gets no outline; an unfilled one always gets a
            // pen, and a width of 0 makes QPen cosmetic.
            painter.setPen(item.font > 0 || !(item.flags & DrawItem::Filled) ? QPen(Qt::black, pen) : QPen(Qt::NoPen));
            painter.setBrush(item.flags & DrawItem::Filled ? QBrush(QColor::fromRgb(item.data)) : QBrush(Qt::NoBrush));
            painter.drawRect(rect);
            break;
        case DrawKind::Image: {
            // A picture stretched by the device looks blurred or jagged:
            // scale it to the very pixels it covers and draw it 1:1.
            const QRectF pixels = painter.deviceTransform().mapRect(rect);
            const QSize size(std::max(1, qRound(pixels.width())), std::max(1, qRound(pixels.height())));
            painter.drawImage(rect, pictures.scaled(document, static_cast<int>(item.data), size));
            break;
        }
        case DrawKind::CheckBox:
            drawCheckBox(painter, rect, item.flags & DrawItem::Checked, pen);
            break;
        }
    }
    painter.restore();
}

} // namespace reportengine
