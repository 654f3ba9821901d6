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
// What the preview's "Exportar" does for the report it shows; the preview
// offers no export when it is empty.
using PreviewExport = std::function<void()>;

// Shows `report` in the preview, which offers `exportar` while it runs;
// throws std::runtime_error when no preview is registered, and whatever
// the preview throws.
void runPreview(reportengine::Report& report, const PreviewExport& exportar = {});

// The export of the report being previewed; empty outside runPreview.
const PreviewExport& previewExport();

} // namespace framework
