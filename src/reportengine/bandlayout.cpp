// Laying a band out: its handler first, then each visible component turned
// into pending draw items; stretching memos push what lies below them, and a
// sub-report splits the band into the part above it, its own rows, and the
// part below it.

#include <algorithm>
#include <cmath>

#include "reportengine/engine_p.h"

namespace reportengine::detail {

namespace {

// Slack in mm for position comparisons, so that rounding in the geometry does not decide whether a
// component lies below a push, a sub-report or the floor.
constexpr double tolerance = 1e-6;
// A text that shrinks to fit its box prints no smaller than this, in
// points, and in steps of shrinkStep; below it the text is cut instead.
constexpr double smallestShrunkSize = 5.0;
constexpr double shrinkStep = 0.25;

// Only memos, data memos and sub-reports set to stretch can grow. If a band holds one, layoutBand
// lays its components out top-first, so each growth is known before what lies below it is placed.
bool stretchesDown(const Component& c)
{
    return c.stretches() &&
           (c.kind() == ComponentKind::Memo || c.kind() == ComponentKind::DBMemo || c.kind() == ComponentKind::SubReport);
}

// The stable sort keeps the band's own order among components that share a top edge.
std::vector<const Component*> byTop(const Band& band)
{
    std::vector<const Component*> sorted;
    sorted.reserve(band.components().size());
    for (const auto& c : band.components())
        sorted.push_back(c.get());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Component* a, const Component* b) { return a->geometry().top() < b->geometry().top(); });
    return sorted;
}

// Pen width in hundredths of a mm, rounded and clamped to the quint16 range. The default 0.26 mm
// gives 26, and a zero width still gives 1.
quint16 penOf(const Component& c)
{
    return static_cast<quint16>(std::clamp(c.penWidth() * 100.0 + 0.5, 1.0, 65535.0));
}

} // namespace

// Per-component layout state, created with defaults on first access.
ReportRun::ComponentState& ReportRun::state(const Component& c)
{
    return m_states[&c];
}

// Caches the document's font index per component. It asks the document again only when the
// component's font differs from the cached one, as after a handler changed it.
quint16 ReportRun::fontIndex(const Component& c)
{
    ComponentState& s = state(c);
    if (!s.fontKnown || !(s.font == c.font())) {
        s.font = c.font();
        s.fontIndex = m_flow.document().fontIndex(c.font());
        s.fontKnown = true;
    }
    return s.fontIndex;
}

// Returns the text unchanged when it fits the box width. A shrinking component first guesses a
// size from the width ratio, rounded down to a multiple of shrinkStep, then steps down until the
// text fits: 10 pt text measuring 50 mm in a 40 mm box starts at 8 pt. On success, font is set to
// the smaller font's index. Below smallestShrunkSize, the text is elided in the component's own
// font instead.
QString ReportRun::fitText(const Component& c, const QString& text, quint16& font)
{
    font = fontIndex(c);
    TextMeasure& measure = m_flow.measure();
    const double width = c.geometry().width();
    if (measure.fits(c.font(), text, width))
        return text;
    if (c.shrinksToFit()) {
        FontStyle smaller = c.font();
        smaller.size = std::floor(smaller.size * width / measure.width(smaller, text) / shrinkStep) * shrinkStep;
        while (smaller.size >= smallestShrunkSize && !measure.fits(smaller, text, width))
            smaller.size -= shrinkStep;
        if (smaller.size >= smallestShrunkSize) {
            font = m_flow.document().fontIndex(smaller);
            return text;
        }
    }
    return measure.elided(c.font(), text, width);
}

// The handler runs before visibility is read, so it can hide or show the band. Its event reads
// fields of the current row through rowValue.
bool ReportRun::fireBeforePrint(Band& band, const Row& row)
{
    if (const BeforePrintHandler* handler = m_report.beforePrint(band)) {
        BandEvent event(m_report.root(), band, [this, &row](const QString& field) { return rowValue(row, field); });
        (*handler)(event);
    }
    return band.isVisible();
}

