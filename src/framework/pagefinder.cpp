/*
 * Runs a find as a walk driven by a zero-interval timer. find() sets the origin and the first part
 * of the walk. Each scan() reads pages for up to 20 ms. pageReady() decides whether the current
 * page can be read, or whether the walk waits, wraps or stops, and advance() moves it to the next
 * page or part. The producer's signals resume a waiting search when pages arrive or production
 * ends. A search running when pages are dropped is started again once the new production begins.
 */
#include "framework/pagefinder.h"

#include <climits>

#include <QElapsedTimer>

#include "framework/pageproducer.h"
#include "framework/pagesearch.h"
#include "framework/pageviewer.h"
#include "reportengine/document.h"

namespace framework {

namespace {

// Time given to the search in one turn of the event loop.
constexpr qint64 sliceMs = 20;

// The parts of a search's walk, in their order.
enum Part { OriginTail, OnToTheEnd, AfterTheWrap, OriginHead, Done };

} // namespace

PageFinder::PageFinder(PageViewer& viewer, QObject* parent) : QObject(parent), viewer_(viewer)
{
    // An interval of 0 fires on each turn of the event loop, so the slices follow each other while
    // keys and paints still run between them.
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &PageFinder::scan);
    connect(&viewer_.producer(), &PageProducer::pagesAdded, this, [this] {
        if (waiting_)
            resume();
    });
    connect(&viewer_.producer(), &PageProducer::stateChanged, this, [this](PageProducer::State state) {
        if (state == PageProducer::State::Idle) {
            // The pages are dropped: so is the hit, and a search starts again on the new pages.
            restart_ = restart_ || isSearching();
            timer_.stop();
            waiting_ = false;
            hit_ = {};
        } else if (state == PageProducer::State::Producing) {
            if (restart_) {
                restart_ = false;
                find(query_, direction_);
            }
        } else if (waiting_) {
            // Finished, Cancelled or Failed ends production, so a search waiting for pages resumes
            // and can now wrap or report.
            resume();
        }
    });
}

void PageFinder::find(const QString& query, Direction direction)
{
    timer_.stop();
    waiting_ = false;
    restart_ = false;
    if (query.isEmpty())
        return;
    // A search continues only for the same text with a hit. For example, F3 on "abc" after a hit
    // at page 3, item 7 starts at that item: item 7 itself is read last, after the wrap.
    const bool again = query == query_ && hit_.isValid();
    query_ = query;
    direction_ = direction;
    if (again) {
        origin_ = hit_;
    } else {
        hit_ = {};
        // An origin item of -1 (forward) or INT_MAX (backward) makes the first part read the whole
        // page shown: forward it starts at item -1 + 1 = 0. std::max keeps the page index at 0 or
        // above.
        origin_ = {std::max(viewer_.absolutePageNo() - 1, 0), direction == Direction::Forward ? -1 : INT_MAX};
    }
    part_ = OriginTail;
    page_ = origin_.pageIndex;
    timer_.start();
}

void PageFinder::resume()
{
    waiting_ = false;
    timer_.start();
}

bool PageFinder::pageReady(int pageCount)
{
    const bool producing = viewer_.producer().state() == PageProducer::State::Producing;
    const bool forward = direction_ == Direction::Forward;
    // The origin page does not exist yet, or no longer does.
    if ((part_ == OriginTail || part_ == OriginHead) && origin_.pageIndex >= pageCount) {
        if (producing) {
            waiting_ = true;
        } else if (pageCount == 0) {
            part_ = Done;
        } else {
            // The page the search started from is gone: start from the last one.
            origin_ = {pageCount - 1, forward ? -1 : INT_MAX};
            page_ = origin_.pageIndex;
        }
        return false;
    }
    // Forward past the last page produced, the walk waits while production goes on and wraps to
    // page 0 once it ends. Backward before page 0, it wraps at once to the last page produced so
    // far.
    if (part_ == OnToTheEnd && (forward ? page_ >= pageCount : page_ < 0)) {
        if (forward && producing) {
            waiting_ = true;
            return false;
        }
        part_ = AfterTheWrap;
        page_ = forward ? 0 : pageCount - 1;
    }
    // After the wrap, reaching the origin page switches to reading that page up to the origin. For
    // example, forward from page 2 of 5: the rest of page 2, then pages 3 and 4, then 0 and 1,
    // then the start of page 2.
    if (part_ == AfterTheWrap && (forward ? page_ >= origin_.pageIndex : page_ <= origin_.pageIndex)) {
        part_ = OriginHead;
        page_ = origin_.pageIndex;
    }
    return part_ != Done;
}

void PageFinder::advance()
{
    const int step = direction_ == Direction::Forward ? 1 : -1;
    if (part_ == OriginTail) {
        part_ = OnToTheEnd;
        page_ = origin_.pageIndex + step;
    } else if (part_ == OriginHead) {
        part_ = Done;
    } else {
        page_ += step;
    }
}

void PageFinder::scan()
{
    QElapsedTimer slice;
    slice.start();
    const bool backwards = direction_ == Direction::Backward;
    do {
        const reportengine::Document* document = viewer_.producer().document();
        const int pageCount = document ? document->pageCount() : 0;
        if (!pageReady(pageCount)) {
            // A reset origin returns false without Done or waiting, so the loop just tries again
            // within this slice.
            if (part_ != Done && !waiting_)
                continue;
            timer_.stop();
            if (waiting_)
                emit waiting();
            else
                emit notFound();
            return;
        }
        // The origin page is read past the origin first, and up to it last.
        int first = 0;
        int last = INT_MAX;
        if (part_ == OriginTail)
            (backwards ? last : first) = backwards ? origin_.item - 1 : origin_.item + 1;
        else if (part_ == OriginHead)
            (backwards ? first : last) = origin_.item;
        const int item = findInPage(*document, page_, query_, first, last, backwards);
        if (item >= 0) {
            timer_.stop();
            hit_ = {page_, item};
            emit found(hit_);
            return;
        }
        advance();
    } while (slice.elapsed() < sliceMs);
}

} // namespace framework
