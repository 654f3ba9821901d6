#pragma once
// A named parameter of a query: a type (none until something sets one) and
// a value (null until bound). All references to one name share it.

#include <QDate>
#include <QDateTime>
#include <QString>

#include "db/formatsettings.h"
#include "db/value.h"

namespace db {

class Param {
public:
    explicit Param(QString name) : name_(std::move(name)) {}

    const QString& name() const { return name_; }
    // Type::Null means the parameter has no type yet.
    Type dataType() const { return type_; }
    const Value& value() const { return value_; }
    bool isNull() const { return value_.isNull(); }

    // Each setter gives the parameter the type of what it sets.
    void setAsInteger(std::int64_t v) { set(Type::Integer, Value::integer(v)); }
    void setAsFloat(double v) { set(Type::Float, Value::number(v)); }
    void setAsString(const QString& v) { set(Type::Text, Value::text(v)); }
    // The day at midnight, counted without the local time zone (a QDateTime
    // in local time would consult it on every bind).
    void setAsDate(const QDate& v) { set(Type::DateTime, Value::dateTime(format::toDays(v))); }
    void setAsDateTime(const QDateTime& v) { set(Type::DateTime, Value::dateTime(v)); }
    // A date-time given as its day number (days since 30/12/1899, the time
    // of day as the fraction), kept exactly.
    void setAsDays(double days) { set(Type::DateTime, Value::dateTime(days)); }
    void setAsBlob(const QByteArray& v) { set(Type::Binary, Value::binary(v)); }
    // A typed parameter without a value is sent as null.
    void setDataType(Type type) { type_ = type; }
    // Drops the value, keeping the type.
    void clear() { value_ = Value(); }

private:
    void set(Type type, Value value) { type_ = type; value_ = std::move(value); }

    QString name_;
    Type type_ = Type::Null;
    Value value_;
};

} // namespace db
