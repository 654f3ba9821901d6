/*
 * Converts between database values and Qt variants: variantText writes a variant as the module's
 * SQL text, toVariant maps each Value type onto a Qt variant, and RowVariants caches the variants
 * of date-times by their day number.
 */
#include "db/variant.h"

#include <QDate>
#include <QDateTime>

#include "db/formatsettings.h"

namespace db {

QString variantText(const QVariant& value)
{
    if (value.isNull())
        return {};
    // Only the listed integer types print as plain integers; any other type, 64-bit ones included,
    // takes QVariant's own text.
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar: return QString::number(value.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double: return format::floatToText(value.toDouble());
    case QMetaType::QDate: return format::dateTimeToText(format::toDays(value.toDate().startOfDay()));
    case QMetaType::QDateTime: return format::dateTimeToText(format::toDays(value.toDateTime()));
    case QMetaType::QByteArray: return QString::fromUtf8(value.toByteArray());
    default: return value.toString();
    }
}

QVariant toVariant(const Value& value)
{
    switch (value.type()) {
    case Type::Null: return {};
    case Type::Integer: return QVariant::fromValue<qlonglong>(value.toInteger());
    case Type::Float: return value.toFloat();
    case Type::Text: return value.toText();
    case Type::DateTime: return value.toDateTime();
    case Type::Binary: return value.toBinary();
    }
    return {};
}

QVariant RowVariants::convert(const Value& value)
{
    if (value.type() != Type::DateTime)
        return toVariant(value);
    const double days = value.toDays();
    const auto known = dates_.constFind(days);
    if (known != dates_.constEnd())
        return *known;
    // The cache is dropped whole rather than evicted: the 4097th distinct day clears all 4096 and
    // starts the new cache with itself.
    if (dates_.size() >= maxDates)
        dates_.clear();
    return *dates_.insert(days, toVariant(value));
}

} // namespace db
