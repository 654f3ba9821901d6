#pragma once
// Names and messages as the driver manager writes them in wide characters.

#include <QString>

#include <sql.h>

namespace db::odbc {

// The text in the buffer `text` of `capacity` characters whose length the
// driver manager gave as `length`: a narrow driver's length counts the
// bytes of its UTF-8, more than the characters written, so the text also
// ends at the first NUL.
QString driverText(const SQLWCHAR* text, SQLLEN length, SQLLEN capacity);

} // namespace db::odbc
