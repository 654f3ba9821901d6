#include "db/odbc/diagnostics.h"

#include <QRegularExpression>
#include <QStringList>

#include <sqlext.h>

#include "db/error.h"
#include "db/odbc/widetext.h"

namespace db::odbc {

namespace {

// One record's text as the database gave it: from its ORA- code, else
// without the "[vendor][driver]" tags, and without the " (N)" in which a
// driver (the SQLite one) repeats the native code N after the message.
QString recordText(QString text, SQLINTEGER native)
{
    const QString nativeSuffix = QStringLiteral(" (%1)").arg(native);
    if (text.endsWith(nativeSuffix))
        text.chop(nativeSuffix.size());
    const qsizetype ora = text.indexOf(QLatin1String("ORA-"));
    if (ora >= 0)
        return text.mid(ora).trimmed();
    static const QRegularExpression tags(QStringLiteral("^(\\s*\\[[^\\]]*\\])+\\s*"));
    return text.remove(tags).trimmed();
}

} // namespace

QString diagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const QString& fallback)
{
    QStringList lines;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR text[2048] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &native, text,
                                            SQLSMALLINT(std::size(text)), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        lines << recordText(driverText(text, length, SQLLEN(std::size(text))), native);
    }
    lines.removeAll(QString());
    return lines.isEmpty() ? fallback : lines.join(QLatin1Char('\n'));
}

void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const char* what)
{
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        throw Error(diagnostics(handleType, handle, QStringLiteral("The ODBC driver failed to %1").arg(QLatin1String(what))));
}

} // namespace db::odbc