// Bands holding a sub-report take the splitting path. Any other band becomes one block, carrying
// placedFlag, which is handed to the flow.
void ReportRun::printBand(Band& band, const Row& row, bool* placedFlag)
{
    if (!fireBeforePrint(band, row))
        return;
    if (band.hasSubReports()) {
        printBandWithSubReports(band, row, placedFlag);
        return;
    }
    BlockLease block(*this);
    layoutBand(band, row, *block);
    block->placedFlag = placedFlag;
    m_flow.place(*block);
}

// Group headers, titles and column headers are marked keepWithNext. With a stretching component,
// components go top-first so pushes reach everything below them; otherwise the band's own order is
// kept, since nothing can push.
void ReportRun::layoutBand(Band& band, const Row& row, Block& block)
{
    block.reset(&band);
    block.keepWithNext = band.type() == BandType::GroupHeader || band.type() == BandType::Title ||
                         band.type() == BandType::ColumnHeader;
    const bool ordered = std::any_of(band.components().begin(), band.components().end(),
                                     [](const auto& c) { return stretchesDown(*c); });
    if (ordered) {
        layoutSegment(byTop(band), 0, band.height(), band.stretches(), m_left, row, block);
    } else {
        std::vector<const Component*> all;
        all.reserve(band.components().size());
        for (const auto& c : band.components())
            all.push_back(c.get());
        layoutSegment(all, 0, band.height(), band.stretches(), m_left, row, block);
    }
}

// Splits the band at each sub-report, working top-first. Each block takes the components not yet
// taken whose top is above the sub-report's bottom, including those beside it. Its fixed height
// runs from the previous cut to the sub-report's top; the child's rows follow, and the next cut
// starts at the sub-report's bottom. Example: a 30 mm band with a sub-report from 10 to 15 mm
// gives a 10 mm block, then the rows, then a 15 mm block that may stretch.
void ReportRun::printBandWithSubReports(Band& band, const Row& row, bool* placedFlag)
{
    const std::vector<const Component*> sorted = byTop(band);
    std::vector<bool> taken(sorted.size(), false);
    double segmentTop = 0;
    for (size_t s = 0; s < sorted.size(); ++s) {
        const Component& sub = *sorted[s];
        if (sub.kind() != ComponentKind::SubReport)
            continue;
        // The part above the sub-report, with what lies beside it.
        std::vector<const Component*> part;
        for (size_t i = 0; i < sorted.size(); ++i) {
            if (!taken[i] && sorted[i]->kind() != ComponentKind::SubReport &&
                sorted[i]->geometry().top() < sub.geometry().bottom() - tolerance) {
                part.push_back(sorted[i]);
                taken[i] = true;
            }
        }
        // The child shares this run's flow, print time and cancel flag, with its left edge offset
        // by the sub-report's left.
        ReportRun child(m_flow, *sub.subReport(), m_left + sub.geometry().left(), m_printTime, m_cancelled);
        // The child's rows run only when the sub-report is visible and begin returns true.
        const bool listed = sub.isVisible() && child.begin();
        {
            BlockLease block(*this);
            block->reset(&band);
            block->placedFlag = placedFlag;
            // A row stays with the first line of its label list, when it has one.
            block->keepWithNext = listed;
            layoutSegment(part, segmentTop, std::max(0.0, sub.geometry().top() - segmentTop), false, m_left, row,
                          *block);
            m_flow.place(*block);
        }
        // Runs after the block above has been placed, so the child's rows come after that block.
        if (listed)
            child.runBegun();
        segmentTop = sub.geometry().bottom();
    }
    std::vector<const Component*> rest;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (!taken[i] && sorted[i]->kind() != ComponentKind::SubReport)
            rest.push_back(sorted[i]);
    }
    BlockLease block(*this);
    block->reset(&band);
    layoutSegment(rest, segmentTop, std::max(0.0, band.height() - segmentTop), band.stretches(), m_left, row,
                  *block);
    m_flow.place(*block);
}

