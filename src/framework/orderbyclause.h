#pragma once
// The ordering clause of a searchable query text: it stands at the end of
// the text, from the line holding the marker "/* Clausula ORDER BY */".

#include <QStringList>

namespace framework {

// The text ordered by `fieldName`, ascending: the lines from the last
// marker line on are dropped (when that line is not the first), or, when
// there is none (or only on the first line), the line "/* Clausula WHERE
// */" is appended; then the marker line and "ORDER BY "<field>"" follow,
// with a double quote inside the name doubled.
QStringList withOrderBy(QStringList lines, const QString& fieldName);

} // namespace framework
