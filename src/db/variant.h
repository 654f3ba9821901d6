#pragma once
// Database values as Qt variants, and variants as the module writes them
// into SQL text.

#include <vector>

#include <QString>
#include <QVariant>

#include "db/value.h"

namespace db {

// The text of a variant in the module's formats: numbers with ","
// decimals, dates "dd/mm/yyyy" (with the time when it is not midnight),
// null as an empty text.
QString variantText(const QVariant& value);
// A database value as a variant (null stays null).
QVariant toVariant(const Value& value);

// The variants of a result's columns, row after row: a date-time converts
// only when it differs from its column's value on the row before, since a
// local clock time costs a time-zone lookup and report rows repeat dates.
// Each call gives what toVariant gives.
class RowVariants {
public:
    QVariant convert(int column, const Value& value);

private:
    struct LastDate {
        Value value;
        QVariant variant;
    };
    std::vector<LastDate> last_;
};

} // namespace db
