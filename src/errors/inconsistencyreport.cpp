/*
 * Keeps one report function in a function-local static, replaced by each registration and run on
 * request.
 */
#include "errors/inconsistencyreport.h"

#include <stdexcept>

namespace errors {

namespace {

InconsistencyReport& registered()
{
    static InconsistencyReport report;
    return report;
}

} // namespace

void setInconsistencyReport(InconsistencyReport report)
{
    registered() = std::move(report);
}

void showInconsistencyReport()
{
    if (!registered())
        throw std::runtime_error("The accounting inconsistency report is not available in this build");
    registered()();
}

} // namespace errors
