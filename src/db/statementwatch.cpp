#include "db/statementwatch.h"

#include <QtGlobal>

namespace db {

namespace {

StatementWatcher& installed()
{
    static StatementWatcher watcher;
    return watcher;
}

// A watcher runs one at a time: what it does (handling events) never asks it again.
bool watching = false;

} // namespace

WatchStatements::WatchStatements(StatementWatcher watcher) : previous_(std::move(installed()))
{
    installed() = std::move(watcher);
}

WatchStatements::~WatchStatements()
{
    installed() = std::move(previous_);
}

bool statementsAreWatched() noexcept
{
    return bool(installed());
}

bool statementShouldStop() noexcept
{
    if (!installed() || watching)
        return false;
    watching = true;
    bool stop = false;
    try {
        stop = installed()();
    } catch (const std::exception& e) {
        qWarning("The statement watcher failed: %s", e.what());
    } catch (...) {
        qWarning("The statement watcher failed");
    }
    watching = false;
    return stop;
}

} // namespace db
