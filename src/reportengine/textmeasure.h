#pragma once
// Text measurement in millimetres on the pinned font at a fixed resolution,
// independent of screens and printers, so that memos wrap and pages break
// the same on every device.

#include <array>
#include <memory>
#include <vector>

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>

#include "reportengine/fontstyle.h"

namespace reportengine {

class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();

    // Distance between two baselines of font, in mm.
    double lineHeight(const FontStyle& font);
    // Advance width of text in font, in mm.
    double width(const FontStyle& font, const QString& text);
    // True when text is no wider than widthMm in font.
    bool fits(const FontStyle& font, const QString& text, double widthMm);
    // Text cut at its end with an ellipsis so that it is no wider than widthMm.
    QString elided(const FontStyle& font, const QString& text, double widthMm);
    // Lines of text broken at its line breaks (empty lines kept) and, when
    // wrap, at word boundaries so that each line fits widthMm; a word wider
    // than the line keeps its own line.
    QStringList lines(const FontStyle& font, const QString& text, double widthMm, bool wrap);

private:
    struct Metrics {
        FontStyle font;
        std::unique_ptr<QFontMetricsF> metrics;
        // Advances of the printable ASCII characters, in pixels. Unkerned
        // and without ligatures, an ASCII text is as wide as its characters.
        std::array<double, 0x7f - 0x20> asciiAdvances;
        // Advances of texts already shaped, in pixels; emptied when full.
        QHash<QString, double> advances;
    };
    Metrics& entry(const FontStyle& font);
    QFontMetricsF& metrics(const FontStyle& font) { return *entry(font).metrics; }
    // Advance of text in pixels, shaped once per distinct text.
    static double advance(Metrics& m, const QString& text);

    QImage m_device;
    std::vector<Metrics> m_metrics;
};

} // namespace reportengine
