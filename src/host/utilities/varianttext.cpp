/*
 * Converts between Qt variants, the module's texts and db values. variantText writes a variant in
 * the module's number and date formats. toVariant turns a db::Value into the QVariant that matches
 * its type.
 */
#include "host/utilities/varianttext.h"

#include <QDate>
#include <QDateTime>

#include "db/formatsettings.h"

namespace host {

QString variantText(const QVariant& value)
{
    // A null variant of any type gives empty text.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::UChar: return QString::number(value.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double: return db::format::floatToText(value.toDouble());
    // A date becomes the start of its day, then a day number in the module's date-time text.
    case QMetaType::QDate: return db::format::dateTimeToText(db::format::toDays(value.toDate().startOfDay()));
    case QMetaType::QDateTime: return db::format::dateTimeToText(db::format::toDays(value.toDateTime()));
    case QMetaType::QByteArray: return QString::fromUtf8(value.toByteArray());
    default: return value.toString();
    }
}

QVariant toVariant(const db::Value& value)
{
    switch (value.type()) {
    case db::Type::Null: return {};
    // Integers always come out as qlonglong.
    case db::Type::Integer: return QVariant::fromValue<qlonglong>(value.toInteger());
    case db::Type::Float: return value.toFloat();
    case db::Type::Text: return value.toText();
    case db::Type::DateTime: return value.toDateTime();
    case db::Type::Binary: return value.toBinary();
    }
    // Reached only for a type value outside the listed cases.
    return {};
}

} // namespace host
