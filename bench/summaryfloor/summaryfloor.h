#pragma once
// The floor of a summary statement: the same rows written by hand for
// SQLite, run side by side with the module's statement on one plant. Both
// run through the backend's connection interface and fetch every row the
// same way, so that their times differ only by the SQL that SQLite runs.

#include <string>
#include <vector>

#include "db/value.h"

namespace db {
class Connection;
class Query;
}

namespace summaryfloor {

using Rows = std::vector<std::vector<db::Value>>;

// The breaks that have a floor, in increasing order.
std::vector<int> breaks();

// The floor of `quebra`, without its comment lines (a quote there would hide
// the references that follow): SQLite SQL whose :NAME references are parameters
// of the module's summary dataset of that break, for a run with no filter
// (all companies, warehouses, lines and products, every type of product,
// any days in stock, ordered by code). Throws std::runtime_error when the
// break has none or its file cannot be read.
std::string floorText(int quebra);

// The floor file `name` of this folder (e.g. "listas0.sql") without its
// comment lines; throws std::runtime_error when it cannot be read.
std::string floorFile(const std::string& name);

// Runs `text` on `connection` with, for each :NAME it references, the value
// that `query` holds for that name; returns every row. Throws db::Error
// when the query lacks a name or the statement fails.
Rows fetchAll(db::Connection& connection, const std::string& text, db::Query& query);

} // namespace summaryfloor
