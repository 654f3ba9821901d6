#pragma once
// The part of a TrueType font a PDF needs: only the glyphs its pages draw,
// each at its original index (the pages were written before the subset was
// made, and address glyphs by the whole font's indexes), so that a file
// carries a few kilobytes of each font instead of the whole font.

#include <map>

#include <QByteArray>
#include <QString>

namespace reportengine {

// The font file data (named file in messages) cut down to glyphs, each with
// the character it stands for (kept in the subset's character map). Throws
// Error when the font cannot be subset.
QByteArray subsetFont(const QByteArray& data, const QString& file, const std::map<quint16, char32_t>& glyphs);

// The six capital letters that tag a subset font's name ("ABCDEF+Name"),
// the same for the same glyphs, different for (nearly always) others.
QByteArray subsetTag(int face, const std::map<quint16, char32_t>& glyphs);

} // namespace reportengine
