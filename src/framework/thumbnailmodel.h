#pragma once
// The pages of the preview as a list for the thumbnail strip: one row per
// page produced so far, whose picture (the page drawn small) is made when
// the strip first asks for it and kept in a bounded cache. New pages are
// added a few times a second, not for every one, since the strip lays out
// all its rows on each addition; the last come as production ends.

#include <memory>

#include <QAbstractListModel>
#include <QCache>
#include <QImage>
#include <QTimer>

namespace reportengine {
class ImageCache;
}

namespace framework {

class PageProducer;

class ThumbnailModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Width in pixels of a thumbnail's page.
    static constexpr int pageWidth = 100;

    // Rows follow producer's pages; the producer must outlive the model.
    explicit ThumbnailModel(const PageProducer& producer, QObject* parent = nullptr);
    ~ThumbnailModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    // Qt::DecorationRole: the page drawn small; Qt::DisplayRole: its number.
    QVariant data(const QModelIndex& index, int role) const override;

    // Pictures drawn since the pages were last produced.
    int drawn() const { return drawn_; }

private:
    void addPages();
    void dropPictures();
    QImage picture(int pageIndex) const;

    const PageProducer& producer_;
    int rows_ = 0;
    QTimer adding_;
    mutable QCache<int, QImage> pictures_;
    mutable std::unique_ptr<reportengine::ImageCache> images_;
    mutable int drawn_ = 0;
};

} // namespace framework
