#pragma once
// Steps through the hits of a typed text in the pages of the preview, in
// either direction, wrapping at the ends. It reads the pages produced so
// far in short slices from the event loop, so the window stays responsive
// on a long report; at the end of the pages produced so far it waits for
// the next ones while production goes on, and wraps only once production
// has ended (backwards it wraps to the last page produced so far).

#include <QObject>
#include <QString>
#include <QTimer>

namespace framework {

class PageViewer;

struct PageHit {
    int pageIndex = -1;
    int item = -1;
    bool isValid() const { return pageIndex >= 0; }
    bool operator==(const PageHit&) const = default;
};

class PageFinder : public QObject {
    Q_OBJECT
public:
    enum class Direction { Forward, Backward };

    // Finds in the pages that viewer shows; the viewer must outlive the finder.
    explicit PageFinder(PageViewer& viewer, QObject* parent = nullptr);

    // Looks for the next hit of query in direction: after (or before) the
    // current hit when query is the text of the last search, else from the
    // page shown, itself included. Drops a search still running. An empty
    // query finds nothing and reports nothing.
    void find(const QString& query, Direction direction);
    // The last hit found; invalid before one, and after the pages were dropped.
    const PageHit& hit() const { return hit_; }
    // Whether a search is running or waiting for pages.
    bool isSearching() const { return timer_.isActive() || waiting_; }

signals:
    void found(const framework::PageHit& hit);
    // No page holds the query (every page produced, production ended).
    void notFound();
    // The search reached the pages not produced yet and waits for them.
    void waiting();

private:
    // One slice of the search, run from the event loop.
    void scan();
    // Whether the page the search stands on is ready to be read; waits or
    // moves the search on when it is not.
    bool pageReady(int pageCount);
    // Moves the search to the next page of its walk.
    void advance();
    void resume();

    PageViewer& viewer_;
    QTimer timer_;
    QString query_;
    Direction direction_ = Direction::Forward;
    PageHit hit_;
    // Where the search started, and where it stands: the part of the walk
    // (the origin page past the origin, the pages on to the end, the pages
    // from the other end after the wrap, the origin page up to the origin)
    // and the page in it.
    PageHit origin_;
    int part_ = 0;
    int page_ = 0;
    bool waiting_ = false;
    // A search was running when the pages were dropped for a new production.
    bool restart_ = false;
};

} // namespace framework
