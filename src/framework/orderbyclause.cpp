/*
 * Rewrites the end of a query text's lines so that the text ends in an ORDER BY on one field,
 * replacing any earlier ordering block found by its marker.
 */
#include "framework/orderbyclause.h"

namespace framework {

QStringList withOrderBy(QStringList lines, const QString& fieldName)
{
    const QString orderMarker = QStringLiteral("/* Clausula ORDER BY */");
    qsizetype last = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(orderMarker))
            last = i;
    if (last > 0)
        lines.erase(lines.begin() + last, lines.end());
    else
        lines << QStringLiteral("/* Clausula WHERE */");
    // Doubling the quotes keeps a name such as a"b one quoted identifier: "a""b".
    lines << orderMarker << QStringLiteral("ORDER BY \"%1\"").arg(QString(fieldName).replace(u'"', QStringLiteral("\"\"")));
    return lines;
}

} // namespace framework
