#pragma once
// Database values as Qt variants, and variants as the module writes them
// into SQL text.

#include <QHash>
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

// The variants of a result's values, row after row: a date-time converts
// once per distinct day number (up to maxDates of them, then the dates start
// afresh), since a local clock time costs a time-zone lookup and report rows
// repeat a few dates. Each call gives what toVariant gives.
class RowVariants {
public:
    static constexpr qsizetype maxDates = 4096;

    QVariant convert(const Value& value);

private:
    QHash<double, QVariant> dates_;
};

} // namespace db
