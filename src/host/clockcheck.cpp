/*
 * Compares two day-number times to the millisecond, and gives the local time from a process-wide
 * override when one is set, else from the system clock.
 */
#include "host/clockcheck.h"

#include <cmath>

#include "db/formatsettings.h"

namespace host {

namespace {

QDateTime& fixedClock()
{
    static QDateTime fixed;
    return fixed;
}

} // namespace

bool clockCheckPasses(double server, double local)
{
    constexpr double msPerDay = 86400000.0;
    constexpr long long threeHours = 3LL * 3600 * 1000;
    // Rounding to whole milliseconds first means a gap of exactly an eighth of a day, 10,800,000
    // ms, passes.
    const long long apart = std::llround((server - local) * msPerDay);
    return std::llabs(apart) <= threeHours;
}

double localNow()
{
    return db::format::toDays(fixedClock().isValid() ? fixedClock() : QDateTime::currentDateTime());
}

void setLocalClock(const QDateTime& fixed)
{
    fixedClock() = fixed;
}

} // namespace host
