#pragma once
// Database values as Qt variants, and variants as the module writes them
// into SQL text.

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

} // namespace db
