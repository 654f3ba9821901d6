#pragma once
// Watching the statements that run: while a statement works, the backend
// asks the installed watcher now and then whether to go on (the watcher may
// let the user interface handle its events meanwhile). A statement the
// watcher stops fails with db::Interrupted. Callers of the database keep a
// synchronous API; only the one who installs a watcher sees it run.

#include <functional>

#include "db/error.h"

namespace db {

// A statement stopped by its watcher.
class Interrupted : public Error {
public:
    Interrupted() : Error(QStringLiteral("A consulta foi interrompida.")) {}
};

// Returns true to stop the statement that is working.
using StatementWatcher = std::function<bool()>;

// Installs a watcher for its lifetime; the one installed before comes back
// afterwards. One thread (the user interface's) installs and runs them.
class WatchStatements {
public:
    explicit WatchStatements(StatementWatcher watcher);
    ~WatchStatements();
    WatchStatements(const WatchStatements&) = delete;
    WatchStatements& operator=(const WatchStatements&) = delete;

private:
    StatementWatcher previous_;
};

// For backends: whether a watcher is installed, so that a statement that
// cannot ask it while it works (a driver's call) is worth running where it
// can be cancelled.
bool statementsAreWatched() noexcept;

// For backends, called now and then while a statement works: whether the
// installed watcher wants it stopped (false without a watcher, and when the
// watcher fails). Never throws.
bool statementShouldStop() noexcept;

} // namespace db
