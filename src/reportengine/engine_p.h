#pragma once
// The engine's inner parts: blocks (bands laid out, not yet on a page), the
// page flow that places blocks and breaks pages, and one run of a report
// over its pipeline (the main report, or a sub-report inside a detail band).

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QHash>
#include <QVariant>

#include "reportengine/datapipeline.h"
#include "reportengine/document.h"
#include "reportengine/report.h"
#include "reportengine/textmeasure.h"

namespace reportengine::detail {

struct PendingItem {
    DrawKind kind = DrawKind::Text;
    quint8 flags = 0;
    bool shared = false;
    // Printed only when its band is the first of its kind on the page (a
    // repeated value that a new page prints again).
    bool repeatOnly = false;
    quint16 font = 0; // font index, or pen width for lines and rectangles
    quint32 data = 0;
    QRectF rect; // mm; y relative to the block's top
    QString text;
};

// A band (or a part of one) laid out and measured, waiting for its place.
struct Block {
    double height = 0;
    const Band* band = nullptr;
    bool* placedFlag = nullptr; // set to true when the block reaches a page
    // A heading (group header, title, column heading, a row above its label
    // list) goes to the page of the block that follows it.
    bool keepWithNext = false;
    std::vector<PendingItem> items;

    void reset(const Band* owner)
    {
        height = 0;
        band = owner;
        placedFlag = nullptr;
        keepWithNext = false;
        items.clear();
    }
};

class ReportRun;

class PageFlow {
public:
    PageFlow(Document& document, const Report& main);

    Document& document() { return m_document; }
    TextMeasure& measure() { return m_measure; }

    void pushRun(ReportRun* run) { m_runs.push_back(run); }
    void popRun() { m_runs.pop_back(); }
    // Called as run's list ends: when its last entries still wait for
    // their place (a footer that follows may take them to a new page),
    // keeps the list's heading to print above them there.
    void endList(ReportRun& run);

    // Opens the first page.
    void start();
    // Puts block below the previous one, on a new page when it does not fit.
    void place(const Block& block);
    // Ends the current page and opens the next; trigger is the band that did
    // not fit (or null), restartNumbering starts counting pages from 1.
    void breakPage(const Band* trigger, bool restartNumbering);
    // Ends the last page.
    void finish();
    // Places every block still waiting (the last rows and footers of the
    // groups that have just closed, before the next group changes what a
    // new page repeats).
    void placeWaiting();
    // Adds the page `draw` draws after the last, when it draws one.
    void addClosingPage(const ClosingPage& draw);
    bool pageHasBody() const { return m_hasBody; }
    // Moves the place of the next frame block (page footers).
    void setCursor(double top) { m_cursor = top; }
    double columnFooterTop() const { return m_bodyBottom; }
    double footerTop() const { return m_bodyBottom + m_columnFooterHeight; }

    // Blocks placed between beginKeep and endKeep go to a new page together
    // when they do not fit on the current one (and fit on a page).
    void beginKeep() { ++m_keepDepth; }
    void endKeep();

    void setPageFinished(std::function<void(int)> callback) { m_pageFinished = std::move(callback); }

private:
    void startPage(const Band* trigger, bool restartNumbering);
    void finishPage();
    void newPage(const Band* trigger, bool restartNumbering);
    void placeNow(const Block& block);
    // Places the waiting headings, on a new page with next when they do not fit together.
    void placeHeadings(const Block* next);
    // Places the waiting row or footer with the headings before it.
    void placePending();
    void placeOne(const Block& block);
    void put(const Block& block);
    void flushKept(bool moveWhole);

    Document& m_document;
    TextMeasure m_measure;
    PageSetup m_page;
    double m_footerHeight = 0;
    double m_columnFooterHeight = 0;
    std::vector<ReportRun*> m_runs;
    std::optional<PageBuilder> m_builder;
    // Items and text bytes of the last finished page: the room a new page reserves.
    size_t m_lastItems = 0;
    qsizetype m_lastText = 0;
    int m_number = 0;
    double m_cursor = 0;
    double m_bodyTop = 0;
    double m_bodyBottom = 0;
    bool m_hasBody = false;
    bool m_inFrame = false;
    std::vector<const Band*> m_bandsOnPage;
    int m_keepDepth = 0;
    bool m_keepBroken = false;
    std::vector<Block> m_kept;
    double m_keptHeight = 0;
    // Headings waiting for the block they keep with.
    std::vector<Block> m_headings;
    double m_headingsHeight = 0;
    // The last row (or footer) placed, waiting: a footer that follows joins
    // the headings with it, so that a footer never opens a page alone.
    Block m_pending;
    bool m_hasPending = false;
    // The heading of a list that has ended while its last entries wait, and
    // the band of those entries.
    Block m_endedListHeading;
    const Band* m_endedListEntries = nullptr;
    std::function<void(int)> m_pageFinished;
};

using Row = std::vector<QVariant>;

// The rows of a report that names no pipeline: one row without fields, so
// that its bands print once.
class SingleRowPipeline : public DataPipeline {
public:
    void first() override { m_eof = false; }
    void next() override { m_eof = true; }
    bool eof() const override { return m_eof; }
    int fieldIndex(const QString&) const override { return -1; }
    QVariant value(int) const override { return QVariant(); }
    QMetaType::Type fieldType(int) const override { return QMetaType::UnknownType; }

private:
    bool m_eof = false;
};

class ReportRun {
public:
    ReportRun(PageFlow& flow, Report& report, double left, const QDateTime& printTime, const bool& cancelled);

