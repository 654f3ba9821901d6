#pragma once
// One column of an open query, read at the query's current row.

#include <QDateTime>
#include <QString>

#include "db/value.h"

namespace db {

class Query;

class Field {
public:
    Field(const Query* query, int index, QString name, Type type)
        : query_(query), index_(index), name_(std::move(name)), type_(type) {}

    const QString& name() const { return name_; }
    int index() const { return index_; }
    // The column's declared type; the value's own type when undeclared.
    Type dataType() const { return type_; }

    // The value at the current row; the conversions throw db::Error naming
    // the text that failed.
    const Value& value() const;
    bool isNull() const { return value().isNull(); }
    QString asString() const { return value().toText(); }
    double asFloat() const { return value().toFloat(); }
    std::int64_t asInteger() const { return value().toInteger(); }
    QDateTime asDateTime() const { return value().toDateTime(); }
    QByteArray asBlob() const { return value().toBinary(); }

private:
    const Query* query_;
    int index_;
    QString name_;
    Type type_;
};

} // namespace db
