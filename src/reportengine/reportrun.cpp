// One run of a report over its pipeline: rows, group breaks, running totals,
// columns. The main report is run row by row by the engine; a sub-report is
// run whole while its band prints.

#include "reportengine/datapipeline.h"
#include "reportengine/engine_p.h"
#include "reportengine/error.h"

namespace reportengine::detail {

namespace {

template <typename Visit>
void forEachBand(Report& report, Visit visit)
{
    // Page bands are visited in this fixed order when present, then each group's header and
    // footer, outermost group first.
    for (BandType type : {BandType::Title, BandType::Header, BandType::ColumnHeader, BandType::Detail,
                          BandType::ColumnFooter, BandType::Footer, BandType::Summary}) {
        if (Band* band = report.band(type))
            visit(*band);
    }
    for (const auto& group : report.groups()) {
        visit(group->header());
        visit(group->footer());
    }
}

} // namespace

ReportRun::BlockLease::BlockLease(ReportRun& run) : m_run(run)
{
    // Blocks are leased as a stack: one is allocated only when the depth reaches the pool size, so
    // nested leases get distinct blocks and later leases at the same depth reuse them.
    if (run.m_poolDepth == run.m_pool.size())
        run.m_pool.push_back(std::make_unique<Block>());
    m_block = run.m_pool[run.m_poolDepth++].get();
}

ReportRun::BlockLease::~BlockLease()
{
    --m_run.m_poolDepth;
}

ReportRun::ReportRun(PageFlow& flow, Report& report, double left, const QDateTime& printTime, const bool& cancelled)
    : m_flow(flow), m_report(report), m_left(left), m_printTime(printTime), m_cancelled(cancelled)
{
}

bool ReportRun::begin()
{
    // With no pipeline name the report prints a single row from its own pipeline; a named pipeline
    // must already be bound.
    if (m_report.pipelineName().isEmpty()) {
        m_ownPipe = std::make_unique<SingleRowPipeline>();
        m_pipe = m_ownPipe.get();
    } else {
        m_pipe = m_report.pipeline();
        if (!m_pipe)
            throw Error(QStringLiteral("layout %1: no pipeline is bound to \"%2\" (report \"%3\")")
                            .arg(m_report.sourceFile(), m_report.pipelineName(), m_report.name()));
    }
    // Fields are resolved before the first row is read, because resolveFields sizes each row
    // buffer to the slots it gathers.
    resolveFields();
    m_pipe->first();
    m_hasRow = !m_pipe->eof();
    m_firstRow = true;
    m_rowsDone = 0;
    m_column = 0;
    m_line.reset(m_report.band(BandType::Detail));
    m_columnHeaderShown = false;
    if (m_hasRow)
        readRow(m_rows[m_cur]);
    return m_hasRow;
}

int ReportRun::slotFor(const QString& field)
{
    // Each field gets one slot, in the order it is first asked for, and m_pipeIndex maps the slot
    // to the pipeline's column, so a field used by several components is read once per row.
    qsizetype slot = m_fieldNames.indexOf(field);
    if (slot >= 0)
        return static_cast<int>(slot);
    const int index = m_pipe->fieldIndex(field);
    if (index < 0)
        throw Error(QStringLiteral("layout %1: pipeline \"%2\" has no field \"%3\"")
                        .arg(m_report.sourceFile(), m_report.pipelineName(), field));
    m_fieldNames.append(field);
    m_pipeIndex.push_back(index);
    return static_cast<int>(m_fieldNames.size() - 1);
}

void ReportRun::resolveFields()
{
    m_fieldNames.clear();
    m_pipeIndex.clear();
    m_states.clear();
    m_accumulators.clear();
    m_groups.clear();
    const auto groupIndex = [this](const QString& name) {
        const auto& groups = m_report.groups();
        for (size_t i = 0; i < groups.size(); ++i) {
            if (groups[i]->name() == name)
                return static_cast<int>(i);
        }
        return -1;
    };
    forEachBand(m_report, [&](Band& band) {
        if (band.hasSubReports() && band.type() == BandType::Detail && m_report.columnCount() > 1)
            throw Error(QStringLiteral("layout %1: report \"%2\" prints its detail in columns and cannot hold a sub-report there")
                            .arg(m_report.sourceFile(), m_report.name()));
        for (const auto& c : band.components()) {
            ComponentState& s = m_states[c.get()];
            // DBText and DBMemo always read a field; DBCalc and Image read one only when a field
            // is named.
            const bool usesField = c->kind() == ComponentKind::DBText || c->kind() == ComponentKind::DBMemo ||
                                   ((c->kind() == ComponentKind::DBCalc || c->kind() == ComponentKind::Image) &&
                                    !c->field().isEmpty());
            if (usesField)
                s.slot = slotFor(c->field());
            if (c->kind() == ComponentKind::DBCalc) {
                s.accumulator = static_cast<int>(m_accumulators.size());
                // An unknown reset group gives -1, which openGroups never matches, so that total
                // is never reset.
                m_accumulators.push_back({c.get(), s.slot, groupIndex(c->resetGroup()), 0, 0});
            }
        }
    });
    for (const auto& group : m_report.groups()) {
        GroupState g;
        g.group = group.get();
        if (!group->breakField().isEmpty()) {
            g.slot = slotFor(group->breakField());
        } else {
            // The break key comes from valueText on this run's rows, so the component must sit on
            // one of this report's bands.
            g.breakComponent = &m_report.component(group->breakComponent());
            if (!m_states.contains(g.breakComponent))
                throw Error(QStringLiteral("layout %1: group \"%2\" breaks on component \"%3\" of another report")
                                .arg(m_report.sourceFile(), group->name(), group->breakComponent()));
        }
        m_groups.push_back(g);
    }
    for (Row& row : m_rows)
        row.assign(m_fieldNames.size(), QVariant());
}

void ReportRun::readRow(Row& row)
{
    for (size_t i = 0; i < m_pipeIndex.size(); ++i)
        row[i] = m_pipe->value(m_pipeIndex[i]);
}

QVariant ReportRun::rowValue(const Row& row, const QString& field) const
{
    const qsizetype slot = m_fieldNames.indexOf(field);
    if (slot >= 0)
        return row[slot];
    return m_pipe->fieldValue(field);
}

QVariant ReportRun::groupKey(const GroupState& group, const Row& row) const
{
    if (group.breakComponent)
        return valueText(*group.breakComponent, row);
    return row[group.slot];
}

int ReportRun::breakLevel(const Row& next) const
{
    // Returns the outermost group whose key changes; that group and all inner ones close. With
    // groups Country and City, a new city in the same country gives 1, a new country gives 0, and
    // no change gives the group count.
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (groupKey(m_groups[i], next) != m_groups[i].key)
            return static_cast<int>(i);
    }
    return static_cast<int>(m_groups.size());
}

