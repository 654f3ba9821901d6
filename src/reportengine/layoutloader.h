#pragma once
// Loads a report layout from its XML file (schema in README.md).

#include <memory>

#include <QString>

#include "reportengine/report.h"

namespace reportengine {

// Reads the layout at path (a file or a Qt resource) into a report whose
// names are indexed. Throws Error naming the file: it cannot be opened, or
// (with line and column) it is not well-formed XML or breaks the schema.
std::unique_ptr<Report> loadLayout(const QString& path);

} // namespace reportengine
