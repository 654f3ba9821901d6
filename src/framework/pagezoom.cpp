/*
 * Turns a zoom into device pixels per millimetre for the viewport's room less the dead space on
 * both sides; whichever setting applies, the result is raised to a fixed floor.
 */
#include "framework/pagezoom.h"

#include <algorithm>

namespace framework {

namespace {

constexpr double smallestPixelsPerMm = 0.1;
constexpr double mmPerInch = 25.4;

} // namespace

double zoomPixelsPerMm(const PageZoom& zoom, const QSizeF& pageMm, const QSize& available, int scrollBarExtent,
                       int deadSpace, double screenDpi)
{
    const double width = available.width() - 2.0 * deadSpace;
    const double height = available.height() - 2.0 * deadSpace;
    double pixelsPerMm = 0;
    switch (zoom.setting) {
    case ZoomSetting::Percentage:
        pixelsPerMm = zoom.percentage / 100.0 * screenDpi / mmPerInch;
        break;
    case ZoomSetting::WholePage:
        pixelsPerMm = std::min(width / pageMm.width(), height / pageMm.height());
        break;
    case ZoomSetting::PageWidth:
        pixelsPerMm = width / pageMm.width();
        if (pageMm.height() * pixelsPerMm > height)
            pixelsPerMm = (width - scrollBarExtent) / pageMm.width();
        break;
    }
    return std::max(pixelsPerMm, smallestPixelsPerMm);
}

} // namespace framework
