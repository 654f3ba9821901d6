#pragma once
// The clock check that guards a modal opening of the report window, and
// the local clock it compares the server's with.

#include <QDateTime>

namespace host {

// Whether local time `local` lies within 3 hours of server time `server`
// either way, both bounds included; both are day numbers, compared to the
// millisecond.
bool clockCheckPasses(double server, double local);

// The local computer's date and time as a day number.
double localNow();
// Fixes the local clock, for tests; a null date-time returns to the
// machine's clock.
void setLocalClock(const QDateTime& fixed);

} // namespace host
