#pragma once
// How the error window reaches the accounting inconsistency report: the
// report registers a function that creates its window, reopens its query
// and shows the window modally when the query has rows, then releases it.

#include <functional>

namespace errors {

using InconsistencyReport = std::function<void()>;

// Registers the report; an empty function removes it.
void setInconsistencyReport(InconsistencyReport report);
// Runs the registered report; throws std::runtime_error when none is.
void showInconsistencyReport();

} // namespace errors
