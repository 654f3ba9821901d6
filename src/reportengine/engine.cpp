/*
 * Drives one report run through the page flow a row at a time and stops as soon as the document
 * has grown by a page. The first step() builds the main run, opens its pipeline, starts the first
 * page and prints the opening bands; later steps only process rows. At the end of the rows it
 * closes the run, finishes the last page, adds the closing page and marks the document complete.
 */
#include "reportengine/engine.h"

#include "reportengine/engine_p.h"

namespace reportengine {

Engine::Engine(Report& report)
    : m_report(report),
      m_printTime(QDateTime::currentDateTime()),
      m_document(std::make_unique<Document>(report.pageSetup())),
      m_flow(std::make_unique<detail::PageFlow>(*m_document, report))
{
}

Engine::~Engine() = default;

void Engine::setPageFinished(std::function<void(int)> callback)
{
    m_flow->setPageFinished(std::move(callback));
}

bool Engine::step()
{
    if (m_finished || m_cancelled)
        return false;
    try {
        if (!m_started) {
            m_started = true;
            m_main = std::make_unique<detail::ReportRun>(*m_flow, m_report, m_report.pageSetup().marginLeft, m_printTime,
                                                         m_cancelled);
            m_main->begin();
            m_flow->pushRun(m_main.get());
            m_flow->start();
            m_main->printOpening();
        }
        // The page count is taken before the loop, so step() returns right after the row that
        // finished one or more pages.
        const int before = m_document->pageCount();
        while (!m_cancelled) {
            if (m_main->atEnd()) {
                m_main->end();
                m_flow->finish();
                m_flow->addClosingPage(m_report.closingPage());
                m_document->setComplete();
                m_finished = true;
                return false;
            }
            m_main->processRow();
            if (m_document->pageCount() > before)
                return true;
        }
        return false;
    } catch (...) {
        m_finished = true;
        throw;
    }
}

const Document& Engine::run()
{
    while (step()) {
    }
    return *m_document;
}

int Engine::rowsDone() const
{
    return m_main ? m_main->rowsDone() : 0;
}

Document Engine::takeDocument()
{
    m_finished = true;
    return std::move(*m_document);
}

} // namespace reportengine