void ReportRun::printOpening()
{
    if (Band* title = m_report.band(BandType::Title))
        printBand(*title, row());
    if (Band* heading = m_report.band(BandType::ColumnHeader))
        printBand(*heading, row());
    m_columnHeaderShown = true;
}

void ReportRun::processRow()
{
    int level = 0;
    // begin already read the first row into m_rows[m_cur], so it only opens every group; later
    // rows go into the other buffer so the closing footers still print with the previous row.
    if (m_firstRow) {
        m_firstRow = false;
    } else {
        Row& next = m_rows[1 - m_cur];
        readRow(next);
        level = breakLevel(next);
        if (level < static_cast<int>(m_groups.size())) {
            flushColumns();
            closeGroups(level);
            m_flow.placeWaiting();
        }
        // The buffers are swapped only after the footers have printed.
        m_cur = 1 - m_cur;
    }
    openGroups(level);
    accumulate();
    printDetail();
    ++m_rowsDone;
    m_pipe->next();
    m_hasRow = !m_pipe->eof();
}

void ReportRun::openGroups(int level)
{
    for (size_t i = static_cast<size_t>(level); i < m_groups.size(); ++i) {
        GroupState& g = m_groups[i];
        Group& group = *g.group;
        flushColumns();
        // Never before the first row, so no empty first page appears; a page-number reset forces
        // the break even when newPage is off.
        if ((group.newPage() || group.resetPageNumber()) && m_rowsDone > 0)
            m_flow.breakPage(nullptr, group.resetPageNumber());
        if (group.keepTogether())
            m_flow.beginKeep();
        for (Accumulator& a : m_accumulators) {
            if (a.resetGroup == static_cast<int>(i)) {
                a.sum = 0;
                a.count = 0;
            }
        }
        for (auto it = m_states.begin(); it != m_states.end(); ++it) {
            if (it.key()->reprintGroup() == group.name())
                it->hasLast = false;
        }
        g.key = groupKey(g, row());
        g.open = true;
        g.headerPlaced = false;
        printBand(group.header(), row(), &g.headerPlaced);
    }
}

void ReportRun::closeGroups(int level)
{
    // Innermost first, so each footer ends its own keep-together before the outer group's.
    for (int i = static_cast<int>(m_groups.size()) - 1; i >= level; --i) {
        GroupState& g = m_groups[i];
        g.footerPlaced = false;
        printBand(g.group->footer(), row(), &g.footerPlaced);
        g.open = false;
        if (g.group->keepTogether())
            m_flow.endKeep();
    }
}

