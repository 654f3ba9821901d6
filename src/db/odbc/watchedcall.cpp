#include "db/odbc/watchedcall.h"

#include <chrono>
#include <future>

#include <sqlext.h>

#include "db/statementwatch.h"

namespace db::odbc {

namespace {

// How often the caller's thread asks the watcher while the driver works;
// the watcher itself decides how often it handles the screen's events.
constexpr std::chrono::milliseconds askEvery{20};

} // namespace

SQLRETURN watchedCall(SQLHSTMT stmt, const std::function<SQLRETURN()>& call)
{
    if (!statementsAreWatched())
        return call();
    std::future<SQLRETURN> working = std::async(std::launch::async, call);
    bool cancelled = false;
    while (working.wait_for(askEvery) != std::future_status::ready) {
        if (!cancelled && statementShouldStop()) {
            SQLCancel(stmt);
            cancelled = true;
        }
    }
    const SQLRETURN rc = working.get();
    if (cancelled)
        throw Interrupted();
    return rc;
}

} // namespace db::odbc
