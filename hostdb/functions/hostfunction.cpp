/*
 * Reads the SQLite arguments of a host function's body and writes its Result back, or fails the
 * call with a message; sessionOf recovers the Session stored as the function's user data, so each
 * call reaches the state of its own connection.
 */
#include "hostdb/functions/hostfunction.h"

#include <sqlite3.h>

#include "hostdb/error.h"
#include "hostdb/session.h"

namespace hostdb {

bool Args::isNull(int i) const
{
    // An index past the passed arguments reads as NULL, so a body can ask for optional trailing
    // arguments.
    return i >= count_ || sqlite3_value_type(values_[i]) == SQLITE_NULL;
}

QString Args::text(int i) const
{
    if (isNull(i))
        return {};
    const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(values_[i]));
    return QString::fromUtf8(data, sqlite3_value_bytes(values_[i]));
}

std::optional<double> Args::number(int i) const
{
    if (isNull(i))
        return std::nullopt;
    const int type = sqlite3_value_type(values_[i]);
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return sqlite3_value_double(values_[i]);
    bool ok = false;
    // The text is trimmed before parsing, so " 12 " reads as 12, while "12a" throws ORA-01722.
    const double value = text(i).trimmed().toDouble(&ok);
    if (!ok)
        throw Error("ORA-01722: invalid number");
    return value;
}

void deliver(sqlite3_context* context, const Result& result)
{
    if (const auto* i = std::get_if<std::int64_t>(&result)) {
        sqlite3_result_int64(context, *i);
    } else if (const auto* d = std::get_if<double>(&result)) {
        sqlite3_result_double(context, *d);
    } else if (const auto* s = std::get_if<QString>(&result); s && !s->isEmpty()) {
        const QByteArray utf8 = s->toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, since utf8 is destroyed when this function
        // returns.
        sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_result_null(context);
    }
}

void fail(sqlite3_context* context, const char* message)
{
    // A length of -1 makes SQLite read the message up to its terminating NUL.
    sqlite3_result_error(context, message, -1);
}

Session& sessionOf(sqlite3_context* context)
{
    return *static_cast<Session*>(sqlite3_user_data(context));
}

} // namespace hostdb
