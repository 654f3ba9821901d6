#pragma once
// The translator of the host's Oracle dialect into SQLite SQL.
//
// What it keeps of the host's database: (+) outer joins (also chained, in
// UNION ALL branches, inline views and scalar sub-selects), '' as NULL,
// || ignoring NULLs, DECODE matching NULL with NULL, the built-ins of
// builtins.cpp with the host's meaning, DUAL, SYSDATE ("SYS.SYSDATE"()),
// USER ("SYS.USER"()), schema-qualified tables, views, functions and
// procedures as one quoted upper-case name ("ZEMRA_MAT.CAMARA",
// "ZEMRA.PKG_ZEMRA.GET_EMPRESA"()), DELETE without FROM, anonymous blocks
// of calls and data changes (one statement each; a call becomes
// SELECT "X.P"(...)), SET ROLE r IDENTIFIED BY p (SELECT "SYS.SET_ROLE"('R', 'p');
// role and password may also be parameters), NULLs last in ORDER BY, exact
// division, text compared with numbers as numbers (a parameter or literal
// that is no number fails with "ORA-01722: invalid number"), and DECODE
// converting its value and search values to the type of the first search
// value and its results to the type of the first result.
//
// Date columns of a result are the columns declared DATE in the database
// (read with PRAGMA table_info on the handle last prepared) and the
// computed columns whose value kind is a date by the rules of resolver.h.
// A parameter echoed as a column is of unknown kind: it is reported as an
// echoed parameter, whose type the bound value gives.
//
// Parameter marks come out numbered ?1..?N within each statement, N being
// the statement's share of the text's marks, so that binding 1..N (the
// highest number SQLite reports) consumes them in order; a number may occur
// several times (DECODE repeats its value). A mark inside a comment is
// counted, as the parameter references of the text are, and its number is
// left unused.
//
// A query that groups a UNION ALL of plain queries may be written grouped
// branch by branch (partialaggregates.h), with the same rows, when SQLite's
// planner (of the handle last prepared, or the one given with planWith)
// groups a branch as it reads it.
//
// Comments are dropped. A text outside the dialect fails with a db::Error
// naming the construct and its line and column.

#include <memory>

#include "db/oracle/translator.h"

namespace db::oracle {

// A translator from the host's Oracle dialect.
std::unique_ptr<Translator> makeOracleTranslator();

// Registers on `handle` the functions that translated statements call and
// makes a double-quoted word always a name. The translator's prepare() does
// it; so does the loadable extension, for a handle a driver opened. Throws
// db::Error when SQLite refuses.
void prepareHandle(sqlite3* handle);

} // namespace db::oracle
