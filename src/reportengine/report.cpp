/*
 * Keeps a layout tree of reports linked through sub-report components, in which only the outermost
 * report holds the name indexes and the before-print handlers. Lookups, bindings and registrations
 * first climb to that root through parent links set by indexInto, so they work from any report
 * once buildIndex has run. Missing names and duplicate names throw Error naming the layout's file.
 */
#include "reportengine/report.h"

#include "reportengine/error.h"

namespace reportengine {

BandEvent::BandEvent(Report& report, Band& band, std::function<QVariant(const QString&)> rowValue)
    : m_report(report), m_band(band), m_rowValue(std::move(rowValue))
{
}

Report::Report(QString name) : m_name(std::move(name)) {}

Report::~Report() = default;

const QString& Report::sourceFile() const
{
    // A sub-report gives the root's file, so errors in nested layouts name the file the layout
    // came from.
    return m_parent ? root().sourceFile() : m_sourceFile;
}

void Report::setColumns(int count, double left, double width)
{
    m_columnCount = count;
    m_columnLeft = left;
    m_columnWidth = width;
}

Band* Report::band(BandType type) const
{
    for (const auto& band : m_bands) {
        if (band->type() == type)
            return band.get();
    }
    return nullptr;
}

Band& Report::setBand(std::unique_ptr<Band> band)
{
    for (auto& existing : m_bands) {
        // The new band takes the old one's place in m_bands, and the old band is destroyed with
        // its unique_ptr.
        if (existing->type() == band->type()) {
            existing = std::move(band);
            return *existing;
        }
    }
    m_bands.push_back(std::move(band));
    return *m_bands.back();
}

Group& Report::addGroup(std::unique_ptr<Group> group)
{
    m_groups.push_back(std::move(group));
    return *m_groups.back();
}

Report& Report::root()
{
    return m_parent ? m_parent->root() : *this;
}

const Report& Report::root() const
{
    return m_parent ? m_parent->root() : *this;
}

void Report::buildIndex()
{
    // The indexes are cleared and rebuilt from the root whichever report this is called on, so a
    // second call does not trip the duplicate checks on names already held.
    Report& top = root();
    top.m_components.clear();
    top.m_bandNames.clear();
    top.m_groupNames.clear();
    top.indexInto(top);
}

void Report::indexInto(Report& top)
{
    auto indexBand = [&top, this](Band& band) {
        if (!band.name().isEmpty()) {
            if (top.m_bandNames.contains(band.name()))
                throw Error(QStringLiteral("layout %1: band name \"%2\" is used twice").arg(top.sourceFile(), band.name()));
            top.m_bandNames.insert(band.name(), &band);
        }
        // Unlike band names, component names are checked even when empty.
        for (const auto& component : band.components()) {
            if (top.m_components.contains(component->name()))
                throw Error(QStringLiteral("layout %1: component name \"%2\" is used twice").arg(top.sourceFile(), component->name()));
            top.m_components.insert(component->name(), component.get());
            if (Report* child = component->subReport()) {
                // Parent links are set only here, so root() from a sub-report reaches the top only
                // after indexing.
                child->setParent(this);
                child->indexInto(top);
            }
        }
    };
    for (const auto& band : m_bands)
        indexBand(*band);
    // Group names have their own table, so a group may share a band's name; the group's header and
    // footer are indexed like any band.
    for (const auto& group : m_groups) {
        if (top.m_groupNames.contains(group->name()))
            throw Error(QStringLiteral("layout %1: group name \"%2\" is used twice").arg(top.sourceFile(), group->name()));
        top.m_groupNames.insert(group->name(), group.get());
        indexBand(group->header());
        indexBand(group->footer());
    }
}

void Report::missing(const QString& what, const QString& name) const
{
    const Report& top = root();
    throw Error(QStringLiteral("layout %1 (%2) has no %3 named \"%4\"")
                    .arg(top.name(), top.sourceFile().isEmpty() ? QStringLiteral("built in code") : top.sourceFile(), what, name));
}

Component& Report::component(const QString& name) const
{
    Component* found = root().m_components.value(name);
    if (!found)
        missing(QStringLiteral("component"), name);
    return *found;
}

Band& Report::bandNamed(const QString& name) const
{
    Band* found = root().m_bandNames.value(name);
    if (!found)
        missing(QStringLiteral("band"), name);
    return *found;
}

Group& Report::group(const QString& name) const
{
    Group* found = root().m_groupNames.value(name);
    if (!found)
        missing(QStringLiteral("group"), name);
    return *found;
}

void Report::bindPipeline(const QString& pipelineName, DataPipeline* pipeline)
{
    Report& top = root();
    bool bound = false;
    auto bind = [&](Report& report) {
        if (report.m_pipelineName == pipelineName) {
            report.m_pipeline = pipeline;
            bound = true;
        }
    };
    bind(top);
    // Only the root and the sub-reports of indexed components are reached, and every one naming
    // pipelineName is bound, not just the first.
    for (Component* component : std::as_const(top.m_components)) {
        if (Report* child = component->subReport())
            bind(*child);
    }
    if (!bound)
        missing(QStringLiteral("pipeline"), pipelineName);
}

void Report::onBeforePrint(const QString& bandName, BeforePrintHandler handler)
{
    Report& top = root();
    // bandNamed throws before anything is inserted; insert replaces an earlier handler of the same
    // band.
    top.m_handlers.insert(&bandNamed(bandName), std::move(handler));
}

const BeforePrintHandler* Report::beforePrint(const Band& band) const
{
    const auto& handlers = root().m_handlers;
    const auto it = handlers.constFind(&band);
    return it == handlers.constEnd() ? nullptr : &it.value();
}

} // namespace reportengine
