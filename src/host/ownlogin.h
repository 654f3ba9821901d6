#pragma once
// The connections of Database1: the host's, adopted, and the module's own
// login, used only when a query runs while no host connection is held.

#include <memory>

#include "db/connection.h"
#include "host/est03.h"

namespace db {
class Database;
}

namespace host {

// Wraps the host's connection without taking it over; throws
// std::invalid_argument for a missing handle or an unknown backend.
std::unique_ptr<db::Connection> adoptHostConnection(const Est03Connection* connection);

// Whether `connection` reaches the host's Oracle, which takes the module's
// statements as they stand (the stand-in takes them through the adapter).
bool speaksOracle(const db::Connection& connection);

// Logs in to the database file SERVER NAME of `database` as USER NAME with
// PASSWORD; throws with the database's message when the login is refused.
std::unique_ptr<db::Connection> logInByItself(const db::Database& database);

} // namespace host
