#pragma once
// Produces a report's pages from the event loop: each turn of the loop lays
// pages out for a short slice of time and returns, so a window showing the
// pages stays responsive while a long report is produced. An error of the
// report's handlers or pipelines stops production and goes to the
// application's exception handler; the pages produced so far stay.

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QTimer>

namespace reportengine {
class Document;
class Engine;
class Report;
} // namespace reportengine

namespace framework {

class PageProducer : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Producing, Finished, Cancelled, Failed };
    Q_ENUM(State)

    explicit PageProducer(QObject* parent = nullptr);
    ~PageProducer() override;

    // Starts producing the pages of report, which must outlive the
    // production (until release() or the producer's end).
    void start(reportengine::Report& report);
    // Stops production before the next row; the pages so far stay.
    void cancel();
    // Stops production and drops its pages; the producer is idle afterwards.
    void release();

    State state() const { return state_; }
    // The pages so far; null while idle.
    const reportengine::Document* document() const;
    int pageCount() const;
    // Rows of the report's main pipeline laid out so far.
    int rowsDone() const;

    // Runs action (under the application guard) once production has
    // finished: at once when it has; never when it stops otherwise.
    void whenFinished(std::function<void()> action);

signals:
    // More pages are ready; pageCount is the number produced so far.
    void pagesAdded(int pageCount);
    void stateChanged(framework::PageProducer::State state);

private:
    // One slice of production, run from the event loop.
    void produce();
    void setState(State state);

    std::unique_ptr<reportengine::Engine> engine_;
    QTimer timer_;
    State state_ = State::Idle;
    std::vector<std::function<void()>> finishedActions_;
};

} // namespace framework
