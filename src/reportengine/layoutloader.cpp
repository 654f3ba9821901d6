/*
 * Turns a layout XML file into a Report tree by walking a QXmlStreamReader top-down. load checks
 * the root <report>. readReport reads page and column attributes and dispatches its <band> and
 * <group> children. readBandBody reads components and recurses into readReport for each
 * sub-report's nested <report>. Component, band and group names are claimed in one set per kind,
 * shared by the whole tree, so they must be unique across sub-reports too. References to groups
 * and components are only recorded while reading, since they may name something further down, and
 * are checked once the whole file is read. Every failure throws Error through LayoutXml::fail.
 */
#include "reportengine/layoutloader.h"

#include <QFile>
#include <QXmlStreamReader>

#include "reportengine/error.h"
#include "reportengine/layoutxml_p.h"

namespace reportengine {

namespace {

// A name used before it may be defined, with the reader's position when it was seen, so the error
// can point at the referring element after parsing has ended.
struct PendingReference {
    QString what;
    QString name;
    qint64 line;
    qint64 column;
};

class LayoutLoader {
public:
    LayoutLoader(QXmlStreamReader& xml, const QString& path) : m_xml(xml, path) {}

    std::unique_ptr<Report> load();

private:
    void readReport(Report& report, bool outermost);
    void readBand(Report& report);
    void readGroup(Report& report);
    void readBandBody(Band& band, Report& report);
    void readBandAttributes(Band& band);
    void claim(QSet<QString>& names, const QString& what, const QString& name);
    void refer(const QString& what, const QString& name);
    void resolveReferences();
    void failOnXmlError();

