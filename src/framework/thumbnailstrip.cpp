/*
 * Shows the model of the viewer's producer as a fixed-width vertical list. Each row is painted by
 * a delegate of constant size, so only rows scrolled into view ask for their picture. Clicking a
 * row moves the viewer to that page, and the viewer's page changes select and scroll to the
 * matching row. When rows are inserted the selection is checked again, since the viewer can show a
 * page before the model has a row for it.
 */
#include "framework/thumbnailstrip.h"

#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include "framework/pageviewer.h"
#include "framework/thumbnailmodel.h"

namespace framework {

namespace {

// Room for an upright A4 page at the thumbnails' width.
constexpr int pictureHeight = ThumbnailModel::pageWidth * 297 / 210;
// gap is the list's spacing around each item; margin is the space inside an item around the
// picture and the caption.
constexpr int gap = 6;
constexpr int margin = 4;

// Draws a page's picture over its number. Its size is fixed, so the strip
// asks a page for its picture only to paint it.
class ThumbnailDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(option.rect, option.palette.highlight());
        const QImage picture = index.data(Qt::DecorationRole).value<QImage>();
        // The picture is fitted into the A4 box keeping its aspect. A landscape page 297 by 210 mm
        // at width 100 comes out 71 pixels high, for instance.
        const QSize size = picture.size().scaled(QSize(ThumbnailModel::pageWidth, pictureHeight), Qt::KeepAspectRatio);
        const QPoint at(option.rect.center().x() - size.width() / 2, option.rect.top() + margin);
        painter->drawImage(QRect(at, size), picture);
        // The caption starts below the picture, with one margin above the picture and one between
        // picture and caption.
        const QRect caption(option.rect.left(), option.rect.top() + 2 * margin + pictureHeight, option.rect.width(),
                            option.fontMetrics.height());
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(caption, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // The width is the page plus a margin on each side. The height takes three margins (top,
        // between, bottom): pictureHeight is 100*297/210 = 141 in integer arithmetic, so the item
        // is 141 + font height + 12 pixels high.
        return {ThumbnailModel::pageWidth + 2 * margin, pictureHeight + option.fontMetrics.height() + 3 * margin};
    }
};

} // namespace

ThumbnailStrip::ThumbnailStrip(PageViewer& viewer, QWidget* parent)
    : QListView(parent), viewer_(viewer), model_(new ThumbnailModel(viewer.producer(), this))
{
    setObjectName(QStringLiteral("Thumbnails"));
    setModel(model_);
    setItemDelegate(new ThumbnailDelegate(this));
    // Uniform sizes let the view take one item's size for all, so thousands of rows are laid out
    // without asking each one.
    setUniformItemSizes(true);
    setSpacing(gap);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    // An item (pageWidth + 2*margin = 108) plus spacing on both sides (12), a vertical scroll bar
    // and the frame, so nothing ever needs horizontal scrolling.
    setFixedWidth(ThumbnailModel::pageWidth + 2 * margin + 2 * gap + style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                  2 * frameWidth());
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // Rows count from 0; the viewer's pages count from 1.
        viewer_.gotoPage(index.row() + 1);
    });
    connect(&viewer_, &PageViewer::pageChanged, this, &ThumbnailStrip::selectPageShown);
    // The page shown may come to the strip after the viewer showed it.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] {
        // Only a selection that does not match is moved, so a batch of new rows does not scroll
        // the strip back every time.
        if (currentIndex().row() != viewer_.absolutePageNo() - 1)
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
    // A page not yet in the model, or none shown (absolutePageNo 0), leaves the selection as it
    // is; the rowsInserted handler tries again later.
    if (row < 0 || row >= model_->rowCount())
        return;
    const QModelIndex index = model_->index(row);
    setCurrentIndex(index);
    scrollTo(index);
}

} // namespace framework
