#pragma once
// A band of a report: a horizontal strip printed at a given moment (page
// header, each row, group break, end of report) holding components.

#include <memory>
#include <vector>

#include <QString>

#include "reportengine/component.h"

namespace reportengine {

class Group;

enum class BandType { Title, Header, ColumnHeader, Detail, ColumnFooter, Footer, Summary, GroupHeader, GroupFooter };

class Band {
public:
    Band(BandType type, QString name);

    BandType type() const { return m_type; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // Design height in mm; a stretching band grows with its content.
    double height() const { return m_height; }
    void setHeight(double mm) { m_height = mm; }
    bool stretches() const { return m_stretch; }
    void setStretch(bool stretch) { m_stretch = stretch; }

    // An invisible band is skipped (its handler still runs first).
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }

    // The group of a group header or footer, else null.
    Group* group() const { return m_group; }
    void setGroup(Group* group) { m_group = group; }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    // Takes the component; returns it.
    Component& addComponent(std::unique_ptr<Component> component);
    // True when some component is a sub-report.
    bool hasSubReports() const { return m_hasSubReports; }

private:
    BandType m_type;
    QString m_name;
    double m_height = 0;
    bool m_stretch = false;
    bool m_visible = true;
    Group* m_group = nullptr;
    bool m_hasSubReports = false;
    std::vector<std::unique_ptr<Component>> m_components;
};

// A break of the rows on a field, or on the text a component prints, with
// its header and footer bands.
class Group {
public:
    explicit Group(QString name);

    const QString& name() const { return m_name; }

    // The group breaks when this field changes...
    const QString& breakField() const { return m_breakField; }
    void setBreakField(const QString& field) { m_breakField = field; }
    // ...or when the text this component prints changes.
    const QString& breakComponent() const { return m_breakComponent; }
    void setBreakComponent(const QString& name) { m_breakComponent = name; }

    // Header printed again at the top of a page that continues the group.
    bool reprintHeader() const { return m_reprintHeader; }
    void setReprintHeader(bool reprint) { m_reprintHeader = reprint; }
    // ...also when the band opening that page is this group's own footer.
    bool reprintHeaderAboveFooter() const { return m_reprintAboveFooter; }
    void setReprintHeaderAboveFooter(bool reprint) { m_reprintAboveFooter = reprint; }
    // The group moves whole to a new page when it does not fit on the current one.
    bool keepTogether() const { return m_keepTogether; }
    void setKeepTogether(bool keep) { m_keepTogether = keep; }
    // Each group starts on a new page...
    bool newPage() const { return m_newPage; }
    void setNewPage(bool newPage) { m_newPage = newPage; }
    // ...numbered from 1 again (implies a new page).
    bool resetPageNumber() const { return m_resetPageNumber; }
    void setResetPageNumber(bool reset) { m_resetPageNumber = reset; }

    Band& header() { return m_header; }
    Band& footer() { return m_footer; }
    const Band& header() const { return m_header; }
    const Band& footer() const { return m_footer; }

private:
    QString m_name;
    QString m_breakField;
    QString m_breakComponent;
    bool m_reprintHeader = true;
    bool m_reprintAboveFooter = true;
    bool m_keepTogether = false;
    bool m_newPage = false;
    bool m_resetPageNumber = false;
    Band m_header;
    Band m_footer;
};

} // namespace reportengine
