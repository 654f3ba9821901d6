/*
 * Keeps the registered preview runner and the export offered during a run in function-local
 * statics; runPreview sets the offer, calls the runner, and a guard clears the offer on return or
 * throw, so previewExport is empty outside a run.
 */
#include "framework/previewrunner.h"

#include <stdexcept>

namespace framework {

namespace {

PreviewRunner& registered()
{
    static PreviewRunner runner;
    return runner;
}

PreviewExport& offered()
{
    static PreviewExport exportar;
    return exportar;
}

} // namespace

void setPreviewRunner(PreviewRunner runner)
{
    registered() = std::move(runner);
}

void runPreview(reportengine::Report& report, const PreviewExport& exportar)
{
    if (!registered())
        throw std::runtime_error("The preview window is not available in this build");
    struct Offer {
        explicit Offer(const PreviewExport& e) { offered() = e; }
        ~Offer() { offered() = nullptr; }
    } offer(exportar);
    registered()(report);
}

const PreviewExport& previewExport()
{
    return offered();
}

} // namespace framework
