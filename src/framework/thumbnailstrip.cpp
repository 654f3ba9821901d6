#include "framework/thumbnailstrip.h"

#include <QScrollBar>
#include <QStyle>

#include "framework/pageviewer.h"
#include "framework/thumbnailmodel.h"

namespace framework {

namespace {

// Room for an upright A4 page at the thumbnails' width.
constexpr int pictureHeight = ThumbnailModel::pageWidth * 297 / 210;
constexpr int gap = 6;

} // namespace

ThumbnailStrip::ThumbnailStrip(PageViewer& viewer, QWidget* parent)
    : QListView(parent), viewer_(viewer), model_(new ThumbnailModel(viewer.producer(), this))
{
    setObjectName(QStringLiteral("Thumbnails"));
    setModel(model_);
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setIconSize(QSize(ThumbnailModel::pageWidth, pictureHeight));
    setSpacing(gap);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setFixedWidth(ThumbnailModel::pageWidth + 4 * gap + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                  2 * frameWidth());
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        viewer_.gotoPage(index.row() + 1);
    });
    connect(&viewer_, &PageViewer::pageChanged, this, &ThumbnailStrip::selectPageShown);
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!currentIndex().isValid())
            selectPageShown();
    });
}

ThumbnailStrip::~ThumbnailStrip() = default;

int ThumbnailStrip::thumbnailsDrawn() const
{
    return model_->drawn();
}

void ThumbnailStrip::selectPageShown()
{
    const int row = viewer_.absolutePageNo() - 1;
    if (row < 0 || row >= model_->rowCount())
        return;
    const QModelIndex index = model_->index(row);
    setCurrentIndex(index);
    scrollTo(index);
}

} // namespace framework
