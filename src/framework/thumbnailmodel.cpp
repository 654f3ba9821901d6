/*
 * Keeps one list row per page the producer has made so far and draws each row's picture only when
 * it is first asked for. Rows are added in batches through a single-shot timer, so a view lays out
 * its rows at most once per interval; the very first batch goes in at once. A drawn picture is
 * kept in a QCache keyed by page index and counted in drawn_. The producer's state drives resets:
 * Idle empties the rows and both caches, while any state other than Producing adds the remaining
 * pages and drops every picture so each is drawn again.
 */
#include "framework/thumbnailmodel.h"

#include <QPainter>

#include "framework/pageproducer.h"
#include "reportengine/document.h"
#include "reportengine/renderer.h"

namespace framework {

namespace {

// Pictures kept: a few screens of the strip each way.
constexpr int cachedPictures = 300;
// Time between two additions of new pages.
constexpr int addingMs = 250;

} // namespace

ThumbnailModel::ThumbnailModel(const PageProducer& producer, QObject* parent)
    : QAbstractListModel(parent), producer_(producer), rows_(producer.pageCount()), pictures_(cachedPictures),
      images_(std::make_unique<reportengine::ImageCache>())
{
    // The timer is started only when it is idle, so pages arriving during the 250 ms wait join the
    // same insertion instead of putting it off again.
    adding_.setSingleShot(true);
    adding_.setInterval(addingMs);
    connect(&adding_, &QTimer::timeout, this, &ThumbnailModel::addPages);
    connect(&producer, &PageProducer::pagesAdded, this, [this] {
        // An empty model gets its first rows at once, so the first page shows up without the wait.
        if (rows_ == 0)
            addPages();
        else if (!adding_.isActive())
            adding_.start();
    });
    connect(&producer, &PageProducer::stateChanged, this, [this](PageProducer::State state) {
        if (state == PageProducer::State::Idle) {
            adding_.stop();
            beginResetModel();
            rows_ = 0;
            dropPictures();
            drawn_ = 0;
            endResetModel();
        } else if (state != PageProducer::State::Producing) {
            adding_.stop();
            addPages();
            // The page counts are known now: pages that print them are drawn again.
            dropPictures();
            // Every row's picture is reported as changed, so views ask again and redraw from the
            // emptied cache.
            if (rows_ > 0)
                emit dataChanged(index(0), index(rows_ - 1), {Qt::DecorationRole});
        }
    });
}

ThumbnailModel::~ThumbnailModel() = default;

int ThumbnailModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

QVariant ThumbnailModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rows_)
        return {};
    if (role == Qt::DisplayRole)
        return QString::number(index.row() + 1);
    if (role == Qt::DecorationRole)
        return picture(index.row());
    return {};
}

void ThumbnailModel::addPages()
{
    const int pageCount = producer_.pageCount();
    if (pageCount <= rows_)
        return;
    beginInsertRows({}, rows_, pageCount - 1);
    rows_ = pageCount;
    endInsertRows();
}

void ThumbnailModel::dropPictures()
{
    pictures_.clear();
    // Replacing the image cache with a new one lets the old one and the images it holds go
    // together with the pictures.
    images_ = std::make_unique<reportengine::ImageCache>();
}

QImage ThumbnailModel::picture(int pageIndex) const
{
    // QCache::object returns null for a page not cached.
    if (const QImage* known = pictures_.object(pageIndex))
        return *known;
    const reportengine::Document* document = producer_.document();
    // With no document, or a row past the document's pages, the row gets a null image.
    if (!document || pageIndex >= document->pageCount())
        return {};
    const reportengine::PageSetup& setup = document->pageSetup();
    // The height follows the page's aspect. For example, a page 210 mm wide gives 100/210 pixels
    // per mm, so a page 297 mm high comes out qRound(141.43) = 141 pixels high.
    const double pixelsPerMm = pageWidth / setup.pageWidth();
    QImage image(pageWidth, qRound(setup.pageHeight() * pixelsPerMm), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        reportengine::renderPage(painter, *document, pageIndex, pixelsPerMm, QPointF(), true, images_.get());
        painter.setPen(Qt::gray);
        // The rectangle is shrunk by one pixel on the right and bottom so the gray border's last
        // row and column fall inside the image.
        painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    }
    // QCache takes ownership of the heap copy. With the default cost of 1 per picture, it holds up
    // to cachedPictures pictures.
    pictures_.insert(pageIndex, new QImage(image));
    ++drawn_;
    return image;
}

} // namespace framework
