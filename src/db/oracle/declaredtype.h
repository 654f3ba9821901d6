#pragma once
// The type of an SQLite result column, from the type its table declares.

#include "db/value.h"

namespace db::oracle {

// DATE/TIME types are date-times, CHAR/TEXT/CLOB texts, BLOB/RAW binaries,
// the numeric types floats; null (or any other name) is Type::Null.
Type declaredType(const char* decl);

} // namespace db::oracle