    detail::LayoutXml m_xml;
    QSet<QString> m_componentNames;
    QSet<QString> m_bandNames;
    QSet<QString> m_groupNames;
    QList<PendingReference> m_references;
};

// Indexed by choice() and cast straight to BandType, so the order must match that enum's. A
// missing type never reaches the cast; see readBand.
const QStringList bandTypes{QStringLiteral("title"),        QStringLiteral("header"), QStringLiteral("columnHeader"),
                            QStringLiteral("detail"),       QStringLiteral("columnFooter"), QStringLiteral("footer"),
                            QStringLiteral("summary")};

// readNextStartElement returns false both at an end tag and on a parse error. Callers run this
// after such loops to tell the two apart, so a malformed file fails with the reader's message
// instead of a schema one.
void LayoutLoader::failOnXmlError()
{
    if (m_xml.xml().hasError())
        m_xml.fail(m_xml.xml().errorString());
}

std::unique_ptr<Report> LayoutLoader::load()
{
    if (!m_xml.xml().readNextStartElement()) {
        failOnXmlError();
        m_xml.fail(QStringLiteral("the file holds no <report> element"));
    }
    if (m_xml.xml().name() != QLatin1String("report"))
        m_xml.fail(QStringLiteral("the root element must be <report>, found <%1>").arg(m_xml.xml().name().toString()));
    auto report = std::make_unique<Report>(m_xml.required(QStringLiteral("name")));
    report->setSourceFile(m_xml.path());
    readReport(*report, true);
    // Reads on past the root's end so that malformed trailing content, such as a second root
    // element, still surfaces as an XML error.
    while (!m_xml.xml().atEnd())
        m_xml.xml().readNext();
    failOnXmlError();
    // Runs only now that every name in the file, sub-reports included, has been claimed.
    resolveReferences();
    report->buildIndex();
    return report;
}

void LayoutLoader::readReport(Report& report, bool outermost)
{
    m_xml.checkAttributes({QStringLiteral("name"), QStringLiteral("pipeline"), QStringLiteral("paper"),
                           QStringLiteral("paperWidth"), QStringLiteral("paperHeight"), QStringLiteral("orientation"),
                           QStringLiteral("margins"), QStringLiteral("marginLeft"), QStringLiteral("marginTop"),
                           QStringLiteral("marginRight"), QStringLiteral("marginBottom"), QStringLiteral("columns"),
                           QStringLiteral("columnLeft"), QStringLiteral("columnWidth")});
    report.setPipelineName(m_xml.text(QStringLiteral("pipeline")));
    // Only the outermost report owns the page. A sub-report accepts the paper and margin
    // attributes but never reads them.
    if (outermost) {
        PageSetup& page = report.pageSetup();
        const int paper = m_xml.choice(QStringLiteral("paper"),
                                       {QStringLiteral("A4"), QStringLiteral("Letter"), QStringLiteral("Carta"),
                                        QStringLiteral("Custom")},
                                       0);
        // Stores the attribute as written, keeping the PageSetup default when it is absent. A4
        // (choice 0) leaves the default width and height untouched.
        page.paperName = m_xml.text(QStringLiteral("paper"), page.paperName);
        if (paper == 1 || paper == 2) {
            page.paperWidth = 215.9;
            page.paperHeight = 279.4;
        }
        if (paper == 3) {
            page.paperWidth = m_xml.requiredNumber(QStringLiteral("paperWidth"));
            page.paperHeight = m_xml.requiredNumber(QStringLiteral("paperHeight"));
        }
        page.landscape = m_xml.choice(QStringLiteral("orientation"),
                                      {QStringLiteral("portrait"), QStringLiteral("landscape")}, 0) == 1;
        // Each side falls back to margins, which falls back to 6.35. For example, margins="10"
        // marginLeft="5" gives left 5 and the other three 10.
        const double margins = m_xml.number(QStringLiteral("margins"), 6.35);
        page.marginLeft = m_xml.number(QStringLiteral("marginLeft"), margins);
        page.marginTop = m_xml.number(QStringLiteral("marginTop"), margins);
        page.marginRight = m_xml.number(QStringLiteral("marginRight"), margins);
        page.marginBottom = m_xml.number(QStringLiteral("marginBottom"), margins);
    }
    const int columns = m_xml.integer(QStringLiteral("columns"), 1);
    if (columns < 1)
        m_xml.fail(QStringLiteral("a report has at least one column"));
    const double columnWidth = m_xml.number(QStringLiteral("columnWidth"), 0);
    // columnWidth may stay 0 with a single column; more than one column needs a width to place
    // them.
    if (columns > 1 && columnWidth <= 0)
        m_xml.fail(QStringLiteral("a report in %1 columns needs a positive columnWidth").arg(columns));
    report.setColumns(columns, m_xml.number(QStringLiteral("columnLeft"), 0), columnWidth);

    while (m_xml.xml().readNextStartElement()) {
        const auto tag = m_xml.xml().name();
        if (tag == QLatin1String("band"))
            readBand(report);
        else if (tag == QLatin1String("group"))
            readGroup(report);
        else
            m_xml.fail(QStringLiteral("<report> cannot hold <%1>").arg(tag.toString()));
    }
    failOnXmlError();
}

void LayoutLoader::readBandAttributes(Band& band)
{
    // The name is claimed before anything else is read, so a duplicate fails at this element.
    // m_bandNames also covers group header and footer bands.
    const QString name = m_xml.required(QStringLiteral("name"));
    claim(m_bandNames, QStringLiteral("band"), name);
    band.setName(name);
    band.setHeight(m_xml.requiredNumber(QStringLiteral("height")));
    band.setStretch(m_xml.flag(QStringLiteral("stretch"), false));
    band.setVisible(m_xml.flag(QStringLiteral("visible"), true));
}

void LayoutLoader::readBand(Report& report)
{
    m_xml.checkAttributes({QStringLiteral("type"), QStringLiteral("name"), QStringLiteral("height"),
                           QStringLiteral("stretch"), QStringLiteral("visible")});
    // Called only for its throw, because choice() would otherwise fall back to 0 (title) when type
    // is absent.
    m_xml.required(QStringLiteral("type"));
    const auto type = static_cast<BandType>(m_xml.choice(QStringLiteral("type"), bandTypes, 0));
    // parent() is set only for sub-reports, and it is set before readReport reads their bands.
    if (report.parent() && (type == BandType::Header || type == BandType::Footer))
        m_xml.fail(QStringLiteral("a sub-report prints inside its band and has no page %1").arg(m_xml.text(QStringLiteral("type"))));
    if (report.band(type))
        m_xml.fail(QStringLiteral("the report already has a %1 band").arg(m_xml.text(QStringLiteral("type"))));
    auto band = std::make_unique<Band>(type, QString());
    readBandAttributes(*band);
    // band was moved into the report, so the body is read into the reference that setBand returns.
    Band& placed = report.setBand(std::move(band));
    readBandBody(placed, report);
}

void LayoutLoader::readGroup(Report& report)
{
    m_xml.checkAttributes({QStringLiteral("name"), QStringLiteral("field"), QStringLiteral("component"),
                           QStringLiteral("reprintHeader"), QStringLiteral("reprintHeaderAboveFooter"),
                           QStringLiteral("keepTogether"), QStringLiteral("newPage"), QStringLiteral("resetPageNumber")});
    const QString name = m_xml.required(QStringLiteral("name"));
    claim(m_groupNames, QStringLiteral("group"), name);
    auto group = std::make_unique<Group>(name);
    group->setBreakField(m_xml.text(QStringLiteral("field")));
    group->setBreakComponent(m_xml.text(QStringLiteral("component")));
    // Equal emptiness means both are given or neither is; either way it fails.
    if (group->breakField().isEmpty() == group->breakComponent().isEmpty())
        m_xml.fail(QStringLiteral("group \"%1\" needs exactly one of \"field\" and \"component\"").arg(name));
    // Recorded rather than checked, as the component may sit in a band that is read later.
    if (!group->breakComponent().isEmpty())
        refer(QStringLiteral("component"), group->breakComponent());
    group->setReprintHeader(m_xml.flag(QStringLiteral("reprintHeader"), true));
    group->setReprintHeaderAboveFooter(m_xml.flag(QStringLiteral("reprintHeaderAboveFooter"), true));
    group->setKeepTogether(m_xml.flag(QStringLiteral("keepTogether"), false));
    group->setNewPage(m_xml.flag(QStringLiteral("newPage"), false));
    group->setResetPageNumber(m_xml.flag(QStringLiteral("resetPageNumber"), false));
    Group& placed = report.addGroup(std::move(group));
    // A group allows at most one header and one footer, in either order. A band that is not given
    // stays as the Group made it.
    bool seenHeader = false, seenFooter = false;
    while (m_xml.xml().readNextStartElement()) {
        const auto tag = m_xml.xml().name();
        const bool header = tag == QLatin1String("header");
        if (!header && tag != QLatin1String("footer"))
            m_xml.fail(QStringLiteral("<group> cannot hold <%1>").arg(tag.toString()));
        bool& seen = header ? seenHeader : seenFooter;
        if (seen)
            m_xml.fail(QStringLiteral("group \"%1\" has two <%2> bands").arg(name, tag.toString()));
        seen = true;
        // Group bands take no type attribute, since the tag says which band it is.
        m_xml.checkAttributes({QStringLiteral("name"), QStringLiteral("height"), QStringLiteral("stretch"),
                               QStringLiteral("visible")});
        Band& band = header ? placed.header() : placed.footer();
        readBandAttributes(band);
        readBandBody(band, report);
    }
    failOnXmlError();
}

void LayoutLoader::readBandBody(Band& band, Report& report)
{
    while (m_xml.xml().readNextStartElement()) {
        const QString tag = m_xml.xml().name().toString();
        std::unique_ptr<Component> component = detail::readComponent(m_xml, tag);
        if (!component)
            m_xml.fail(QStringLiteral("unknown component <%1>").arg(tag));
        // Claimed before any sub-report contents are read, so a component inside the sub-report
        // cannot reuse this name.
        claim(m_componentNames, QStringLiteral("component"), component->name());
        if (!component->resetGroup().isEmpty())
            refer(QStringLiteral("group"), component->resetGroup());
        if (!component->reprintGroup().isEmpty())
            refer(QStringLiteral("group"), component->reprintGroup());
        if (component->kind() == ComponentKind::SubReport) {
            // A sub-report must hold a <report> as its first child element. readReport then
            // consumes through </report>, and expectEmpty below refuses a second child and reaches
            // </subReport>.
            if (!m_xml.xml().readNextStartElement()) {
                failOnXmlError();
                m_xml.fail(QStringLiteral("sub-report \"%1\" needs a <report> element").arg(component->name()));
            }
            if (m_xml.xml().name() != QLatin1String("report"))
                m_xml.fail(QStringLiteral("<subReport> cannot hold <%1>").arg(m_xml.xml().name().toString()));
            auto child = std::make_unique<Report>(component->name());
            // The parent is set before reading, because readBand checks it to refuse page header
            // and footer bands.
            child->setParent(&report);
            readReport(*child, false);
            component->setSubReport(std::move(child));
            m_xml.expectEmpty();
        } else {
            m_xml.expectEmpty();
        }
        // Catches a parse error that ended the read of readReport or expectEmpty early.
        failOnXmlError();
        band.addComponent(std::move(component));
    }
    failOnXmlError();
}

void LayoutLoader::claim(QSet<QString>& names, const QString& what, const QString& name)
{
    if (names.contains(name))
        m_xml.fail(QStringLiteral("%1 name \"%2\" is used twice").arg(what, name));
    names.insert(name);
}

void LayoutLoader::refer(const QString& what, const QString& name)
{
    // The position is the reader's at the time of the call, just past the referring element's
    // start tag.
    m_references.append({what, name, m_xml.xml().lineNumber(), m_xml.xml().columnNumber()});
}

void LayoutLoader::resolveReferences()
{
    for (const PendingReference& ref : std::as_const(m_references)) {
        // Any kind other than group is looked up among components. Names from the whole tree
        // count, so a sub-report may refer to an outer group and the other way round.
        const QSet<QString>& names = ref.what == QLatin1String("group") ? m_groupNames : m_componentNames;
        if (!names.contains(ref.name))
            throw Error(QStringLiteral("%1:%2:%3: no %4 named \"%5\"")
                            .arg(m_xml.path())
                            .arg(ref.line)
                            .arg(ref.column)
                            .arg(ref.what, ref.name));
    }
}

} // namespace

std::unique_ptr<Report> loadLayout(const QString& path)
{
    // QFile opens Qt resource paths as well as files on disk.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("cannot open layout file %1: %2").arg(path, file.errorString()));
    QXmlStreamReader xml(&file);
    // The loader keeps a reference to xml, which lives until load returns.
    LayoutLoader loader(xml, path);
    return loader.load();
}

} // namespace reportengine
