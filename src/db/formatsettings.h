#pragma once
// The module's format settings and the text conversions that follow them:
// decimal separator ",", thousands separator ".", short date "dd/mm/yyyy".
// Every parse that fails throws db::Error with a message naming the text.

#include <cstdint>

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db::format {

inline constexpr QChar decimalSeparator = u',';
inline constexpr QChar thousandSeparator = u'.';
inline constexpr const char* shortDateFormat = "dd/MM/yyyy";

// Days since 1899-12-30 of a date-time, and back.
double toDays(const QDateTime& dt);
// Days since 1899-12-30 of a day's midnight; no time zone is consulted.
double toDays(const QDate& date);
QDateTime fromDays(double days);

// Whole numbers: optional blanks before, optional sign, digits.
std::int64_t parseInteger(const QString& text);
// Floating-point numbers with "," as the decimal separator (no thousands).
double parseFloat(const QString& text);
// Dates in the short date format, optionally followed by " hh:mm[:ss]".
QDateTime parseDateTime(const QString& text);

// Shortest text that reads back as the same number (15 significant digits).
QString floatToText(double v);
// The short date, with " hh:mm:ss" when the time of day is not zero.
QString dateTimeToText(double days);

} // namespace db::format
