#pragma once
// Enabling the role ZEMRA_USER after the module's own login. Oracle takes
// no bind variable in SET ROLE ... IDENTIFIED BY: there the password is
// written into the statement as a quoted identifier; the host's SQLite
// stand-in keeps the bound parameter senha.

#include <QString>

namespace db {
class Query;
}

namespace host {

// Sets `query` to the statement sql/set_role.sql for `password`: bound on
// the stand-in, written in as "password" when `oracle`. Throws
// std::runtime_error (a message for the user) for an Oracle password that
// holds a double quote or a control character, which no quoted identifier
// can hold.
void setRoleStatement(db::Query& query, const QString& password, bool oracle);

} // namespace host
