#pragma once
// The zoom of the page viewer: page width, whole page or a percentage of
// the page's real size, turned into device pixels per millimetre for the
// room the viewer has.

#include <QSize>
#include <QSizeF>

namespace framework {

enum class ZoomSetting { PageWidth, WholePage, Percentage };

struct PageZoom {
    ZoomSetting setting = ZoomSetting::PageWidth;
    // Used with ZoomSetting::Percentage; 100 is the page's real size on the screen.
    int percentage = 100;

    bool operator==(const PageZoom&) const = default;
};

// Pixels per millimetre of a page of pageMm shown with deadSpace pixels
// around it in a viewport of available pixels (without scroll bars); a page
// width that makes the page taller than the viewport leaves room for the
// vertical scroll bar, scrollBarExtent pixels wide. Never below a tenth of
// a pixel per millimetre.
double zoomPixelsPerMm(const PageZoom& zoom, const QSizeF& pageMm, const QSize& available, int scrollBarExtent,
                       int deadSpace, double screenDpi);

} // namespace framework