    // Opens the pipeline on its first row; true when there is a row.
    bool begin();
    // Prints what comes before the rows: the title and the column heading.
    void printOpening();
    bool atEnd() const { return !m_hasRow; }
    // Prints the current row (group breaks, detail) and moves to the next.
    void processRow();
    // Prints what follows the rows: open group footers and the summary.
    void end();
    // Opening, every row and end of a run whose begin found rows (a
    // sub-report inside a band).
    void runBegun();
    int rowsDone() const { return m_rowsDone; }

    // The page header of the main report.
    void printPageHeader();
    // The main report's column footer at columnFooterTop and page footer at footerTop.
    void printPageFooter();
    // Column heading and open group headers at the top of a continued page
    // (none when trigger is the run's own title or column heading, about to
    // print anyway).
    void printContinuation(const Band* trigger);
    // Whether band is one of this run's report (not of a sub-report).
    bool ownsBand(const Band* band) const;
    const Band* detailBand() const { return m_report.band(BandType::Detail); }
    // Lays the column heading out as printContinuation reprints it; false
    // when the report has none or has not printed it.
    bool layoutColumnHeading(Block& block);

private:
    struct ComponentState {
        int slot = -1;
        int accumulator = -1;
        bool hasLast = false;
        QString last;
        FontStyle font;
        quint16 fontIndex = 0;
        bool fontKnown = false;
    };
    struct Accumulator {
        const Component* component = nullptr;
        int slot = -1;
        int resetGroup = -1;
        double sum = 0;
        qint64 count = 0;
    };
    struct GroupState {
        Group* group = nullptr;
        int slot = -1;
        const Component* breakComponent = nullptr;
        QVariant key;
        bool open = false;
        bool headerPlaced = false;
        // A closed group whose footer waits for its place still repeats
        // its header above the rows that go with the footer.
        bool footerPlaced = true;
    };
    // A pool of blocks, one per nesting level, so that a page break inside a
    // placement (page header, reprinted group headers) never reuses the
    // block being placed.
    class BlockLease {
    public:
        explicit BlockLease(ReportRun& run);
        ~BlockLease();
        Block& operator*() { return *m_block; }
        Block* operator->() { return m_block; }
    private:
        ReportRun& m_run;
        Block* m_block;
    };

    void resolveFields();
    int slotFor(const QString& field);
    void readRow(Row& row);
    const Row& row() const { return m_rows[m_cur]; }
    QVariant rowValue(const Row& row, const QString& field) const;
    QVariant groupKey(const GroupState& group, const Row& row) const;
    int breakLevel(const Row& next) const;
    void openGroups(int level);
    void closeGroups(int level);
    void accumulate();
    void printDetail();
    void flushColumns();

    // Band layout (bandlayout.cpp).
    bool fireBeforePrint(Band& band, const Row& row);
    void printBand(Band& band, const Row& row, bool* placedFlag = nullptr);
    // Lays out a band without sub-reports whose handler has run.
    void layoutBand(Band& band, const Row& row, Block& block);
    void printBandWithSubReports(Band& band, const Row& row, bool* placedFlag);
    // Lays components out below segmentTop (band coordinates) into block;
    // the block is floor mm high plus what stretching memos pushed, or as
    // high as its content when growToContent.
    void layoutSegment(const std::vector<const Component*>& components, double segmentTop,
                       double floor, bool growToContent, double left, const Row& row, Block& block);
    double layoutComponent(const Component& c, double left, double top, const Row& row, Block& block);
    QString valueText(const Component& c, const Row& row) const;
    // text as it fits the width of c's box: whole, in a smaller font where
    // c shrinks to fit, else cut with an ellipsis; font receives the font index.
    QString fitText(const Component& c, const QString& text, quint16& font);
    quint16 fontIndex(const Component& c);
    ComponentState& state(const Component& c);

    PageFlow& m_flow;
    Report& m_report;
    DataPipeline* m_pipe = nullptr;
    std::unique_ptr<SingleRowPipeline> m_ownPipe;
    double m_left;
    QDateTime m_printTime;
    const bool& m_cancelled;
    QStringList m_fieldNames;
    std::vector<int> m_pipeIndex;
    Row m_rows[2];
    int m_cur = 0;
    bool m_hasRow = false;
    bool m_firstRow = true;
    int m_rowsDone = 0;
    bool m_columnHeaderShown = false;
    std::vector<GroupState> m_groups;
    std::vector<Accumulator> m_accumulators;
    QHash<const Component*, ComponentState> m_states;
    std::vector<std::unique_ptr<Block>> m_pool;
    size_t m_poolDepth = 0;
    Block m_line;
    int m_column = 0;
};

} // namespace reportengine::detail
