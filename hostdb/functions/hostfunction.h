#pragma once
// How a host function is written: a plain C++ body that reads SQLite
// arguments and returns a Result or throws; the trampoline turns a thrown
// exception into the SQL error of the calling statement.

#include <cstdint>
#include <exception>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

struct sqlite3_context;
struct sqlite3_value;

namespace hostdb {

class Session;

// What a host function returns: NULL, an integer, a number or a text (an
// empty text is NULL, as the host's database treats it).
using Result = std::variant<std::monostate, std::int64_t, double, QString>;

// The arguments of one call.
class Args {
public:
    Args(int count, sqlite3_value** values) : count_(count), values_(values) {}
    bool isNull(int i) const;
    // Text of argument i; a null QString for NULL.
    QString text(int i) const;
    // Number of argument i; nothing for NULL. Text is read as a number and
    // fails with "ORA-01722: invalid number" when it is not one.
    std::optional<double> number(int i) const;

private:
    int count_;
    sqlite3_value** values_;
};

using Body = Result (*)(Session& session, const Args& args);

void deliver(sqlite3_context* context, const Result& result);
void fail(sqlite3_context* context, const char* message);
Session& sessionOf(sqlite3_context* context);

// The SQLite callback for a body: runs it and delivers its result, or its
// exception's message as the statement's error.
template <Body body>
void trampoline(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    try {
        deliver(context, body(sessionOf(context), Args(argc, argv)));
    } catch (const std::exception& e) {
        fail(context, e.what());
    }
}

struct HostFunction {
    const char* name;   // upper-case dotted name, e.g. "ZEMRA.SO_NUMERO"
    int arguments;
    bool deterministic; // same arguments, same result, no side effects
    void (*callback)(sqlite3_context*, int, sqlite3_value**);
};

// The functions of each area, registered together by install().
std::vector<HostFunction> sessionFunctions();
std::vector<HostFunction> formatFunctions();
std::vector<HostFunction> lookupFunctions();
std::vector<HostFunction> procedureFunctions();

} // namespace hostdb
