#pragma once
// The SQLite backend: runs the module's statements on an SQLite handle,
// through a translator from the module's dialect, with translations and
// prepared statements cached by text.

#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "db/connection.h"
#include "db/oracle/translator.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db::sqlite {

class Connection : public db::Connection {
public:
    // Opens (and later closes) the file at `path`; throws db::Error when it
    // cannot be opened.
    static std::unique_ptr<Connection> open(const QString& path, std::unique_ptr<oracle::Translator> translator);
    // Uses a handle that someone else opened; never closes it.
    static std::unique_ptr<Connection> adopt(sqlite3* handle, std::unique_ptr<oracle::Translator> translator);
    ~Connection() override;

    std::unique_ptr<Cursor> execute(const std::string& text, const std::vector<Value>& params) override;
    QString backendName() const override { return QStringLiteral("sqlite"); }
    bool isAlive() const override;
    // A savepoint: a transaction of its own, or a part of the one the
    // owner of an adopted handle has open.
    void begin() override;
    void commit() override;
    void rollback() override;

    sqlite3* handle() const { return handle_; }

    // Statement handed back by a finished cursor for reuse.
    void release(sqlite3_stmt* stmt, const std::string& sql);

private:
    Connection(sqlite3* handle, bool owned, std::unique_ptr<oracle::Translator> translator);
    const oracle::Translation& translation(const std::string& text);
    sqlite3_stmt* statement(const std::string& sql);
    // Runs a statement of the backend's own, with no parameters and no rows.
    void run(const char* sql);

    sqlite3* handle_;
    bool owned_;
    std::unique_ptr<oracle::Translator> translator_;
    std::unordered_map<std::string, oracle::Translation> translations_;
    // Idle prepared statements by SQL; at most a few dozen are kept.
    std::list<std::pair<std::string, sqlite3_stmt*>> idle_;
};

} // namespace db::sqlite
