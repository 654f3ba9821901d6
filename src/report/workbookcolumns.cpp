/*
 * Reads a tab-separated column table from a Qt resource once, groups its rows by layout into
 * ordered column lists, and hands those lists out by layout name; the "*" entry holds the label
 * sheet.
 */
#include "report/workbookcolumns.h"

#include <map>
#include <stdexcept>

#include <QStringList>

#include "ui/resource.h"

static void initWorkbookResources()
{
    Q_INIT_RESOURCE(planilha);
}

namespace report {

namespace {

using ColumnTable = std::map<QString, std::vector<WorkbookColumn>>;

// Empty lines and lines starting with "#" are skipped. Every other line needs exactly six
// tab-separated fields, or the whole read throws: layout, component ("-" for none), field, title,
// format, and "soma" to mark a total.
ColumnTable readTable()
{
    initWorkbookResources();
    ColumnTable table;
    for (const QString& line : ui::resourceText(QStringLiteral(":/report/layouts/planilha.tsv")).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList f = line.split(u'\t');
        if (f.size() != 6)
            throw std::runtime_error("planilha.tsv: linha malformada: " + line.toStdString());
        table[f[0]].push_back({f[1] == QLatin1String("-") ? QString() : f[1], f[2], f[3], f[4],
                               f[5] == QLatin1String("soma")});
    }
    return table;
}

const ColumnTable& table()
{
    static const ColumnTable columns = readTable();
    return columns;
}

} // namespace

// Counts the characters after the first point: "0.00" gives 2, and a format without a point gives
// 0.
int WorkbookColumn::decimals() const
{
    const qsizetype point = format.indexOf(u'.');
    return point < 0 ? 0 : static_cast<int>(format.size() - point - 1);
}

const std::vector<WorkbookColumn>& workbookColumns(const QString& layout)
{
    const auto it = table().find(layout);
    if (it == table().end())
        throw std::runtime_error("planilha.tsv não tem as colunas do layout " + layout.toStdString());
    return it->second;
}

const std::vector<WorkbookColumn>& labelSheetColumns()
{
    return workbookColumns(QStringLiteral("*"));
}

} // namespace report
