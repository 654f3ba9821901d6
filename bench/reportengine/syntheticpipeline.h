/*
 * Supplies a report-engine DataPipeline with rows computed from the row number alone, so a
 * benchmark can lay out any number of rows without storing them. first, next and eof walk m_row
 * from 0 up to the count given at construction. fieldIndex maps the ten column names to the
 * positions that value's switch answers for. fieldType reports the type of the value at that index
 * in the current row.
 */
#pragma once
// Rows made up on the fly for the benchmark: a product line changes every
// 40 rows; codes, descriptions, dates and figures follow from the row number.

#include <array>

#include <QDate>
#include <QStringList>

#include "reportengine/datapipeline.h"

class SyntheticPipeline : public reportengine::DataPipeline {
public:
    explicit SyntheticPipeline(qint64 rows) : m_rows(rows)
    {
        // The 64 descriptions are built once, so value hands out stored strings instead of
        // formatting one per row; for example, i = 3 gives code 111.
        for (int i = 0; i < 64; ++i)
            m_descriptions[i] = QStringLiteral("PRODUTO CONGELADO %1 CAIXA 20 KG").arg(i * 37 % 1000);
    }

    void first() override { m_row = 0; }
    void next() override { ++m_row; }
    bool eof() const override { return m_row >= m_rows; }
    // An unknown name gives -1, and value(-1) falls to the default branch and returns a null
    // QVariant.
    int fieldIndex(const QString& name) const override { return static_cast<int>(m_columns.indexOf(name)); }
    // A null value, for an index outside 0 to 9, is reported as UnknownType rather than as a null
    // variant's type.
    QMetaType::Type fieldType(int index) const override { return value(index).isNull() ? QMetaType::UnknownType : static_cast<QMetaType::Type>(value(index).typeId()); }

    QVariant value(int index) const override
    {
        const qint64 r = m_row;
        switch (index) {
        case 0:
            // The line number changes every 40 rows: rows 0 to 39 give 1 and rows 40 to 79 give 2,
            // which gives the layout a group break every 40 rows.
            return r / 40 + 1;
        case 1:
            // A line's description repeats after 64 lines, since the line index is taken modulo
            // the 64 stored strings.
            return m_descriptions[(r / 40) % 64];
        case 2:
            // Codes stay between 1000 and 1976.
            return 1000 + r % 977;
        case 3:
            return m_descriptions[r % 64];
        case 4:
            return m_start.addDays(r % 90);
        case 5:
            return static_cast<int>(r % 13);
        case 6:
            return static_cast<int>((r * 7) % 50);
        case 7:
            return static_cast<double>(r % 1000) * 1.237;
        case 8:
            return static_cast<double>(r % 1000) * 0.0971;
        case 9:
            return static_cast<int>(r % 120);
        default:
            return QVariant();
        }
    }

private:
    const QStringList m_columns{"LINHA", "DESCRICAO_LINHA", "CODIGO", "DESCRICAO", "DATA_PRODUCAO",
                                "CAIXAS", "PECAS", "PESO", "MEDIA", "DIAS"};
    std::array<QString, 64> m_descriptions;
    const QDate m_start{2024, 1, 1};
    qint64 m_rows;
    qint64 m_row = 0;
};
