#pragma once
// How the print window reaches the preview window: the preview registers a
// runner that creates the preview window, runs it modally on a report and
// releases it (also when the run fails).

#include <functional>

namespace reportengine {
class Report;
}

namespace framework {

using PreviewRunner = std::function<void(reportengine::Report& report)>;

// Registers the preview; an empty runner removes it.
void setPreviewRunner(PreviewRunner runner);
// Shows `report` in the preview; throws std::runtime_error when no preview
// is registered, and whatever the preview throws.
void runPreview(reportengine::Report& report);

} // namespace framework
