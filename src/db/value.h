#pragma once
// A database value: null, integer, floating-point, text, date-time or
// binary. Date-times are day numbers (days since 1899-12-30, the time of
// day as the fraction), as the host's database and the module count them.

#include <cstdint>
#include <variant>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {

enum class Type { Null, Integer, Float, Text, DateTime, Binary };

// The name of a type as messages show it ("Float", "Text", ...).
QString typeName(Type type);

class Value {
public:
    Value() = default;
    static Value integer(std::int64_t v);
    static Value number(double v);
    static Value text(const QString& v);
    static Value dateTime(double days);
    static Value date(const QDate& d);
    static Value dateTime(const QDateTime& dt);
    static Value binary(const QByteArray& v);

    Type type() const;
    bool isNull() const { return std::holds_alternative<std::monostate>(data_); }

    // Conversions with the module's format settings; each throws db::Error
    // naming the text that failed when the value cannot be converted.
    // Null converts to 0, 0.0, "" and day 0 respectively.
    std::int64_t toInteger() const;
    double toFloat() const;
    QString toText() const;
    double toDays() const;
    QDateTime toDateTime() const;
    QByteArray toBinary() const;

    bool operator==(const Value& other) const = default;

private:
    struct Days { double value; bool operator==(const Days&) const = default; };
    std::variant<std::monostate, std::int64_t, double, QString, Days, QByteArray> data_;
};

} // namespace db
