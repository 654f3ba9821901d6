/*
 * Draws the stock-age page on a canvas in millimetres: a title, a legend of the five bands, one
 * stacked bar per product line with its total, a scale, and the totals per band and overall.
 * layOutStockAgeBars does the geometry alone: it picks a rounded scale and places each line's
 * label, segments and total, so the drawing code only paints the rectangles it returns.
 * drawStockAgeChart works down the page, hands the space left after the legend to the layout as
 * the plot, and draws the scale labels and totals under the last bar.
 */
#include "report/stockagechart.h"

#include <algorithm>
#include <cmath>

#include <QColor>

#include "reportengine/displayformat.h"
#include "reportengine/pagecanvas.h"

namespace report {

namespace {

using reportengine::Alignment;
using reportengine::FontStyle;

// Youngest green to oldest red, apart in lightness too, so that the bands
// stay told apart on a grey printer.
const std::array<QColor, stockAgeBands> bandColours{QColor(0x1b, 0x5e, 0x20), QColor(0x8b, 0xc3, 0x4a),
                                                   QColor(0xff, 0xe0, 0x82), QColor(0xfb, 0x8c, 0x00),
                                                   QColor(0xb7, 0x1c, 0x1c)};

constexpr double totalWidth = 22;   // mm right of a bar for its total
constexpr double rowHeight = 9;     // mm per line at most
constexpr double barShare = 0.65;   // of a row's height

QString boxes(double count)
{
    return reportengine::formatFloat(QStringLiteral("#,0"), count);
}

// The scale's step: 1, 2 or 5 times a power of ten, about five marks to the largest bar.
double niceStep(double largest)
{
    // Clamped to 1 so a chart with no boxes still gets a positive step; e.g. largest 230 gives raw
    // 46, power 10, step 50, while raw 7 passes 1 and 5 and returns 10.
    const double raw = std::max(largest, 1.0) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 5.0})
        if (raw <= f * power)
            return f * power;
    return 10 * power;
}

FontStyle font(double size, bool bold = false)
{
    FontStyle f;
    f.size = size;
    f.bold = bold;
    return f;
}

} // namespace

StockAgeBars layOutStockAgeBars(const StockAge& age, const QRectF& plot, double labelWidth)
{
    StockAgeBars out;
    double largest = 0;
    for (const StockAgeLine& l : age.linhas)
        largest = std::max(largest, l.total());
    out.step = niceStep(largest);
    // The scale ends at the first multiple of the step at or above the largest total: largest 230
    // and step 50 give top 250 and marks 0, 50, …, 250. The half-step slack keeps the last mark in
    // spite of rounding in the repeated additions.
    const double top = std::ceil(std::max(largest, 1.0) / out.step) * out.step;
    for (double mark = 0; mark <= top + out.step / 2; mark += out.step)
        out.marks.push_back(mark);
    const double barsLeft = plot.left() + labelWidth;
    // The bars get what remains after the label column and the totals column; since no bar passes
    // top, its total text always ends inside the plot.
    const double barsWidth = plot.width() - labelWidth - totalWidth;
    out.mmPerBox = barsWidth / top;
    // Rows shrink so every line fits the plot's height but never grow past rowHeight; e.g. 40
    // lines in a 200 mm plot get 5 mm each.
    const double row = age.linhas.empty() ? rowHeight : std::min(rowHeight, plot.height() / static_cast<double>(age.linhas.size()));
    for (std::size_t i = 0; i < age.linhas.size(); ++i) {
        const StockAgeLine& l = age.linhas[i];
        StockAgeBars::Bar bar;
        const double y = plot.top() + row * static_cast<double>(i);
        // The bar fills the middle 65% of its row, with equal gaps above and below; the 3.5 mm
        // label is centred in the row and stops 2 mm short of the bars.
        const double barTop = y + row * (1 - barShare) / 2;
        bar.label = QRectF(plot.left(), y + (row - 3.5) / 2, labelWidth - 2, 3.5);
        double x = barsLeft;
        // Segments are laid end to end, youngest band first, so x ends at the bar's right edge; an
        // empty band gets a zero-width segment.
        for (int b = 0; b < stockAgeBands; ++b) {
            const double w = l.caixas[static_cast<std::size_t>(b)] * out.mmPerBox;
            bar.segments[static_cast<std::size_t>(b)] = QRectF(x, barTop, w, row * barShare);
            x += w;
        }
        bar.total = QRectF(x + 1, bar.label.top(), totalWidth - 1, 3.5);
        out.bars.push_back(bar);
    }
    return out;
}

