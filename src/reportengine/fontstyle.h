#pragma once
// The font of a component as a layout names it: family, size in points and
// style. Every family prints in the engine's pinned font (see fonts.h).

#include <QString>

namespace reportengine {

struct FontStyle {
    QString family = QStringLiteral("Arial");
    double size = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const FontStyle& other) const = default;
};

} // namespace reportengine
