#pragma once
// The server's clock and the day numbers the host counts dates in: days
// since 1899-12-30, the time of day as the fraction.

#include <QDate>
#include <QDateTime>

namespace hostdb {

// Day number of a local date-time, and of a date at midnight.
double dayNumber(const QDateTime& dateTime);
double dayNumber(const QDate& date);
// The date of a day number, its time of day dropped; no time zone is read.
QDate dateOfDayNumber(double days);

// The server's current date-time as a day number: the fixed clock when one
// is set (setClock), else the machine's local time.
double serverNow();

} // namespace hostdb
