/*
 * Converts between Qt dates and the host's day numbers and gives the server's current time, which
 * setClock pins to a fixed day number and resetClock frees; the fixed value is atomic, so every
 * thread sees the same clock.
 */
#include "hostdb/clock.h"

#include <atomic>
#include <cmath>

#include "hostdb/hostdb.h"

namespace hostdb {
namespace {

const QDate epoch(1899, 12, 30);
constexpr double msPerDay = 86400000.0;

// NaN while the machine's clock is in use.
std::atomic<double> fixedNow{std::nan("")};

} // namespace

double dayNumber(const QDate& date)
{
    return double(epoch.daysTo(date));
}

double dayNumber(const QDateTime& dateTime)
{
    // 1900-01-01 at 18:00 gives 2 + 64800000 / 86400000 = 2.75.
    return dayNumber(dateTime.date()) + dateTime.time().msecsSinceStartOfDay() / msPerDay;
}

QDate dateOfDayNumber(double days)
{
    // floor sends a negative fraction to the earlier day: -0.25 gives -1, 1899-12-29.
    return epoch.addDays(qint64(std::floor(days)));
}

double serverNow()
{
    const double fixed = fixedNow.load();
    return std::isnan(fixed) ? dayNumber(QDateTime::currentDateTime()) : fixed;
}

void setClock(const QDateTime& fixed)
{
    fixedNow.store(dayNumber(fixed));
}

void resetClock()
{
    fixedNow.store(std::nan(""));
}

} // namespace hostdb
