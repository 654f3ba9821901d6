#include "framework/previewrunner.h"

#include <stdexcept>

namespace framework {

namespace {

PreviewRunner& registered()
{
    static PreviewRunner runner;
    return runner;
}

} // namespace

void setPreviewRunner(PreviewRunner runner)
{
    registered() = std::move(runner);
}

void runPreview(reportengine::Report& report)
{
    if (!registered())
        throw std::runtime_error("The preview window is not available in this build");
    registered()(report);
}

} // namespace framework
