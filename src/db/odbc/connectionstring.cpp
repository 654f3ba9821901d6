#include "db/odbc/connectionstring.h"

#include <QRegularExpression>

namespace db::odbc {

QString maskPassword(const QString& connectionString)
{
    static const QRegularExpression password(QStringLiteral("(^|;)(\\s*(?:PWD|PASSWORD)\\s*=)(\\{(?:[^}]|\\}\\})*\\}?|[^;]*)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QString masked = connectionString;
    masked.replace(password, QStringLiteral("\\1\\2***"));
    return masked;
}

} // namespace db::odbc
