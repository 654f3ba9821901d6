/*
 * Turns a wide-character buffer from the driver manager into a QString, ending it at the reported
 * length, the buffer's capacity, or the first NUL, whichever comes first.
 */
#include "db/odbc/widetext.h"

#include <algorithm>

namespace db::odbc {

QString driverText(const SQLWCHAR* text, SQLLEN length, SQLLEN capacity)
{
    const SQLWCHAR* end = text + std::clamp<SQLLEN>(length, 0, capacity - 1);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), std::find(text, end, SQLWCHAR(0)) - text);
}

} // namespace db::odbc
