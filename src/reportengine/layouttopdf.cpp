#include "reportengine/layouttopdf.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <QSaveFile>

#include "reportengine/devicespdf.h"
#include "reportengine/fonts.h"
#include "reportengine/writefailure.h"

namespace reportengine {

namespace {

// Pages handed to the writing thread and not written yet, at most: past
// it the layout waits, so a slow disk does not fill the memory with copies.
constexpr std::size_t queuedPagesLimit = 256;

// What the layout finished since the last batch.
struct Batch {
    Document::Tables tables;
    std::vector<Page> pages;
    bool last = false;
    std::vector<int> numberingCounts; // of the complete document, in the last batch
};

// The writing thread, its PDF writer and the document's copy it draws with.
class PdfThread {
public:
    PdfThread(const QString& path, const PageSetup& setup) : m_path(path), m_file(path), m_copy(setup)
    {
        if (!m_file.open(QIODevice::WriteOnly))
            throw pdfWriteError(path, writeFailure(errno));
        // The fonts are registered here, on the application's thread; the
        // writer's own faces are made and dropped on the writing thread.
        loadPinnedFonts();
        m_thread = std::thread([this] { work(); });
    }

    ~PdfThread()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    PdfThread(const PdfThread&) = delete;
    PdfThread& operator=(const PdfThread&) = delete;

    // Queues batch, first waiting while the queue is full; throws the
    // writing thread's error.
    void send(Batch&& batch)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_failure || m_queuedPages < queuedPagesLimit; });
        if (m_failure)
            std::rethrow_exception(m_failure);
        m_queuedPages += batch.pages.size();
        m_queue.push_back(std::move(batch));
        lock.unlock();
        m_changed.notify_all();
    }

    // Waits for the last batch to be written, asking keepGoing first and
    // then every tenth of a second, and commits the file; false when
    // keepGoing stopped it.
    bool finish(const std::function<bool()>& keepGoing)
    {
        std::unique_lock lock(m_mutex);
        while (!m_failure && !m_written) {
            lock.unlock();
            if (!keepGoing())
                return false;
            lock.lock();
            m_changed.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_failure || m_written; });
        }
        if (m_failure)
            std::rethrow_exception(m_failure);
        lock.unlock();
        if (!m_file.commit())
            throw pdfWriteError(m_path, writeFailure(errno));
        return true;
    }

private:
    void work()
    {
        try {
            PdfWriter writer(m_file, m_path, m_copy.pageSetup(), QStringLiteral("EST03"));
            for (;;) {
                Batch batch;
                {
                    std::unique_lock lock(m_mutex);
                    m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                    if (m_stopping)
                        return;
                    batch = std::move(m_queue.front());
                    m_queue.pop_front();
                }
                m_copy.appendTables(std::move(batch.tables));
                for (const Page& page : batch.pages) {
                    writer.addPage(m_copy, page);
                    const std::lock_guard lock(m_mutex);
                    --m_queuedPages;
                    if (m_stopping)
                        return;
                }
                m_changed.notify_all();
                if (batch.last) {
                    m_copy.setComplete(std::move(batch.numberingCounts));
                    writer.finish(m_copy);
                    {
                        const std::lock_guard lock(m_mutex);
                        m_written = true;
                    }
                    m_changed.notify_all();
                    return;
                }
            }
        } catch (...) {
            {
                const std::lock_guard lock(m_mutex);
                m_failure = std::current_exception();
            }
            m_changed.notify_all();
        }
    }

    QString m_path;
    QSaveFile m_file;
    Document m_copy; // the writing thread's alone
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_queue;
    std::size_t m_queuedPages = 0;
    bool m_stopping = false;
    bool m_written = false;
    std::exception_ptr m_failure;
};

} // namespace

bool layOutToPdf(Engine& engine, const QString& path, const LayoutProgress& progress)
{
    const Document& document = engine.document();
    PdfThread writing(path, document.pageSetup());
    Document::TableSizes sentTables;
    int sentPages = 0;
    const auto sendFinished = [&](bool last) {
        Batch batch;
        batch.tables = document.tablesPast(sentTables);
        batch.pages.reserve(static_cast<std::size_t>(document.pageCount() - sentPages));
        for (; sentPages < document.pageCount(); ++sentPages)
            batch.pages.push_back(document.page(sentPages));
        batch.last = last;
        if (last)
            batch.numberingCounts = document.numberingCounts();
        writing.send(std::move(batch));
    };
    const auto keepGoing = [&] { return !progress || progress(document.pageCount()); };
    while (engine.step()) {
        sendFinished(false);
        if (!keepGoing()) {
            engine.cancel();
            return false;
        }
    }
    if (engine.isCancelled())
        return false;
    sendFinished(true);
    if (writing.finish(keepGoing))
        return true;
    engine.cancel();
    return false;
}

} // namespace reportengine
