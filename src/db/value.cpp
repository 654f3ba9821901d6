/*
 * Holds one database value in a variant whose alternative index decides its type, and converts it
 * on demand. The numeric conversions go through toFloat, toDays adds date-time text parsing on top
 * of toFloat, and toDateTime and the date factories go through the day-number helpers of the
 * format settings. Text is parsed and numbers are written with those settings, so conversions
 * follow the module's formats rather than the system locale.
 */
#include "db/value.h"

#include <cmath>
#include <limits>

#include "db/error.h"
#include "db/formatsettings.h"

namespace db {

// Null reports as "Unknown" and Text as "String"; the trailing empty return only satisfies
// compilers that treat the switch as non-exhaustive.
QString typeName(Type type)
{
    switch (type) {
    case Type::Null: return QStringLiteral("Unknown");
    case Type::Integer: return QStringLiteral("Integer");
    case Type::Float: return QStringLiteral("Float");
    case Type::Text: return QStringLiteral("String");
    case Type::DateTime: return QStringLiteral("DateTime");
    case Type::Binary: return QStringLiteral("Blob");
    }
    return {};
}

Value Value::integer(std::int64_t v) { Value r; r.data_ = v; return r; }
Value Value::number(double v) { Value r; r.data_ = v; return r; }
Value Value::text(const QString& v) { Value r; r.data_ = v; return r; }
Value Value::dateTime(double days) { Value r; r.data_ = Days{days}; return r; }
Value Value::date(const QDate& d) { return dateTime(format::toDays(QDateTime(d, QTime(0, 0)))); }
Value Value::dateTime(const QDateTime& dt) { return dateTime(format::toDays(dt)); }
Value Value::binary(const QByteArray& v) { Value r; r.data_ = v; return r; }

// The case numbers are the positions of the alternatives in data_, so reordering that variant
// silently changes every type this returns.
Type Value::type() const
{
    switch (data_.index()) {
    case 1: return Type::Integer;
    case 2: return Type::Float;
    case 3: return Type::Text;
    case 4: return Type::DateTime;
    case 5: return Type::Binary;
    default: return Type::Null;
    }
}

std::int64_t Value::toInteger() const
{
    switch (type()) {
    case Type::Null: return 0;
    case Type::Integer: return std::get<std::int64_t>(data_);
    case Type::Float:
    // Floats and day numbers round half away from zero: 2.5 gives 3, -2.5 gives -3, and day
    // 45000.75 gives 45001.
    case Type::DateTime: {
        const double d = toFloat();
        // Infinities, NaN and magnitudes past 9.2e18, just under the int64 limit, cannot go
        // through llround, so they fail with the number's text instead.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            throw ConversionError(format::floatToText(d), ConversionError::Kind::Integer);
        return static_cast<std::int64_t>(std::llround(d));
    }
    case Type::Text: return format::parseInteger(std::get<QString>(data_));
    case Type::Binary: break;
    }
    throw Error(QStringLiteral("Um valor binário não é um número inteiro"));
}

double Value::toFloat() const
{
    switch (type()) {
    case Type::Null: return 0.0;
    case Type::Integer: return static_cast<double>(std::get<std::int64_t>(data_));
    case Type::Float: return std::get<double>(data_);
    case Type::DateTime: return std::get<Days>(data_).value;
    case Type::Text: return format::parseFloat(std::get<QString>(data_));
    case Type::Binary: break;
    }
    throw Error(QStringLiteral("Um valor binário não é um número"));
}

QString Value::toText() const
{
    switch (type()) {
    case Type::Null: return {};
    case Type::Integer: return QString::number(std::get<std::int64_t>(data_));
    case Type::Float: return format::floatToText(std::get<double>(data_));
    case Type::Text: return std::get<QString>(data_);
    case Type::DateTime: return format::dateTimeToText(std::get<Days>(data_).value);
    case Type::Binary: return QString::fromLatin1(std::get<QByteArray>(data_));
    }
    return {};
}

// Only text goes through date parsing; every other type is taken as a day number, so integer 2
// means day 2.
double Value::toDays() const
{
    if (type() == Type::Text)
        return format::toDays(format::parseDateTime(std::get<QString>(data_)));
    return toFloat();
}

QDateTime Value::toDateTime() const { return format::fromDays(toDays()); }

QByteArray Value::toBinary() const
{
    if (type() == Type::Binary)
        return std::get<QByteArray>(data_);
    return toText().toUtf8();
}

} // namespace db
