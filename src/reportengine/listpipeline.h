#pragma once
// A pipeline over rows held in memory: named columns, one QVariantList per
// row. Serves small reports built in code and the engine's tests.

#include <QList>
#include <QStringList>
#include <QVariantList>

#include "reportengine/datapipeline.h"

namespace reportengine {

class ListPipeline : public DataPipeline {
public:
    // Columns by name; every row must have one value per column.
    explicit ListPipeline(QStringList columns, QList<QVariantList> rows = {});

    // Replaces the rows; the cursor goes back before the first row.
    void setRows(QList<QVariantList> rows);
    // Appends one row (as many values as columns).
    void appendRow(QVariantList row);

    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    bool eof() const override { return m_row >= m_rows.size(); }
    int fieldIndex(const QString& name) const override;
    QVariant value(int index) const override;
    QMetaType::Type fieldType(int index) const override;

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
    qsizetype m_row = 0;
};

} // namespace reportengine
