#pragma once
// A prepared SQLite statement owned for its lifetime, with typed binding
// and reading. SQL always comes from the library's resource files.

#include <cstdint>
#include <optional>
#include <string>

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace hostdb {

// The text of the resource file :/hostdb/<name> (e.g. "sql/logon_user.sql").
// Throws Error when the resource does not exist.
QString sqlResource(const QString& name);

// Runs every statement of a text, which takes no parameters, in order.
// Throws Error with SQLite's message.
void execScript(sqlite3* db, const QString& sql);

class Statement {
public:
    // Prepares the single statement of the resource file `name`; throws
    // Error naming the file when it does not compile.
    Statement(sqlite3* db, const QString& resourceName);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binders for parameter `index` (1-based); std::nullopt binds NULL.
    void bind(int index, std::int64_t value);
    void bind(int index, int value) { bind(index, std::int64_t(value)); }
    void bind(int index, double value);
    void bind(int index, const QString& value);
    void bind(int index, const QByteArray& blob);
    void bindNull(int index);
    template <typename T>
    void bind(int index, const std::optional<T>& value)
    {
        if (value) bind(index, *value); else bindNull(index);
    }

    // Binds all values from parameter 1 on, runs the statement to its end
    // and resets it for the next row. Throws Error on failure.
    template <typename... Values>
    void execute(const Values&... values)
    {
        int index = 0;
        (bind(++index, values), ...);
        run();
    }

    // Steps once: true when a row is available. Throws Error on failure.
    bool next();
    // Runs to completion (no rows expected) and resets.
    void run();
    void reset();

    bool isNull(int column) const;
    std::int64_t integer(int column) const;
    double number(int column) const;
    QString text(int column) const;

private:
    void check(int rc) const;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString name_;
};

} // namespace hostdb
