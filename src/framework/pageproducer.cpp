/*
 * Drives a reportengine::Engine from a zero-interval timer. start() replaces any earlier engine.
 * Each produce() call steps the engine until a 40 ms slice is spent, and emits pagesAdded when the
 * page count grew. At the end of production the state moves to Finished, Cancelled or Failed.
 * Actions queued with whenFinished wait in finishedActions_ while production runs. setState emits
 * stateChanged only on a real change.
 */
#include "framework/pageproducer.h"

#include <QElapsedTimer>

#include "reportengine/engine.h"
#include "ui/application.h"

namespace framework {

namespace {

// Time given to layout in one turn of the event loop: short enough for the
// window to answer keys and paint between turns.
constexpr qint64 sliceMs = 40;

} // namespace

PageProducer::PageProducer(QObject* parent) : QObject(parent)
{
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &PageProducer::produce);
}

PageProducer::~PageProducer() = default;

void PageProducer::start(reportengine::Report& report)
{
    // Releasing first announces Idle, so listeners drop what they hold for the old pages before
    // Producing is announced.
    release();
    engine_ = std::make_unique<reportengine::Engine>(report);
    setState(State::Producing);
    timer_.start();
}

void PageProducer::cancel()
{
    // Producing is set only after an engine exists, so engine_ is valid past this check.
    if (state_ != State::Producing)
        return;
    timer_.stop();
    engine_->cancel();
    // Queued actions are dropped, since a cancelled production never finishes.
    finishedActions_.clear();
    setState(State::Cancelled);
}

void PageProducer::release()
{
    cancel();
    // With the engine gone, document() returns null and pageCount() returns 0.
    engine_.reset();
    setState(State::Idle);
}

const reportengine::Document* PageProducer::document() const
{
    return engine_ ? &engine_->document() : nullptr;
}

int PageProducer::pageCount() const
{
    return engine_ ? engine_->document().pageCount() : 0;
}

int PageProducer::rowsDone() const
{
    return engine_ ? engine_->rowsDone() : 0;
}

void PageProducer::whenFinished(std::function<void()> action)
{
    if (state_ == State::Finished)
        ui::guard(this, action);
    else if (state_ == State::Producing)
        finishedActions_.push_back(std::move(action));
}

void PageProducer::produce()
{
    const int before = pageCount();
    QElapsedTimer slice;
    slice.start();
    bool more = true;
    try {
        // The first page is shown as soon as it is laid out.
        do {
            more = engine_->step();
        } while (more && before > 0 && slice.elapsed() < sliceMs);
    } catch (...) {
        timer_.stop();
        finishedActions_.clear();
        setState(State::Failed);
        // Pages laid out in this slice before the error are still announced, and they stay shown.
        if (pageCount() != before)
            emit pagesAdded(pageCount());
        // The state is already Failed when the handler runs.
        ui::handleException(this, std::current_exception());
        return;
    }
    if (pageCount() != before)
        emit pagesAdded(pageCount());
    if (more)
        return;
    timer_.stop();
    setState(engine_->isCancelled() ? State::Cancelled : State::Finished);
    // The actions are moved out before they run, so no action can change the list being walked.
    std::vector<std::function<void()>> actions;
    actions.swap(finishedActions_);
    for (auto& action : actions)
        ui::guard(this, action);
}

void PageProducer::setState(State state)
{
    if (state == state_)
        return;
    state_ = state;
    emit stateChanged(state);
}

} // namespace framework
