#pragma once
// The strip of page thumbnails beside the preview's pages: one small
// picture per page produced so far, drawn only when it comes into the
// strip's view and kept in a bounded cache, so a report of tens of
// thousands of pages stays responsive. A click shows the page in the
// viewer; the thumbnail of the page shown is selected.

#include <QListView>

namespace framework {

class PageViewer;
class ThumbnailModel;

class ThumbnailStrip : public QListView {
    Q_OBJECT
public:
    // Follows viewer's pages; the viewer must outlive the strip.
    explicit ThumbnailStrip(PageViewer& viewer, QWidget* parent = nullptr);
    ~ThumbnailStrip() override;

    // Thumbnails drawn since the pages were last produced (each page drawn
    // once while its picture stays in the cache).
    int thumbnailsDrawn() const;

private:
    void selectPageShown();

    PageViewer& viewer_;
    ThumbnailModel* model_;
};

} // namespace framework