void drawStockAgeChart(reportengine::PageCanvas& canvas, const StockAge& age, const QString& titulo)
{
    // Every position is in page millimetres from the canvas's page setup; y moves down the page as
    // each block is drawn.
    const reportengine::PageSetup& page = canvas.pageSetup();
    const double left = page.marginLeft;
    const double width = page.pageWidth() - page.marginLeft - page.marginRight;
    const double bottom = page.pageHeight() - page.marginBottom;
    double y = page.marginTop;
    canvas.text(QRectF(left, y, width, 7), font(14, true), Alignment::Left,
                QStringLiteral("Idade do Estoque por Linha de Produto"));
    y += 8;
    canvas.text(QRectF(left, y, width, 4), font(9), Alignment::Left,
                QStringLiteral("%1 - caixas em estoque por dias desde a produção").arg(titulo));
    y += 6;
    canvas.line(QPointF(left, y), QPointF(left + width, y), 0.2);
    y += 3;

    // The legend: a swatch and a caption per band, side by side.
    const double slot = width / stockAgeBands;
    for (int b = 0; b < stockAgeBands; ++b) {
        const double x = left + slot * b;
        canvas.rect(QRectF(x, y, 4, 4), 0.1, bandColours[static_cast<std::size_t>(b)]);
        canvas.text(QRectF(x + 5.5, y + 0.3, slot - 6, 3.5), font(8), Alignment::Left, stockAgeBandCaptions()[static_cast<std::size_t>(b)]);
    }
    y += 9;

    // The label column takes a third of the width, at most 70 mm.
    const double labelWidth = std::min(70.0, width * 0.33);
    // The totals block ends 24 mm below plotBottom, and the last bar's bottom plus 2 mm never
    // passes the plot's bottom, so the totals stay above the bottom margin.
    const QRectF plot(left, y, width, bottom - y - 24);
    const StockAgeBars bars = layOutStockAgeBars(age, plot, labelWidth);
    const double barsLeft = left + labelWidth;
    // Scale lines run to 2 mm below the last bar, and shrink to the plot's top when there are no
    // lines.
    const double plotBottom = bars.bars.empty() ? plot.top() : bars.bars.back().segments[0].bottom() + 2;
    for (double mark : bars.marks) {
        const double x = barsLeft + mark * bars.mmPerBox;
        // The zero mark is drawn heavier, as the base line of the bars.
        canvas.line(QPointF(x, plot.top()), QPointF(x, plotBottom), mark == 0 ? 0.2 : 0.05);
        canvas.text(QRectF(x - 15, plotBottom + 1, 30, 3.5), font(7), Alignment::Center, boxes(mark));
    }
    for (std::size_t i = 0; i < bars.bars.size(); ++i) {
        const StockAgeBars::Bar& bar = bars.bars[i];
        canvas.text(bar.label, font(8), Alignment::Right, age.linhas[i].linha);
        for (int b = 0; b < stockAgeBands; ++b) {
            const QRectF& segment = bar.segments[static_cast<std::size_t>(b)];
            // Zero-width segments from empty bands are not painted.
            if (segment.width() > 0)
                canvas.rect(segment, 0.1, bandColours[static_cast<std::size_t>(b)]);
        }
        canvas.text(bar.total, font(8, true), Alignment::Left, boxes(age.linhas[i].total()));
    }
    if (age.linhas.empty())
        canvas.text(QRectF(barsLeft, plot.top(), width - labelWidth, 4), font(9), Alignment::Left,
                    QStringLiteral("Nenhuma caixa em estoque para os filtros informados."));

    // The totals per band and over every line.
    y = plotBottom + 8;
    // The per-band totals use the legend's slots and swatches, at a smaller size.
    canvas.line(QPointF(left, y), QPointF(left + width, y), 0.2);
    y += 2;
    canvas.text(QRectF(left, y, width, 4), font(8, true), Alignment::Left, QStringLiteral("Caixas por faixa"));
    y += 5;
    for (int b = 0; b < stockAgeBands; ++b) {
        const double x = left + slot * b;
        canvas.rect(QRectF(x, y, 3, 3), 0.1, bandColours[static_cast<std::size_t>(b)]);
        canvas.text(QRectF(x + 4.5, y - 0.2, slot - 5, 3.5), font(8), Alignment::Left,
                    QStringLiteral("%1: %2").arg(stockAgeBandCaptions()[static_cast<std::size_t>(b)], boxes(age.bandTotal(b))));
    }
    y += 5;
    canvas.text(QRectF(left, y, width, 4), font(9, true), Alignment::Left,
                QStringLiteral("Total geral: %1 caixas").arg(boxes(age.total())));
}

} // namespace report
