/*
 * Turns a raw error message into the host's text for the user: an ORA code in the message is
 * looked up directly, else the whole message is mapped to a code first; any lookup that finds
 * nothing returns the raw message.
 */
#include <optional>

#include <QRegularExpression>

#include "hostdb/hostdb.h"
#include "hostdb/statement.h"

namespace hostdb {

namespace {

// The host's text for an error code ("ORA-00001"), or nothing.
std::optional<QString> hostText(sqlite3* handle, const QString& code)
{
    Statement lookup(handle, QStringLiteral("sql/mensagem_erro.sql"));
    lookup.bind(1, code);
    if (!lookup.next())
        return std::nullopt;
    return lookup.text(0);
}

} // namespace

QString errorMessage(sqlite3* handle, const QString& raw)
{
    static const QRegularExpression oracleError(QStringLiteral("ORA-(\\d{5}):[ \\t]*([^\\r\\n]*)"));
    const QRegularExpressionMatch match = oracleError.match(raw);
    if (match.hasMatch()) {
        const int code = match.captured(1).toInt();
        // Oracle leaves this range to application errors, whose own text is returned: "ORA-20001:
        // Empresa 5 não cadastrada." gives "Empresa 5 não cadastrada.".
        if (code >= 20000 && code <= 20999)
            return match.captured(2).trimmed();
        return hostText(handle, QStringLiteral("ORA-") + match.captured(1)).value_or(raw);
    }
    // Without an ORA code, the raw message itself is the key of the server lookup.
    Statement server(handle, QStringLiteral("sql/codigo_erro_servidor.sql"));
    server.bind(1, raw);
    if (!server.next())
        return raw;
    return hostText(handle, server.text(0)).value_or(raw);
}

} // namespace hostdb
