/*
 * A scroll area that shows a report's pages stacked vertically at a zoom, fed by a PageProducer it
 * owns. Each page's pixel size is the page setup's size in millimetres times pixelsPerMm_, and
 * each page takes a stride of its height plus 30 pixels. Production signals drive pagesAdded,
 * productionEnded and pagesDropped. wanted_ holds a page requested before it exists. followScroll
 * keeps page_ on the page with the most height in view. navigating_ marks scrolling done by the
 * code, so followScroll ignores it.
 */
#include "framework/pageviewer.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "framework/pageproducer.h"
#include "framework/printprogress.h"
#include "reportengine/devices.h"
#include "reportengine/document.h"
#include "reportengine/renderer.h"
#include "reportengine/report.h"

namespace framework {

namespace {

// Pixels of background around and between the pages.
constexpr int deadSpace = 30;
// Steps of a scroll bar in one viewport.
constexpr int stepsPerViewport = 10;
// Zoom factor of one notch of Ctrl+wheel, and the percentages it stays in.
constexpr double wheelZoomStep = 1.25;
constexpr int smallestWheelZoom = 10;
constexpr int largestWheelZoom = 400;
constexpr double mmPerInch = 25.4;
// The marking of a find hit over the page.
const QColor hitFill(255, 190, 0, 110);
const QColor hitEdge(230, 140, 0);

void setBar(QScrollBar* bar, int content, int visible)
{
    // Content smaller than the view gives a range of 0. For example, content 3000 in a 600-pixel
    // view: range 0 to 2400, page step 600, single step 60.
    bar->setRange(0, std::max(0, content - visible));
    bar->setPageStep(visible);
    bar->setSingleStep(std::max(1, visible / stepsPerViewport));
}

} // namespace

PageViewer::PageViewer(QWidget* parent)
    : QAbstractScrollArea(parent), producer_(new PageProducer(this)), images_(std::make_unique<reportengine::ImageCache>())
{
    setObjectName(QStringLiteral("ppViewer1"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    connect(producer_, &PageProducer::pagesAdded, this, &PageViewer::pagesAdded);
    connect(producer_, &PageProducer::stateChanged, this, [this](PageProducer::State state) {
        // Idle means the pages were dropped, and any state other than Idle or Producing means
        // production ended; the status is refreshed in every case.
        if (state == PageProducer::State::Idle)
            pagesDropped();
        else if (state != PageProducer::State::Producing)
            productionEnded();
        updateStatus();
    });
    updateStatus();
}

PageViewer::~PageViewer() = default;

void PageViewer::setReport(reportengine::Report* report)
{
    producer_->release();
    report_ = report;
    // page_ = -1 means no page is shown yet, so pagesAdded shows the first page once it exists. A
    // null report leaves the viewer empty and idle.
    page_ = -1;
    wanted_ = 0;
    if (report)
        producer_->start(*report);
    setRanges();
    viewport()->update();
    updateStatus();
}

void PageViewer::cancel()
{
    producer_->cancel();
}

void PageViewer::reproduce()
{
    if (!report_)
        return;
    const int shown = absolutePageNo();
    // A view at or above the top of the current page keeps the top edge; otherwise the bottom edge
    // is kept. For example, scrolled into the middle of page 3, the new page 3 is shown with its
    // bottom in view.
    const Edge edge = verticalScrollBar()->value() <= pageScrollTop(shown) ? Edge::Top : Edge::Bottom;
    producer_->start(*report_);
    // start() released the old pages first. wanted_ brings the same page back once it exists, and
    // it is at least 1 when nothing was shown.
    wanted_ = std::max(shown, 1);
    wantedEdge_ = edge;
    viewport()->update();
    updateStatus();
}

int PageViewer::pageCount() const
{
    return producer_->pageCount();
}

bool PageViewer::pageCountKnown() const
{
    return producer_->state() == PageProducer::State::Finished;
}

void PageViewer::gotoPage(int page, Edge edge)
{
    const int count = pageCount();
    // A page beyond those produced is remembered while production runs, and is shown by pagesAdded
    // or productionEnded. For example, lastPage during production stores INT_MAX, which
    // productionEnded clamps to the last page.
    if (page > count && producer_->state() == PageProducer::State::Producing) {
        wanted_ = page;
        wantedEdge_ = edge;
        updateStatus();
        return;
    }
    wanted_ = 0;
    // The clamp turns page 0 into 1 and INT_MAX into the page count.
    if (count > 0)
        showPage(std::clamp(page, 1, count) - 1, edge);
}

void PageViewer::firstPage()
{
    gotoPage(1);
}

void PageViewer::priorPage()
{
    gotoPage(absolutePageNo() - 1);
}

void PageViewer::nextPage()
{
    gotoPage(absolutePageNo() + 1);
}

void PageViewer::lastPage()
{
    gotoPage(INT_MAX);
}

void PageViewer::setZoom(const PageZoom& zoom)
{
    zoom_ = zoom;
    relayout(QPoint());
    viewport()->update();
}

int PageViewer::pageScrollTop(int page) const
{
    const QScrollBar* bar = verticalScrollBar();
    // Page 1's top is scroll value 0, so the dead space above it stays in view.
    return std::clamp((page - 1) * pageStride(), 0, bar->maximum());
}

int PageViewer::pageScrollBottom(int page) const
{
    const QScrollBar* bar = verticalScrollBar();
    // This value puts the page's bottom plus the dead space at the view's bottom. When the page
    // and its dead space fit in the view, the clamp gives the same value as the top edge.
    const int bottom = page * pageStride() + deadSpace - viewport()->height();
    return std::clamp(bottom, pageScrollTop(page), bar->maximum());
}

PageViewer::Spot PageViewer::spotAt(const QPoint& viewportPoint) const
{
    const int stride = std::max(pageStride(), 1);
    // fromFirst is the content height measured from the first page's top. For example, with stride
    // 1000, scroll 2500 and point y 100, fromFirst is 2570, giving page index 2. The millimetres
    // can be negative or lie past the page, in the dead space.
    const double fromFirst = verticalScrollBar()->value() + viewportPoint.y() - deadSpace;
    const int index = std::clamp(static_cast<int>(std::floor(fromFirst / stride)), 0, std::max(pageCount() - 1, 0));
    const QPoint origin = pageOrigin(index);
    return {index, QPointF(viewportPoint - origin) / pixelsPerMm_};
}

QRect PageViewer::viewportRect(int pageIndex, const QRectF& mm) const
{
    // toAlignedRect rounds outward, so the rectangle covers the whole item.
    return QRectF(QPointF(pageOrigin(pageIndex)) + mm.topLeft() * pixelsPerMm_, mm.size() * pixelsPerMm_)
        .toAlignedRect();
}

void PageViewer::showHit(int pageIndex, const QRectF& mm)
{
    hit_ = {pageIndex, mm};
    // Showing a hit cancels any page still wanted.
    wanted_ = 0;
    page_ = pageIndex;
    setRanges();
    const QRect shown = viewportRect(pageIndex, mm);
    {
        // With navigating_ raised, followScroll cannot move page_ away from the hit's page while
        // the view scrolls.
        const QScopedValueRollback keep(navigating_, true);
        // A hit out of view comes to a third of the view's height, and near its left edge.
        if (!viewport()->rect().contains(shown))
            verticalScrollBar()->setValue(verticalScrollBar()->value() + shown.top() - viewport()->height() / 3);
        if (shown.left() < 0 || shown.right() > viewport()->width())
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + shown.left() - deadSpace);
    }
    viewport()->update();
    updateStatus();
    emit pageChanged();
}

void PageViewer::print()
{
    const PageProducer::State state = producer_->state();
    if (state == PageProducer::State::Cancelled || state == PageProducer::State::Failed)
        throw std::runtime_error("O relatório não foi gerado até o fim e não pode ser impresso.");
    producer_->whenFinished([this] {
        PrintProgress progress(this);
        reportengine::print(*producer_->document(), true, this, report_ ? report_->name() : QString(), progress.pages());
    });
}

void PageViewer::clearHit()
{
    hit_ = {};
    viewport()->update();
}

void PageViewer::pagesAdded()
{
    const int count = pageCount();
    const double pixelsPerMm = pixelsPerMm_;
    // Only new pages that come into view, or a new zoom, are worth a repaint.
    const bool newPagesInView = pageOrigin(pagesLaidOut_).y() < viewport()->height();
    relayout(QPoint());
    pagesLaidOut_ = count;
    // A wanted page that now exists is shown. With nothing shown and nothing wanted, the first
    // page appears at its top.
    if (wanted_ > 0 && wanted_ <= count)
        gotoPage(wanted_, wantedEdge_);
    else if (page_ < 0 && count > 0 && wanted_ == 0)
        showPage(0, Edge::Top);
    if (newPagesInView || pixelsPerMm != pixelsPerMm_)
        viewport()->update();
    updateStatus();
}

void PageViewer::productionEnded()
{
    if (wanted_ > 0)
        gotoPage(wanted_, wantedEdge_);
    else if (page_ < 0 && pageCount() > 0)
        showPage(0, Edge::Top);
    // The pages shown may print the page count, known now.
    viewport()->update();
}

void PageViewer::pagesDropped()
{
    hit_ = {};
    pagesLaidOut_ = 0;
    // A new cache keeps images of the old document from being reused with the new one.
    images_ = std::make_unique<reportengine::ImageCache>();
    setRanges();
    viewport()->update();
}

void PageViewer::showPage(int index, Edge edge)
{
    page_ = index;
    setRanges();
    // index is 0-based, while the scroll helpers take 1-based page numbers.
    scrollTo(edge == Edge::Top ? pageScrollTop(index + 1) : pageScrollBottom(index + 1));
    viewport()->update();
    updateStatus();
    emit pageChanged();
}

void PageViewer::scrollTo(int vertical)
{
    // The rollback restores navigating_ when the scope ends, after the scroll bar's signals have
    // run.
    const QScopedValueRollback keep(navigating_, true);
    verticalScrollBar()->setValue(vertical);
}

QSizeF PageViewer::pageSizeMm() const
{
    const reportengine::Document* document = producer_->document();
    if (!document)
        return {};
    const reportengine::PageSetup& setup = document->pageSetup();
    return {setup.pageWidth(), setup.pageHeight()};
}

QSize PageViewer::pagePixels() const
{
    return (pageSizeMm() * pixelsPerMm_).toSize();
}

int PageViewer::pageStride() const
{
    return pagePixels().height() + deadSpace;
}

QPoint PageViewer::pageOrigin(int pageIndex) const
{
    const int width = pagePixels().width();
    // A page narrower than the viewport stands in its middle.
    const int left = width + 2 * deadSpace <= viewport()->width() ? (viewport()->width() - width) / 2
                                                                  : deadSpace - horizontalScrollBar()->value();
    return {left, deadSpace + pageIndex * pageStride() - verticalScrollBar()->value()};
}

void PageViewer::relayout(const QPoint& anchor)
{
    const QSizeF pageMm = pageSizeMm();
    // With no document or no pages there is nothing to scale, and only the ranges are reset.
    if (pageMm.isEmpty() || pageCount() == 0) {
        setRanges();
        return;
    }
    // With several pages the vertical scroll bar is always there.
    const bool severalPages = pageCount() > 1;
    const int barExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // With several pages the bar's width comes off the room; with one page it is handed to
    // zoomPixelsPerMm instead.
    const QSize room = maximumViewportSize() - QSize(severalPages ? barExtent : 0, 0);
    const double pixelsPerMm =
        zoomPixelsPerMm(zoom_, pageMm, room, severalPages ? 0 : barExtent, deadSpace, logicalDpiX());
    if (pixelsPerMm == pixelsPerMm_) {
        // At an unchanged scale, only the ranges follow the new viewport size, and the scroll
        // position stays.
        setRanges();
        return;
    }
    // The anchor's spot is read at the old scale, and the bars are then set so the same point in
    // millimetres sits under the anchor. Ctrl+wheel keeps the point under the pointer; an anchor
    // of (0, 0) keeps the top-left point.
    const Spot spot = spotAt(anchor);
    pixelsPerMm_ = pixelsPerMm;
    const QScopedValueRollback keep(navigating_, true);
    setRanges();
    verticalScrollBar()->setValue(
        qRound(deadSpace + spot.pageIndex * pageStride() + spot.mm.y() * pixelsPerMm_ - anchor.y()));
    horizontalScrollBar()->setValue(qRound(deadSpace + spot.mm.x() * pixelsPerMm_ - anchor.x()));
}

void PageViewer::setRanges()
{
    const int count = pageCount();
    if (count == 0 || pageSizeMm().isEmpty()) {
        setBar(horizontalScrollBar(), 0, viewport()->width());
        setBar(verticalScrollBar(), 0, viewport()->height());
        return;
    }
    setBar(horizontalScrollBar(), pagePixels().width() + 2 * deadSpace, viewport()->width());
    // The height is the dead space above the first page plus one stride per page, so dead space
    // also follows the last page.
    setBar(verticalScrollBar(), deadSpace + count * pageStride(), viewport()->height());
}

void PageViewer::followScroll()
{
    const int count = pageCount();
    if (navigating_ || count == 0)
        return;
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    const int stride = std::max(pageStride(), 1);
    const int height = pagePixels().height();
    int best = page_;
    int bestShown = -1;
    // Starting at the first page that may show, each page's visible height is measured until a
    // page starts below the view; the first page with the largest visible height wins. For
    // example, a 0 to 600 view with pages at 30 to 530 and 560 to 1060 shows 500 and 40 pixels of
    // them, so page 0 wins.
    for (int i = std::max(0, (top - deadSpace) / stride); i < count; ++i) {
        const int pageTop = deadSpace + i * stride;
        if (pageTop >= bottom)
            break;
        const int shown = std::min(bottom, pageTop + height) - std::max(top, pageTop);
        if (shown > bestShown) {
            best = i;
            bestShown = shown;
        }
    }
    if (best == page_)
        return;
    page_ = best;
    // Scrolling by the user drops any page still wanted.
    wanted_ = 0;
    updateStatus();
    emit pageChanged();
}

void PageViewer::updateStatus()
{
    const PageProducer::State state = producer_->state();
    const int count = pageCount();
    const QString page = QString::number(absolutePageNo());
    QString status;
    if (state == PageProducer::State::Idle)
        status = QStringLiteral("...");
    else if (state == PageProducer::State::Producing)
        status = count == 0 ? QStringLiteral("Gerando a página 1...")
                            : QStringLiteral("Página %1 de ? - gerando a página %2...").arg(page).arg(count + 1);
    else if (count == 0)
        status = QStringLiteral("Nenhuma página");
    else if (state == PageProducer::State::Finished)
        status = QStringLiteral("Página %1 de %2").arg(page).arg(count);
    else if (state == PageProducer::State::Cancelled)
        status = QStringLiteral("Página %1 de %2 - geração interrompida").arg(page).arg(count);
    else
        status = QStringLiteral("Página %1 de %2 - geração interrompida por erro").arg(page).arg(count);
    // statusChanged fires only when the text differs, so repeated updates with the same text send
    // nothing.
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged();
}

void PageViewer::paintEvent(QPaintEvent* event)
{
    const reportengine::Document* document = producer_->document();
    const int count = pageCount();
    if (!document || count == 0)
        return;
    const QSize size = pagePixels();
    const int stride = std::max(pageStride(), 1);
    const int top = verticalScrollBar()->value();
    QPainter painter(viewport());
    painter.setClipRect(event->rect());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Pages are painted from the first that may reach the view, and the loop ends at the first
    // page whose top lies below the view.
    for (int i = std::max(0, (top - deadSpace) / stride); i < count; ++i) {
        const QPoint origin = pageOrigin(i);
        if (origin.y() > viewport()->height())
            break;
        const QRect frame(origin - QPoint(1, 1), size + QSize(1, 1));
        if (!frame.intersects(event->rect()))
            continue;
        painter.setPen(palette().color(QPalette::Shadow));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame);
        reportengine::renderPage(painter, *document, i, pixelsPerMm_, origin, true, images_.get());
        // The hit is painted over the rendered page, so its translucent fill tints the text
        // beneath it.
        if (hit_.pageIndex == i) {
            const QRect marked = viewportRect(i, hit_.mm);
            painter.fillRect(marked, hitFill);
            painter.setPen(hitEdge);
            painter.drawRect(marked);
        }
    }
}

void PageViewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // An anchor at the viewport's top-left keeps the point shown there in place when a fitted zoom
    // changes with the size.
    relayout(QPoint());
}

void PageViewer::scrollContentsBy(int, int)
{
    viewport()->update();
    // Every scroll repaints, whether by the bars or by the code; followScroll then ignores scrolls
    // made while navigating_ is raised.
    followScroll();
}

void PageViewer::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    event->accept();
    const int delta = event->angleDelta().y();
    if (delta == 0 || pageCount() == 0)
        return;
    // The current percentage is pixelsPerMm_ * 25.4 / dpi * 100, times 1.25 for each 120-unit
    // notch. For example, at 96 dpi, 100% is about 3.78 pixels per millimetre; one notch up gives
    // 125%, and two notches down from 100% give 64%.
    const double percentage = pixelsPerMm_ * mmPerInch / logicalDpiX() * 100.0 * std::pow(wheelZoomStep, delta / 120.0);
    // The wheel switches the zoom to a percentage setting, rounded and kept between 10 and 400.
    zoom_ = {ZoomSetting::Percentage, std::clamp(qRound(percentage), smallestWheelZoom, largestWheelZoom)};
    relayout(event->position().toPoint());
    viewport()->update();
    // zoomChanged lets others follow a zoom setting that the wheel changed.
    emit zoomChanged();
}

} // namespace framework
