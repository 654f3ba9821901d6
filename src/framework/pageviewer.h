#pragma once
// The page viewer of the preview: the pages of a report one under the
// other, at a zoom, in a scroll box with dead space around and between
// them; it draws only the pages on the screen. The page shown is the one
// navigated to, or, after the user scrolls, the one that fills most of the
// view. Ctrl+wheel zooms about the point under the cursor. Attached to a
// report, it produces the report's pages from the event loop and shows the
// first one as soon as it is laid out; a page asked for before it exists
// is shown when it is produced.

#include <memory>

#include <QAbstractScrollArea>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "framework/pagezoom.h"

namespace reportengine {
class ImageCache;
class Report;
} // namespace reportengine

namespace framework {

class PageProducer;

class PageViewer : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Edge { Top, Bottom };

    explicit PageViewer(QWidget* parent = nullptr);
    ~PageViewer() override;

    // Starts producing the pages of report (which must stay alive until the
    // next call) and shows them; null stops production and drops the pages.
    void setReport(reportengine::Report* report);
    // Stops production; the pages so far stay shown.
    void cancel();
    // Produces the report's pages again from the first; the page shown is
    // shown again once it is produced. Does nothing without a report.
    void reproduce();
    PageProducer& producer() const { return *producer_; }

    // Absolute number (1-based) of the page shown; 0 before the first page.
    int absolutePageNo() const { return page_ + 1; }
    // Pages produced so far.
    int pageCount() const;
    // Whether every page is produced and the page count final.
    bool pageCountKnown() const;

    // Shows absolute page number page, scrolled to its top or bottom. A
    // number past the pages produced so far is shown once produced; past
    // the report's end, or below 1, the nearest page is shown.
    void gotoPage(int page, Edge edge = Edge::Top);
    void firstPage();
    void priorPage();
    void nextPage();
    // Shows the last page, once production has finished.
    void lastPage();

    // Vertical scroll positions that show the top of absolute page number
    // page (with the dead space above it), and its bottom (with the dead
    // space below it; the top again when the page fits the view).
    int pageScrollTop(int page) const;
    int pageScrollBottom(int page) const;

    // A point of the view as a page (0-based index) and millimetres from
    // the page's top-left corner (outside the page in the dead space).
    struct Spot {
        int pageIndex = 0;
        QPointF mm;
    };
    Spot spotAt(const QPoint& viewportPoint) const;
    // The rectangle mm of page pageIndex in viewport pixels.
    QRect viewportRect(int pageIndex, const QRectF& mm) const;

    // Marks the rectangle mm of page pageIndex (a find hit) and shows it:
    // the page becomes the page shown, scrolled so the rectangle is in view.
    void showHit(int pageIndex, const QRectF& mm);
    // Removes the mark of the hit.
    void clearHit();
    // Whether a hit is marked; the pages produced again drop it.
    bool hasHit() const { return hit_.pageIndex >= 0; }

    const PageZoom& zoom() const { return zoom_; }
    // Applies zoom keeping the page shown, and the spot at the view's top-left corner in place.
    void setZoom(const PageZoom& zoom);
    // Device pixels per millimetre of the page shown.
    double pixelsPerMm() const { return pixelsPerMm_; }

    // "Página 3 de 12", with "?" for the count while pages are produced.
    const QString& status() const { return status_; }

    // Prints the report through the print dialog (a printer, or a PDF
    // file, offered in the documents folder under the report's name), once
    // every page is produced, with a progress box whose "Cancelar" stops
    // it; throws std::runtime_error when production stopped before the end.
    void print();

signals:
    // A page was shown (the same or another), also after a page number
    // outside the report was brought back into it.
    void pageChanged();
    void statusChanged();
    // The zoom changed from the viewer itself (Ctrl+wheel).
    void zoomChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void pagesAdded();
    void productionEnded();
    void pagesDropped();
    void showPage(int index, Edge edge);
    // Recomputes the zoom and the scroll ranges, keeping the page spot
    // under anchor (a viewport point) where it was and the page shown.
    void relayout(const QPoint& anchor);
    // Sets the scroll ranges for the pages produced so far.
    void setRanges();
    // After the user scrolled: the page that fills most of the view becomes the page shown.
    void followScroll();
    void updateStatus();
    QSizeF pageSizeMm() const;
    QSize pagePixels() const;
    // Pixels from one page's top to the next one's.
    int pageStride() const;
    // Viewport position of the top-left corner of page pageIndex.
    QPoint pageOrigin(int pageIndex) const;
    void scrollTo(int vertical);

    PageProducer* producer_;
    reportengine::Report* report_ = nullptr;
    int page_ = -1;
    // Absolute page number asked for before it was produced (0: none).
    int wanted_ = 0;
    Edge wantedEdge_ = Edge::Top;
    PageZoom zoom_;
    double pixelsPerMm_ = 1;
    QString status_;
    // Pages the scroll ranges were last set for.
    int pagesLaidOut_ = 0;
    // Set while the viewer itself moves the scroll bars: the page shown stays.
    bool navigating_ = false;
    std::unique_ptr<reportengine::ImageCache> images_;
    struct Hit {
        int pageIndex = -1;
        QRectF mm;
    } hit_;
};

} // namespace framework
