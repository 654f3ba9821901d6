// Placing laid-out blocks on pages: page frame (header, footer, reprinted
// headings), page breaks, page numbering and groups kept together.

#include <algorithm>

#include "reportengine/engine_p.h"
#include "reportengine/pagecanvas.h"

namespace reportengine::detail {

namespace {

constexpr double tolerance = 1e-6;

double bandHeight(const Report& report, BandType type)
{
    const Band* band = report.band(type);
    return band ? band->height() : 0;
}

bool isType(const Block& block, std::initializer_list<BandType> types)
{
    return block.band && std::find(types.begin(), types.end(), block.band->type()) != types.end();
}

} // namespace

PageFlow::PageFlow(Document& document, const Report& main)
    : m_document(document),
      m_page(main.pageSetup()),
      m_footerHeight(bandHeight(main, BandType::Footer)),
      m_columnFooterHeight(bandHeight(main, BandType::ColumnFooter))
{
    m_bodyBottom = m_page.pageHeight() - m_page.marginBottom - m_footerHeight - m_columnFooterHeight;
}

void PageFlow::start()
{
    startPage(nullptr, true);
}

void PageFlow::startPage(const Band* trigger, bool restartNumbering)
{
    if (restartNumbering || m_document.currentNumbering() < 0) {
        m_document.startNumbering();
        m_number = 1;
    } else {
        ++m_number;
    }
    m_builder.emplace(m_number, m_document.currentNumbering(), m_lastItems, m_lastText);
    m_bandsOnPage.clear();
    m_hasBody = false;
    m_cursor = m_page.marginTop;
    m_inFrame = true;
    m_runs.front()->printPageHeader();
    // A list's headings print again where its entries continue: those of
    // the run the trigger belongs to and of the runs it is nested in, never
    // those of a sub-report nested deeper, whose entries have not begun.
    std::size_t continuing = m_runs.size();
    for (std::size_t i = 0; i < m_runs.size() && continuing == m_runs.size(); ++i) {
        if (m_runs[i]->ownsBand(trigger))
            continuing = i;
    }
    for (std::size_t i = 0; i < m_runs.size() && i <= continuing; ++i)
        m_runs[i]->printContinuation(trigger);
    if (trigger && trigger == m_endedListEntries)
        placeOne(m_endedListHeading);
    m_inFrame = false;
    m_bodyTop = m_cursor;
}

void PageFlow::finishPage()
{
    m_inFrame = true;
    m_runs.front()->printPageFooter();
    m_inFrame = false;
    Page page = m_builder->take();
    m_builder.reset();
    m_lastItems = page.items().size();
    m_lastText = page.textSize();
    m_document.appendPage(std::move(page));
    if (m_pageFinished)
        m_pageFinished(m_document.pageCount() - 1);
}

void PageFlow::breakPage(const Band* trigger, bool restartNumbering)
{
    // Headings before a forced break stay on the page they were printed for.
    placeWaiting();
    newPage(trigger, restartNumbering);
}

void PageFlow::newPage(const Band* trigger, bool restartNumbering)
{
    finishPage();
    startPage(trigger, restartNumbering);
}

void PageFlow::finish()
{
    if (m_keepDepth > 0) {
        m_keepDepth = 1;
        endKeep();
    }
    placeWaiting();
    finishPage();
}

void PageFlow::endList(ReportRun& run)
{
    const Block* first = !m_headings.empty() ? &m_headings.front() : m_hasPending ? &m_pending : nullptr;
    if (first && first->band == run.detailBand() && run.layoutColumnHeading(m_endedListHeading))
        m_endedListEntries = first->band;
}

void PageFlow::addClosingPage(const ClosingPage& draw)
{
    if (!draw)
        return;
    PageBuilder builder(m_number + 1, m_document.currentNumbering());
    PageCanvas canvas(m_document, builder, m_measure);
    if (!draw(canvas))
        return;
    ++m_number;
    m_document.appendPage(builder.take());
    if (m_pageFinished)
        m_pageFinished(m_document.pageCount() - 1);
}

void PageFlow::place(const Block& block)
{
    if (m_keepDepth > 0 && !m_inFrame && !m_keepBroken) {
        m_kept.push_back(block);
        m_keptHeight += block.height;
        if (m_keptHeight > m_bodyBottom - m_bodyTop + tolerance) {
            // Taller than a page: it cannot be kept together, it flows.
            m_keepBroken = true;
            flushKept(false);
        }
        return;
    }
    placeNow(block);
}

void PageFlow::endKeep()
{
    if (m_keepDepth == 0 || --m_keepDepth > 0)
        return;
    if (!m_keepBroken)
        flushKept(true);
    m_keepBroken = false;
}

void PageFlow::flushKept(bool moveWhole)
{
    std::vector<Block> kept;
    kept.swap(m_kept);
    // A row before the group stays where it is; headings waiting before
    // the kept blocks move with them.
    if (moveWhole && !kept.empty())
        placePending();
    if (moveWhole && !kept.empty() && m_hasBody && m_cursor + m_headingsHeight + m_keptHeight > m_bodyBottom + tolerance)
        newPage(m_headings.empty() ? kept.front().band : m_headings.front().band, false);
    m_keptHeight = 0;
    for (const Block& block : kept)
        placeNow(block);
}

void PageFlow::placeNow(const Block& block)
{
    if (m_inFrame) {
        placeOne(block);
    } else if (block.items.empty() && block.height <= tolerance) {
        // Prints nothing: it neither takes a place nor holds one.
        if (block.placedFlag)
            *block.placedFlag = true;
    } else if (isType(block, {BandType::GroupFooter, BandType::Summary, BandType::ColumnFooter}) ||
               (block.items.empty() && m_hasPending)) {
        // A footer keeps with the row or footer before it, and so does the
        // blank space that ends a row.
        if (m_hasPending) {
            m_headings.push_back(m_pending);
            m_headingsHeight += m_pending.height;
        }
        m_pending = block;
        m_hasPending = true;
    } else if (block.keepWithNext) {
        placePending();
        m_headings.push_back(block);
        m_headingsHeight += block.height;
    } else {
        // A row waits for what follows it: a footer takes it along.
        placePending();
        m_pending = block;
        m_hasPending = true;
    }
}

void PageFlow::placePending()
{
    if (!m_hasPending)
        return;
    m_hasPending = false;
    placeHeadings(&m_pending);
    placeOne(m_pending);
    m_endedListEntries = nullptr;
}

void PageFlow::placeWaiting()
{
    if (m_hasPending)
        placePending();
    else
        placeHeadings(nullptr);
    m_endedListEntries = nullptr;
}

void PageFlow::placeHeadings(const Block* next)
{
    if (m_headings.empty())
        return;
    std::vector<Block> headings;
    headings.swap(m_headings);
    const double height = m_headingsHeight + (next ? next->height : 0);
    m_headingsHeight = 0;
    // Headings and the block they keep with move to a new page together
    // when they do not fit here (and fit on a page).
    if (next && m_hasBody && m_cursor + height > m_bodyBottom + tolerance &&
        height <= m_bodyBottom - m_bodyTop + tolerance)
        newPage(headings.front().band, false);
    for (const Block& heading : headings)
        placeOne(heading);
}

void PageFlow::placeOne(const Block& block)
{
    if (!m_inFrame && m_hasBody && m_cursor + block.height > m_bodyBottom + tolerance)
        newPage(block.band, false);
    put(block);
    m_cursor += block.height;
    if (!m_inFrame)
        m_hasBody = true;
}

void PageFlow::put(const Block& block)
{
    const bool bandSeen =
        block.band && std::find(m_bandsOnPage.begin(), m_bandsOnPage.end(), block.band) != m_bandsOnPage.end();
    for (const PendingItem& item : block.items) {
        if (item.repeatOnly && bandSeen)
            continue;
        const QRectF rect = item.rect.translated(0, m_cursor);
        if (item.kind == DrawKind::Text) {
            if (item.shared)
                m_builder->addSharedText(rect, item.font, item.flags, item.data);
            else
                m_builder->addText(rect, item.font, item.flags, item.text);
        } else {
            m_builder->addShape(item.kind, rect, item.font, item.data, item.flags);
        }
    }
    if (block.band && !bandSeen && !m_inFrame)
        m_bandsOnPage.push_back(block.band);
    if (block.placedFlag)
        *block.placedFlag = true;
}

} // namespace reportengine::detail