// A component that was shifted or grew leaves a push: its design bottom relative to the segment,
// and the total shift below it. A later component whose top is at or below a push's bottom moves
// down by the largest such amount. The block height is the floor plus the largest push that ends
// above the floor. Example: a memo at 5 mm, 10 mm tall, growing to 16 mm pushes {15, 6}; a text at
// 20 mm moves to 26 mm, and a 25 mm floor becomes 31 mm.
void ReportRun::layoutSegment(const std::vector<const Component*>& components, double segmentTop,
                              double floor, bool growToContent, double left, const Row& row, Block& block)
{
    struct Push {
        double bottom;
        double amount;
    };
    std::vector<Push> pushes;
    double contentBottom = 0;
    for (const Component* c : components) {
        if (!c->isVisible())
            continue;
        const double top = c->geometry().top() - segmentTop;
        double shift = 0;
        for (const Push& p : pushes) {
            if (p.bottom <= top + tolerance)
                shift = std::max(shift, p.amount);
        }
        const double height = layoutComponent(*c, left, top + shift, row, block);
        const double growth = height - c->geometry().height();
        // A shifted component pushes even if it did not grow, so a shift carries on to whatever
        // lies below it.
        if (shift > 0 || growth > tolerance)
            pushes.push_back({top + c->geometry().height(), shift + std::max(0.0, growth)});
        contentBottom = std::max(contentBottom, top + shift + height);
    }
    double floorShift = 0;
    for (const Push& p : pushes) {
        if (p.bottom <= floor + tolerance)
            floorShift = std::max(floorShift, p.amount);
    }
    block.height = floor + floorShift;
    // A stretching segment also grows to cover its lowest content.
    if (growToContent)
        block.height = std::max(block.height, contentBottom);
}

// Data texts and memos format the row value at the slot held in their state; the result is empty
// when there is no state or the slot is negative. Calcs format their accumulator's count or sum.
// Page numbers and page counts yield "%1" and "%2", and print dates fall back to the module's date
// and time formats when no pattern is set.
QString ReportRun::valueText(const Component& c, const Row& row) const
{
    switch (c.kind()) {
    case ComponentKind::DBText:
    case ComponentKind::DBMemo: {
        const auto it = m_states.constFind(&c);
        if (it == m_states.constEnd() || it->slot < 0)
            return QString();
        return c.displayFormat().apply(row[it->slot], c.blankWhenZero());
    }
    case ComponentKind::DBCalc: {
        const auto it = m_states.constFind(&c);
        const Accumulator& a = m_accumulators.at(it->accumulator);
        const QVariant value = c.calcFunction() == CalcFunction::Count ? QVariant(a.count) : QVariant(a.sum);
        return c.displayFormat().apply(value, c.blankWhenZero());
    }
    case ComponentKind::SystemVariable: {
        static const QString dateTime = QStringLiteral("dd/mm/yyyy hh:nn:ss");
        const QString& pattern = c.displayFormat().pattern();
        switch (c.systemVariable()) {
        case SystemVariableKind::PrintDate:
            return formatDateTime(pattern.isEmpty() ? moduleFormatSettings().shortDateFormat : pattern, m_printTime);
        case SystemVariableKind::PrintTime:
            return formatDateTime(pattern.isEmpty() ? moduleFormatSettings().longTimeFormat : pattern, m_printTime);
        case SystemVariableKind::PrintDateTime:
            return formatDateTime(pattern.isEmpty() ? dateTime : pattern, m_printTime);
        case SystemVariableKind::PageNumber:
            return QStringLiteral("%1");
        case SystemVariableKind::PageCount:
            return QStringLiteral("%2");
        case SystemVariableKind::PageDescription:
            return c.text();
        }
        return QString();
    }
    default:
        return c.text();
    }
}

