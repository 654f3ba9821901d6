#include "framework/pageviewer.h"

#include <climits>
#include <stdexcept>

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "framework/pageproducer.h"
#include "framework/printprogress.h"
#include "reportengine/devices.h"
#include "reportengine/document.h"
#include "reportengine/renderer.h"
#include "reportengine/report.h"

namespace framework {

namespace {

// Pixels of background around the page.
constexpr int deadSpace = 30;
// Steps of a scroll bar in one viewport.
constexpr int stepsPerViewport = 10;

void setBar(QScrollBar* bar, int content, int visible)
{
    bar->setRange(0, std::max(0, content - visible));
    bar->setPageStep(visible);
    bar->setSingleStep(std::max(1, visible / stepsPerViewport));
}

} // namespace

PageViewer::PageViewer(QWidget* parent) : QAbstractScrollArea(parent), producer_(new PageProducer(this))
{
    setObjectName(QStringLiteral("ppViewer1"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    connect(producer_, &PageProducer::pagesAdded, this, &PageViewer::pagesAdded);
    connect(producer_, &PageProducer::stateChanged, this, [this](PageProducer::State state) {
        if (state != PageProducer::State::Producing && state != PageProducer::State::Idle)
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
    page_ = -1;
    wanted_ = 0;
    if (report)
        producer_->start(*report);
    layoutPage();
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
    const Edge edge = verticalScrollBar()->value() == 0 ? Edge::Top : Edge::Bottom;
    producer_->start(*report_);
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
    if (page > count && producer_->state() == PageProducer::State::Producing) {
        wanted_ = page;
        wantedEdge_ = edge;
        updateStatus();
        return;
    }
    wanted_ = 0;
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
    layoutPage();
    viewport()->update();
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

void PageViewer::pagesAdded()
{
    const int count = pageCount();
    if (wanted_ > 0 && wanted_ <= count)
        gotoPage(wanted_, wantedEdge_);
    else if (page_ < 0 && count > 0 && wanted_ == 0)
        showPage(0, Edge::Top);
    updateStatus();
}

void PageViewer::productionEnded()
{
    if (wanted_ > 0)
        gotoPage(wanted_, wantedEdge_);
    else if (page_ < 0 && pageCount() > 0)
        showPage(0, Edge::Top);
    // The page shown may print the page count, known now.
    viewport()->update();
}

void PageViewer::showPage(int index, Edge edge)
{
    page_ = index;
    layoutPage();
    verticalScrollBar()->setValue(edge == Edge::Top ? 0 : verticalScrollBar()->maximum());
    viewport()->update();
    updateStatus();
    emit pageChanged();
}

QSizeF PageViewer::pageSizeMm() const
{
    const reportengine::Document* document = producer_->document();
    if (!document)
        return {};
    const reportengine::PageSetup& setup = document->pageSetup();
    return {setup.pageWidth(), setup.pageHeight()};
}

void PageViewer::layoutPage()
{
    const QSizeF pageMm = pageSizeMm();
    if (page_ < 0 || pageMm.isEmpty()) {
        setBar(horizontalScrollBar(), 0, viewport()->width());
        setBar(verticalScrollBar(), 0, viewport()->height());
        return;
    }
    pixelsPerMm_ = zoomPixelsPerMm(zoom_, pageMm, maximumViewportSize(),
                                   style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this), deadSpace,
                                   logicalDpiX());
    const int width = qRound(pageMm.width() * pixelsPerMm_) + 2 * deadSpace;
    const int height = qRound(pageMm.height() * pixelsPerMm_) + 2 * deadSpace;
    setBar(horizontalScrollBar(), width, viewport()->width());
    setBar(verticalScrollBar(), height, viewport()->height());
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
    if (status == status_)
        return;
    status_ = status;
    emit statusChanged();
}

void PageViewer::paintEvent(QPaintEvent* event)
{
    const reportengine::Document* document = producer_->document();
    if (!document || page_ < 0 || page_ >= document->pageCount())
        return;
    const QSizeF pageMm = pageSizeMm();
    const QSize pagePixels(qRound(pageMm.width() * pixelsPerMm_), qRound(pageMm.height() * pixelsPerMm_));
    // A page narrower than the viewport stands in its middle.
    const int left = pagePixels.width() + 2 * deadSpace <= viewport()->width()
                         ? (viewport()->width() - pagePixels.width()) / 2
                         : deadSpace - horizontalScrollBar()->value();
    const QPoint origin(left, deadSpace - verticalScrollBar()->value());
    QPainter painter(viewport());
    painter.setClipRect(event->rect());
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(QRect(origin - QPoint(1, 1), pagePixels + QSize(1, 1)));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    reportengine::renderPage(painter, *document, page_, pixelsPerMm_, origin, true);
}

void PageViewer::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutPage();
}

void PageViewer::scrollContentsBy(int, int)
{
    viewport()->update();
}

} // namespace framework
