#pragma once
// The backend interface: a connection runs one text with positional
// parameters and hands back the rows of its result, if any. Backends
// (db/sqlite, later db/odbc) implement it; nothing above db/ sees them.

#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "db/value.h"

namespace db {

struct Column {
    QString name;
    Type type = Type::Null; // the declared type; Null when unknown
};

class Cursor {
public:
    virtual ~Cursor() = default;
    virtual const std::vector<Column>& columns() const = 0;
    // Fills `row` with the next row's values, one per column; false at the end.
    // Throws db::Error when the backend fails while stepping.
    virtual bool fetch(std::vector<Value>& row) = 0;
};

class Connection {
public:
    virtual ~Connection() = default;
    // Runs `text` (its parameters are '?' marks) with `params` bound in
    // order. Returns a cursor over the rows; a statement without rows gives
    // a cursor with no columns. Throws db::Error with the backend's message.
    virtual std::unique_ptr<Cursor> execute(const std::string& text, const std::vector<Value>& params) = 0;
    // The statements the backend runs for `text`, when it translates it
    // (the statement log shows them); empty when it sends the text as it is.
    virtual std::vector<std::string> translationOf(const std::string& text) { return {}; }
    // A short name of the backend ("sqlite", "odbc").
    virtual QString backendName() const = 0;
    // Whether the connection can still run statements.
    virtual bool isAlive() const = 0;
    // A unit of work: the statements run between begin() and commit() are
    // kept together, or all undone by rollback(). db::Database opens at most
    // one at a time. A unit is for writing: where the backend locks a whole
    // database, begin() takes the write lock up front, waiting for another
    // writer as long as the backend waits for a busy database. Each throws
    // db::Error with the backend's message.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

} // namespace db
