/*
 * Reads, masks and completes ODBC connection strings, each function walking the string entry by
 * entry with one shared pattern. withLogin builds on hasEntry, so a login already present is left
 * alone, and it braces what it appends so a semicolon inside a value stays inside.
 */
#include "db/odbc/connectionstring.h"

#include <QRegularExpression>

namespace db::odbc {

namespace {

// One entry: its key (group 1) and its value, braced or plain (group 2).
const QRegularExpression& entry()
{
    // An entry starts at the beginning or after a semicolon, and its key is trimmed. A braced
    // value runs to the first lone closing brace, keeping doubled ones, and may lack that brace; a
    // plain value runs to the next semicolon. For "UID=a;PWD={x;y}" the values are "a" and
    // "{x;y}".
    static const QRegularExpression pattern(QStringLiteral("(?:^|;)\\s*([^=;]*?)\\s*=(\\{(?:[^}]|\\}\\})*\\}?|[^;]*)"));
    return pattern;
}

bool isPasswordKey(const QString& key)
{
    return key.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0
        || key.compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0;
}

QString braced(QString value)
{
    // Doubling each closing brace lets entryValue read it back: "a}b" becomes "{a}}b}".
    return u'{' + value.replace(QLatin1String("}"), QLatin1String("}}")) + u'}';
}

QString appended(const QString& connectionString, const QString& key, const QString& value)
{
    // An empty value, or a key already set non-empty, leaves the string as it is.
    if (value.isEmpty() || hasEntry(connectionString, key))
        return connectionString;
    QString text = connectionString;
    if (!text.isEmpty() && !text.endsWith(u';'))
        text += u';';
    return text + key + u'=' + braced(value);
}

} // namespace

QString maskPassword(const QString& connectionString)
{
    QString masked;
    qsizetype copied = 0;
    for (auto it = entry().globalMatch(connectionString); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!isPasswordKey(m.captured(1)))
            continue;
        // Keeps the key and its '=' and replaces the whole value, braces included.
        masked += connectionString.mid(copied, m.capturedStart(2) - copied) + QLatin1String("***");
        copied = m.capturedEnd(2);
    }
    return masked + connectionString.mid(copied);
}

QString entryValue(const QString& connectionString, const QString& key)
{
    for (auto it = entry().globalMatch(connectionString); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(1).compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString value = m.captured(2);
        // Only plain values are trimmed; braced ones keep their inner spaces.
        if (!value.startsWith(u'{'))
            return value.trimmed();
        value = value.mid(1);
        if (value.endsWith(u'}'))
            value.chop(1);
        return value.replace(QLatin1String("}}"), QLatin1String("}"));
    }
    return {};
}

bool hasEntry(const QString& connectionString, const QString& key)
{
    // Either password spelling counts, so withLogin adds no PWD when PASSWORD is set.
    if (isPasswordKey(key))
        return !entryValue(connectionString, QStringLiteral("PWD")).isEmpty()
            || !entryValue(connectionString, QStringLiteral("PASSWORD")).isEmpty();
    return !entryValue(connectionString, key).isEmpty();
}

QString withLogin(const QString& connectionString, const QString& user, const QString& password)
{
    return appended(appended(connectionString, QStringLiteral("UID"), user), QStringLiteral("PWD"), password);
}

} // namespace db::odbc
