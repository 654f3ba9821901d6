#pragma once
// The rows a report prints: a forward cursor over a dataset. The report
// window adapts its queries to it; tests and benchmarks use their own.

#include <QMetaType>
#include <QString>
#include <QVariant>

namespace reportengine {

class DataPipeline {
public:
    virtual ~DataPipeline() = default;

    // Moves to the first row (reopening the cursor if needed).
    virtual void first() = 0;
    // Moves to the next row; past the last row eof() becomes true.
    virtual void next() = 0;
    // True when there is no current row.
    virtual bool eof() const = 0;
    // Position of a field for value(), or -1 when the pipeline has no such field.
    virtual int fieldIndex(const QString& name) const = 0;
    // Value of the field at index on the current row (null when eof).
    virtual QVariant value(int index) const = 0;
    // Type of the field at index (QMetaType::UnknownType when unknown).
    virtual QMetaType::Type fieldType(int index) const = 0;

    // Value of the named field on the current row; null when the field is unknown.
    QVariant fieldValue(const QString& name) const
    {
        const int index = fieldIndex(name);
        return index < 0 ? QVariant() : value(index);
    }
};

} // namespace reportengine
