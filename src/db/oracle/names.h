#pragma once
// How names of the host's dialect compare and how they are exposed.

#include <string>
#include <string_view>

#include "db/oracle/ast.h"

namespace db::oracle {

// Whether a name part was written in double quotes (kept as "..." in the tree).
bool isQuotedPart(std::string_view part);
// The part without its double quotes.
std::string unquotedPart(std::string_view part);
// Whether two names are the same name, as the host's database compares
// them for our objects (ASCII letters without regard to case).
bool sameName(std::string_view a, std::string_view b);
// The name by which the columns of `item` are qualified: its alias, else
// the table's last part.
std::string exposedName(const FromItem& item);
// The SQLite name of a schema-qualified object: the dotted name in upper case.
std::string qualifiedObjectName(const std::vector<std::string>& parts);

} // namespace db::oracle
