/*
 * Serves rows from memory through a cursor index that runs from 0 up to the row count, where eof
 * is reached. Every row is checked on entry to hold one value per column, so value needs no
 * per-row bounds check.
 */
#include "reportengine/listpipeline.h"

#include "reportengine/error.h"

namespace reportengine {

ListPipeline::ListPipeline(QStringList columns, QList<QVariantList> rows) : m_columns(std::move(columns))
{
    setRows(std::move(rows));
}

void ListPipeline::setRows(QList<QVariantList> rows)
{
    m_rows.clear();
    for (QVariantList& row : rows)
        appendRow(std::move(row));
    m_row = 0;
}

void ListPipeline::appendRow(QVariantList row)
{
    if (row.size() != m_columns.size())
        throw Error(QStringLiteral("pipeline row has %1 values for %2 columns").arg(row.size()).arg(m_columns.size()));
    m_rows.append(std::move(row));
}

int ListPipeline::fieldIndex(const QString& name) const
{
    return static_cast<int>(m_columns.indexOf(name));
}

QVariant ListPipeline::value(int index) const
{
    if (eof() || index < 0 || index >= m_columns.size())
        return QVariant();
    return m_rows.at(m_row).at(index);
}

QMetaType::Type ListPipeline::fieldType(int index) const
{
    // Gives the type of the first non-null value in the column; with no rows, or only nulls, it is
    // UnknownType.
    for (const QVariantList& row : m_rows) {
        if (index >= 0 && index < row.size() && !row.at(index).isNull())
            return static_cast<QMetaType::Type>(row.at(index).typeId());
    }
    return QMetaType::UnknownType;
}

} // namespace reportengine
