#pragma once
// The stock-age chart the report adds after its summary when asked: one
// stacked bar of boxes per product line, a segment per age band, with the
// line's total beside it, a legend, a scale and the totals per band. Drawn
// on the report engine's page as rectangles, lines and texts.

#include <array>
#include <vector>

#include <QRectF>
#include <QString>

#include "report/stockage.h"

namespace reportengine {
class PageCanvas;
}

namespace report {

// Where the chart's bars stand in a plot area, in mm, apart from drawing.
struct StockAgeBars {
    struct Bar {
        QRectF label;                              // the line's caption, left of the plot
        std::array<QRectF, stockAgeBands> segments; // left to right, youngest first
        QRectF total;                              // the line's total, right of the bar
    };
    std::vector<Bar> bars;
    double step = 1;         // boxes between two marks of the scale
    std::vector<double> marks; // the scale's marks, 0 first, in boxes
    double mmPerBox = 0;
};

// The bars of `age` in `plot` (the area the bars may fill, the captions on
// its left within `labelWidth`, the totals on its right): one row per line,
// the longest bar reaching the scale's last mark, at most the plot's width.
StockAgeBars layOutStockAgeBars(const StockAge& age, const QRectF& plot, double labelWidth);

// Draws the chart on a page of its own; `titulo` is the report's title.
void drawStockAgeChart(reportengine::PageCanvas& canvas, const StockAge& age, const QString& titulo);

} // namespace report
