#pragma once
// The page viewer of the preview: shows one page of a report at a time, at
// a zoom, in a scroll box with dead space around the page; it draws only
// that page, and only the part on the screen. Attached to a report, it
// produces the report's pages from the event loop and shows the first one
// as soon as it is laid out; a page asked for before it exists is shown
// when it is produced.

#include <QAbstractScrollArea>
#include <QString>

#include "framework/pagezoom.h"

namespace reportengine {
class Report;
}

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

    const PageZoom& zoom() const { return zoom_; }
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void pagesAdded();
    void productionEnded();
    void showPage(int index, Edge edge);
    // Recomputes the zoom and the scroll ranges for the viewport.
    void layoutPage();
    void updateStatus();
    QSizeF pageSizeMm() const;

    PageProducer* producer_;
    reportengine::Report* report_ = nullptr;
    int page_ = -1;
    // Absolute page number asked for before it was produced (0: none).
    int wanted_ = 0;
    Edge wantedEdge_ = Edge::Top;
    PageZoom zoom_;
    double pixelsPerMm_ = 1;
    QString status_;
};

} // namespace framework
