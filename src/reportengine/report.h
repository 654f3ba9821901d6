#pragma once
// A report layout: page set-up, its bands and groups, the pipeline it
// prints, and (for the outermost report) the names of every band, group and
// component of the layout and the "before print" handlers of its bands.

#include <functional>
#include <memory>
#include <vector>

#include <QHash>
#include <QString>
#include <QVariant>

#include "reportengine/band.h"

namespace reportengine {

class DataPipeline;

struct PageSetup {
    QString paperName = QStringLiteral("A4");
    // Paper size in portrait, in mm.
    double paperWidth = 210;
    double paperHeight = 297;
    bool landscape = false;
    double marginLeft = 6.35;
    double marginTop = 6.35;
    double marginRight = 6.35;
    double marginBottom = 6.35;

    // Size of the page as printed (landscape swaps the paper's sides), in mm.
    double pageWidth() const { return landscape ? paperHeight : paperWidth; }
    double pageHeight() const { return landscape ? paperWidth : paperHeight; }
};

// What a "before print" handler is given: the band about to print and the
// values of the row it prints (for a group footer, the group's last row).
class BandEvent {
public:
    BandEvent(Report& report, Band& band, std::function<QVariant(const QString&)> rowValue);
    Report& report() const { return m_report; }
    Band& band() const { return m_band; }
    // Value of field on the band's row; null for a field the pipeline lacks.
    QVariant value(const QString& field) const { return m_rowValue(field); }

private:
    Report& m_report;
    Band& m_band;
    std::function<QVariant(const QString&)> m_rowValue;
};

using BeforePrintHandler = std::function<void(BandEvent&)>;

class PageCanvas;
// Draws the page a report adds after its last page (pagecanvas.h); returns
// false, having drawn nothing, when the report adds none.
using ClosingPage = std::function<bool(PageCanvas&)>;

class Report {
public:
    explicit Report(QString name);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return m_name; }
    // The layout file the report was loaded from (empty when built in code).
    const QString& sourceFile() const;
    void setSourceFile(const QString& path) { m_sourceFile = path; }

    PageSetup& pageSetup() { return m_page; }
    const PageSetup& pageSetup() const { return m_page; }

    // Name of the pipeline the layout prints, and the pipeline bound to it.
    const QString& pipelineName() const { return m_pipelineName; }
    void setPipelineName(const QString& name) { m_pipelineName = name; }
    DataPipeline* pipeline() const { return m_pipeline; }
    void setPipeline(DataPipeline* pipeline) { m_pipeline = pipeline; }

    // Detail printed in columns, filled across then down: the first column
    // starts columnLeft mm from the report's left edge, each columnWidth wide.
    int columnCount() const { return m_columnCount; }
    double columnLeft() const { return m_columnLeft; }
    double columnWidth() const { return m_columnWidth; }
    void setColumns(int count, double left, double width);

    // The band of a type other than the group bands, or null when absent.
    Band* band(BandType type) const;
    // Takes the band, replacing one of the same type.
    Band& setBand(std::unique_ptr<Band> band);
    // Groups, outermost first.
    const std::vector<std::unique_ptr<Group>>& groups() const { return m_groups; }
    Group& addGroup(std::unique_ptr<Group> group);

    // The report whose sub-report holds this one; null for the outermost.
    Report* parent() const { return m_parent; }
    void setParent(Report* parent) { m_parent = parent; }
    Report& root();
    const Report& root() const;

    // Indexes every name of the layout tree; call after building it.
    // Throws Error on a name used twice.
    void buildIndex();
    // Throws Error naming the layout file and the name when absent.
    Component& component(const QString& name) const;
    Band& bandNamed(const QString& name) const;
    Group& group(const QString& name) const;

    // Binds pipeline to every report of the tree printing pipelineName;
    // throws Error when none does.
    void bindPipeline(const QString& pipelineName, DataPipeline* pipeline);

    // Registers the "before print" handler of the named band (replacing an
    // earlier one); throws Error when the layout has no such band.
    void onBeforePrint(const QString& bandName, BeforePrintHandler handler);
    // The handler of band, or null.
    const BeforePrintHandler* beforePrint(const Band& band) const;

    // The page the engine adds after the last one, outside the bands: a
    // chart, say. None unless set.
    void setClosingPage(ClosingPage draw) { m_closingPage = std::move(draw); }
    const ClosingPage& closingPage() const { return m_closingPage; }

private:
    void indexInto(Report& root);
    [[noreturn]] void missing(const QString& what, const QString& name) const;

    QString m_name;
    QString m_sourceFile;
    PageSetup m_page;
    QString m_pipelineName;
    DataPipeline* m_pipeline = nullptr;
    int m_columnCount = 1;
    double m_columnLeft = 0;
    double m_columnWidth = 0;
    std::vector<std::unique_ptr<Band>> m_bands;
    std::vector<std::unique_ptr<Group>> m_groups;
    Report* m_parent = nullptr;
    QHash<QString, Component*> m_components;
    QHash<QString, Band*> m_bandNames;
    QHash<QString, Group*> m_groupNames;
    QHash<const Band*, BeforePrintHandler> m_handlers;
    ClosingPage m_closingPage;
};

} // namespace reportengine