void ReportRun::accumulate()
{
    const Row& current = row();
    for (Accumulator& a : m_accumulators) {
        // count rises on every row, even with no field or a null value; only non-null values add
        // to sum.
        ++a.count;
        if (a.slot >= 0) {
            const QVariant& v = current[a.slot];
            if (!v.isNull())
                a.sum += v.toDouble();
        }
    }
}

void ReportRun::printDetail()
{
    Band* detail = m_report.band(BandType::Detail);
    if (!detail)
        return;
    // With several columns, each row lays out one cell, and the cells gather in m_line until the
    // line is full.
    if (m_report.columnCount() <= 1) {
        printBand(*detail, row());
        return;
    }
    // The handler fires here rather than in printBand, and a false result skips the cell without
    // using up a column.
    if (!fireBeforePrint(*detail, row()))
        return;
    BlockLease cell(*this);
    cell->reset(detail);
    // With columnLeft 10 and width 60, column index 2 starts at m_left + 130.
    const double left = m_left + m_report.columnLeft() + m_column * m_report.columnWidth();
    std::vector<const Component*> all;
    for (const auto& c : detail->components())
        all.push_back(c.get());
    layoutSegment(all, 0, detail->height(), detail->stretches(), left, row(), *cell);
    for (PendingItem& item : cell->items)
        m_line.items.push_back(std::move(item));
    m_line.height = std::max(m_line.height, cell->height);
    if (++m_column == m_report.columnCount())
        flushColumns();
}

void ReportRun::flushColumns()
{
    // An empty line places nothing; a partly filled line is still placed, as when a group closes
    // mid-line.
    if (m_column == 0)
        return;
    m_flow.place(m_line);
    m_line.reset(m_report.band(BandType::Detail));
    m_column = 0;
}

void ReportRun::end()
{
    flushColumns();
    closeGroups(0);
    // Only a sub-report prints its column footer at the end of its list; the main report prints
    // its column footer with each page footer.
    if (Band* footing = m_report.band(BandType::ColumnFooter); footing && m_report.parent())
        printBand(*footing, row());
    if (Band* summary = m_report.band(BandType::Summary))
        printBand(*summary, row());
}

void ReportRun::runBegun()
{
    // The run stays on the flow's stack while it prints, so page breaks can reprint its headings,
    // and it is popped on every exit, exceptions included.
    m_flow.pushRun(this);
    try {
        printOpening();
        while (m_hasRow && !m_cancelled)
            processRow();
        if (!m_cancelled) {
            end();
            m_flow.endList(*this);
        }
    } catch (...) {
        m_flow.popRun();
        throw;
    }
    m_flow.popRun();
}

void ReportRun::printPageHeader()
{
    if (Band* header = m_report.band(BandType::Header))
        printBand(*header, row());
}

void ReportRun::printPageFooter()
{
    if (Band* footing = m_report.band(BandType::ColumnFooter)) {
        // Page footers go at fixed positions above the page bottom, not at the flow's cursor.
        m_flow.setCursor(m_flow.columnFooterTop());
        printBand(*footing, row());
    }
    if (Band* footer = m_report.band(BandType::Footer)) {
        m_flow.setCursor(m_flow.footerTop());
        printBand(*footer, row());
    }
}

void ReportRun::printContinuation(const Band* trigger)
{
    // Nothing reprints before the opening has printed, or when the title or the column header
    // itself triggered the break.
    if (!m_columnHeaderShown || trigger == m_report.band(BandType::Title) ||
        trigger == m_report.band(BandType::ColumnHeader))
        return;
    if (Band* heading = m_report.band(BandType::ColumnHeader))
        printBand(*heading, row());
    for (GroupState& g : m_groups) {
        const Group& group = *g.group;
        // A header reprints only if it was placed, only while its group is open or its footer is
        // not yet placed, and only when the group asks for it; above the group's own footer,
        // reprintHeaderAboveFooter must also hold.
        if ((!g.open && g.footerPlaced) || !g.headerPlaced || !group.reprintHeader())
            continue;
        if (trigger == &group.footer() && !group.reprintHeaderAboveFooter())
            continue;
        printBand(g.group->header(), row());
    }
}

bool ReportRun::ownsBand(const Band* band) const
{
    bool owned = false;
    forEachBand(m_report, [&](const Band& own) { owned = owned || &own == band; });
    return owned;
}

bool ReportRun::layoutColumnHeading(Block& block)
{
    Band* heading = m_report.band(BandType::ColumnHeader);
    // Fails without laying out anything when the heading was never shown, is absent, holds a
    // sub-report, or its handler declines.
    if (!m_columnHeaderShown || !heading || heading->hasSubReports() || !fireBeforePrint(*heading, row()))
        return false;
    layoutBand(*heading, row(), block);
    return true;
}

} // namespace reportengine::detail
