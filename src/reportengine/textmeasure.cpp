/*
 * Measures text in millimetres by laying it out on a 1×1 image set to 720 dpi, so results do not
 * depend on any screen or printer. entry() finds or creates one Metrics per font, holding a
 * QFontMetricsF bound to that image, a table of printable-ASCII advances and a hash of advances of
 * whole texts. width() and fits() go through advance(), which shapes each distinct text once;
 * lineHeight(), elided() and lines() ask the font metrics directly. Every pixel result is turned
 * into millimetres with mmPerPixel, e.g. 72 px × 25.4 / 720 = 2.54 mm.
 */
#include "reportengine/textmeasure.h"

#include <algorithm>

#include "reportengine/fonts.h"

namespace reportengine {

namespace {

// The resolution text is measured at; high enough that hinting does not
// move line breaks.
constexpr double measureDpi = 720.0;
constexpr double mmPerPixel = 25.4 / measureDpi;
// Distinct texts whose advance a font keeps: a report repeats its names and
// codes on every page, while its numbers rarely repeat.
constexpr qsizetype keptAdvances = 4096;

} // namespace

TextMeasure::TextMeasure() : m_device(1, 1, QImage::Format_ARGB32)
{
    // 720 / 0.0254 = 28346.46…, rounded to 28346 dots per metre, because QImage stores its
    // resolution as whole dots per metre.
    const int dotsPerMeter = qRound(measureDpi / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
    loadPinnedFonts();
}

TextMeasure::~TextMeasure() = default;

TextMeasure::Metrics& TextMeasure::entry(const FontStyle& font)
{
    // A font's metrics and ASCII table are built only on its first use. Later calls find it by
    // FontStyle equality in this linear search.
    for (Metrics& m : m_metrics) {
        if (m.font == font)
            return m;
    }
    // The metrics are bound to m_device, so they measure at its 720 dpi. They are held by
    // unique_ptr, so a reference returned by metrics() stays valid when m_metrics grows.
    auto metrics = std::make_unique<QFontMetricsF>(pinnedFont(font), &m_device);
    std::array<double, 0x7f - 0x20> ascii{};
    for (char16_t c = 0x20; c < 0x7f; ++c)
        ascii[c - 0x20] = metrics->horizontalAdvance(QChar(c));
    m_metrics.push_back({font, std::move(metrics), ascii, {}});
    return m_metrics.back();
}

double TextMeasure::lineHeight(const FontStyle& font)
{
    return metrics(font).lineSpacing() * mmPerPixel;
}

double TextMeasure::advance(Metrics& m, const QString& text)
{
    const auto found = m.advances.constFind(text);
    if (found != m.advances.constEnd())
        return *found;
    // The whole hash is emptied once it holds 4096 texts, so it never holds more than that.
    if (m.advances.size() >= keptAdvances)
        m.advances.clear();
    // insert() returns an iterator to the stored advance, which is read back as the result.
    return *m.advances.insert(text, m.metrics->horizontalAdvance(text));
}

double TextMeasure::width(const FontStyle& font, const QString& text)
{
    return advance(entry(font), text) * mmPerPixel;
}

bool TextMeasure::fits(const FontStyle& font, const QString& text, double widthMm)
{
    Metrics& m = entry(font);
    // Most texts are ASCII, whose advance is the sum of their characters':
    // no need to shape them.
    double sum = 0;
    for (QChar c : text) {
        // A control or non-ASCII character means the text must be shaped, so the whole text is
        // measured through advance().
        if (c.unicode() < 0x20 || c.unicode() >= 0x7f)
            return advance(m, text) * mmPerPixel <= widthMm + 1e-6;
        sum += m.asciiAdvances[c.unicode() - 0x20];
    }
    // With advances of 50 and 45 px, "AB" is 95 px ≈ 3.35 mm. The 1e-6 mm margin lets a text
    // exactly as wide as the limit fit despite rounding. An empty text sums to 0.
    return sum * mmPerPixel <= widthMm + 1e-6;
}

QString TextMeasure::elided(const FontStyle& font, const QString& text, double widthMm)
{
    // Millimetres are turned into pixels by dividing, e.g. 10 mm → 283.46 px.
    return metrics(font).elidedText(text, Qt::ElideRight, widthMm / mmPerPixel);
}

QStringList TextMeasure::lines(const FontStyle& font, const QString& text, double widthMm, bool wrap)
{
    QString normal = text;
    // CRLF is folded to LF first, so splitting on LF leaves no trailing CR in a line.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList paragraphs = normal.split(u'\n');
    if (!wrap)
        return paragraphs;
    QFontMetricsF& fm = metrics(font);
    const double limit = widthMm / mmPerPixel;
    QStringList out;
    for (const QString& paragraph : paragraphs) {
        // A paragraph that fits whole is kept as it is, spaces included; an empty one is kept as
        // an empty line.
        if (fm.horizontalAdvance(paragraph) <= limit) {
            out.append(paragraph);
            continue;
        }
        const QStringList words = paragraph.split(u' ');
        QString line;
        for (const QString& word : words) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
            // Words are added while the line still fits. A line is never left empty, so a word
            // wider than the limit takes a line alone. With room for "ab cd" but not "ab cd ef",
            // the lines are "ab cd" and "ef".
            if (!line.isEmpty() && fm.horizontalAdvance(candidate) > limit) {
                out.append(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        out.append(line);
    }
    return out;
}

} // namespace reportengine
