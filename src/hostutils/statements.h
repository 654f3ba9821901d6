#pragma once
// The statements of the utility routines, kept as SQL resources.

#include <QString>

namespace hostutils {

// The text of the statement `name` (sql/<name>.sql); throws when missing.
QString utilityStatement(const char* name);

} // namespace hostutils
