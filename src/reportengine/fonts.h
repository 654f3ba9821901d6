#pragma once
// The pinned font: Liberation Sans, shipped with the engine, so that text is
// measured (and pages break) the same on every machine. Layout families
// such as "Arial" print in it.

#include <QFont>

#include "reportengine/fontstyle.h"

namespace reportengine {

// Registers the shipped font files with the application (once). Needs a
// QGuiApplication; throws Error when a font file cannot be loaded.
void loadPinnedFonts();

// The family every layout font prints in.
QString pinnedFamily();

// The shipped font file (a resource path) that spec prints in: the face of
// its weight and slant.
QString pinnedFontFile(const FontStyle& spec);

// The QFont of spec at its point size, in the pinned family.
QFont pinnedFont(const FontStyle& spec);

} // namespace reportengine
