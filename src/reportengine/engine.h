#pragma once
// Produces the pages of a report: walks its pipeline, runs the bands'
// "before print" handlers, lays bands out, breaks pages and keeps totals.
// Production is incremental: step() returns as soon as another page is
// finished, so a viewer can show the first pages while later ones are
// still to come, and cancel() stops it between rows.

#include <functional>
#include <memory>

#include <QDateTime>

#include "reportengine/document.h"
#include "reportengine/report.h"

namespace reportengine {

namespace detail {
class PageFlow;
class ReportRun;
} // namespace detail

class Engine {
public:
    // The report must outlive the engine; its pipelines are read from first().
    explicit Engine(Report& report);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Date and time printed by the system variables (default: when the engine was made).
    void setPrintDateTime(const QDateTime& when) { m_printTime = when; }
    // Finished pages past bytes held in memory go to a temporary file (see Document).
    void setSpoolThreshold(size_t bytes) { m_document->setSpoolThreshold(bytes); }
    // Called with the index of each page as soon as it is finished.
    void setPageFinished(std::function<void(int pageIndex)> callback);

    // Lays rows out until at least one more page is finished; returns false
    // once the report is complete (or cancelled, or failed) and no more
    // pages will come. Errors of handlers and pipelines propagate as thrown.
    bool step();
    // Produces every remaining page; returns the document (complete unless cancelled).
    const Document& run();
    // Stops production before the next row.
    void cancel() { m_cancelled = true; }

    bool isCancelled() const { return m_cancelled; }
    bool isFinished() const { return m_finished; }
    // Rows of the main pipeline laid out so far.
    int rowsDone() const;
    const Document& document() const { return *m_document; }
    // Hands the document over; the engine is finished afterwards.
    Document takeDocument();

private:
    Report& m_report;
    QDateTime m_printTime;
    std::unique_ptr<Document> m_document;
    std::unique_ptr<detail::PageFlow> m_flow;
    std::unique_ptr<detail::ReportRun> m_main;
    bool m_started = false;
    bool m_finished = false;
    bool m_cancelled = false;
};

} // namespace reportengine