// Turns a component into pending draw items at the given top. It returns the height the component
// takes: the design height, except for a stretching memo.
double ReportRun::layoutComponent(const Component& c, double left, double top, const Row& row, Block& block)
{
    const QRectF& g = c.geometry();
    const QRectF rect(left + g.left(), top, g.width(), g.height());
    const auto align = static_cast<quint8>(c.alignment());
    switch (c.kind()) {
    case ComponentKind::Label:
    case ComponentKind::SystemVariable: {
        const QString text = valueText(c, row);
        if (text.isEmpty())
            break;
        PendingItem item;
        item.rect = rect;
        item.flags = align;
        item.shared = true;
        // Page numbers are known only when the document is complete: a
        // page description is not fitted.
        if (c.kind() == ComponentKind::SystemVariable && c.systemVariable() >= SystemVariableKind::PageNumber) {
            item.flags |= DrawItem::PageTemplate;
            item.font = fontIndex(c);
            item.data = m_flow.document().sharedText(text);
        } else {
            item.data = m_flow.document().sharedText(fitText(c, text, item.font));
        }
        block.items.push_back(std::move(item));
        break;
    }
    case ComponentKind::DBText:
    case ComponentKind::DBCalc: {
        QString text = valueText(c, row);
        bool repeatOnly = false;
        // The last text is remembered even when it is empty. A repeated text is dropped unless the
        // component reprints on a new page; in that case it stays as a repeatOnly item.
        if (c.suppressRepeated()) {
            ComponentState& s = state(c);
            if (s.hasLast && s.last == text) {
                if (!c.reprintOnNewPage())
                    break;
                repeatOnly = true;
            }
            s.hasLast = true;
            s.last = text;
        }
        if (text.isEmpty())
            break;
        PendingItem item;
        item.rect = rect;
        item.flags = align;
        item.repeatOnly = repeatOnly;
        item.text = fitText(c, text, item.font);
        block.items.push_back(std::move(item));
        break;
    }
    case ComponentKind::Memo:
    case ComponentKind::DBMemo: {
        const QString text = valueText(c, row);
        TextMeasure& measure = m_flow.measure();
        // A stretching memo grows to fit all its lines. Otherwise, lines past the box are dropped:
        // three 4 mm lines in a 10 mm box keep two. Blank lines still leave their gap, and each
        // kept line is fitted to the width.
        const QStringList lines = measure.lines(c.font(), text, g.width(), c.wordWrap());
        const double lineHeight = measure.lineHeight(c.font());
        const double height = c.stretches() ? std::max(g.height(), lines.size() * lineHeight) : g.height();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if ((i + 1) * lineHeight > height + tolerance)
                break;
            if (lines[i].isEmpty())
                continue;
            PendingItem item;
            item.rect = QRectF(rect.left(), top + i * lineHeight, g.width(), lineHeight);
            item.flags = align;
            item.text = fitText(c, lines[i], item.font);
            block.items.push_back(std::move(item));
        }
        return height;
    }
    case ComponentKind::Image: {
        QImage picture = c.picture();
        // A field image replaces any picture set by a handler. A null value, or bytes that QImage
        // cannot decode, gives a null image, which prints nothing.
        if (!c.field().isEmpty()) {
            const QVariant value = row[state(c).slot];
            picture = value.isNull() ? QImage() : QImage::fromData(value.toByteArray());
        }
        if (picture.isNull())
            break;
        PendingItem item;
        item.kind = DrawKind::Image;
        item.rect = rect;
        item.data = m_flow.document().imageIndex(picture);
        block.items.push_back(std::move(item));
        break;
    }
    case ComponentKind::CheckBox: {
        PendingItem item;
        item.kind = DrawKind::CheckBox;
        item.rect = rect;
        // The pen width travels in the item's font slot, as it does for lines and shapes.
        item.font = penOf(c);
        item.flags = c.isChecked() ? DrawItem::Checked : 0;
        block.items.push_back(std::move(item));
        break;
    }
    case ComponentKind::Line: {
        PendingItem item;
        item.kind = DrawKind::Line;
        item.font = penOf(c);
        // The item collapses to a zero-height or zero-width rect along the chosen edge of the box.
        switch (c.linePosition()) {
        case LinePosition::Top:
            item.rect = QRectF(rect.left(), rect.top(), rect.width(), 0);
            break;
        case LinePosition::Bottom:
            item.rect = QRectF(rect.left(), rect.bottom(), rect.width(), 0);
            break;
        case LinePosition::Left:
            item.rect = QRectF(rect.left(), rect.top(), 0, rect.height());
            break;
        case LinePosition::Right:
            item.rect = QRectF(rect.right(), rect.top(), 0, rect.height());
            break;
        }
        block.items.push_back(std::move(item));
        break;
    }
    case ComponentKind::Shape: {
        PendingItem item;
        item.kind = DrawKind::Rect;
        item.rect = rect;
        item.font = penOf(c);
        block.items.push_back(std::move(item));
        break;
    }
    case ComponentKind::SubReport:
        break;
    }
    return g.height();
}

} // namespace reportengine::detail
