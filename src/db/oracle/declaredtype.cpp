/*
 * Maps a declared column type to a value type by substring tests in a fixed order, so "DATETIME"
 * and "TIMESTAMP" are date-times and "VARCHAR2" is text.
 */
#include "db/oracle/declaredtype.h"

#include <QByteArray>

namespace db::oracle {

Type declaredType(const char* decl)
{
    if (!decl)
        return Type::Null;
    const QByteArray d = QByteArray(decl).toUpper();
    if (d.contains("DATE") || d.contains("TIME"))
        return Type::DateTime;
    if (d.contains("CHAR") || d.contains("TEXT") || d.contains("CLOB"))
        return Type::Text;
    if (d.contains("BLOB") || d.contains("RAW"))
        return Type::Binary;
    if (d.contains("INT") || d.contains("NUM") || d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB"))
        return Type::Float;
    // Both a missing declaration and an unmatched name such as "BOOLEAN" give Type::Null.
    return Type::Null;
}

} // namespace db::oracle
