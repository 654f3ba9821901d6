#include "reportengine/textmeasure.h"

#include "reportengine/fonts.h"

namespace reportengine {

namespace {

// The resolution text is measured at; high enough that hinting does not
// move line breaks.
constexpr double measureDpi = 720.0;
constexpr double mmPerPixel = 25.4 / measureDpi;

} // namespace

TextMeasure::TextMeasure() : m_device(1, 1, QImage::Format_ARGB32)
{
    const int dotsPerMeter = qRound(measureDpi / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
    loadPinnedFonts();
}

TextMeasure::~TextMeasure() = default;

QFontMetricsF& TextMeasure::metrics(const FontStyle& font)
{
    for (auto& [spec, metrics] : m_metrics) {
        if (spec == font)
            return *metrics;
    }
    m_metrics.emplace_back(font, std::make_unique<QFontMetricsF>(pinnedFont(font), &m_device));
    return *m_metrics.back().second;
}

double TextMeasure::lineHeight(const FontStyle& font)
{
    return metrics(font).lineSpacing() * mmPerPixel;
}

double TextMeasure::width(const FontStyle& font, const QString& text)
{
    return metrics(font).horizontalAdvance(text) * mmPerPixel;
}

QStringList TextMeasure::lines(const FontStyle& font, const QString& text, double widthMm, bool wrap)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList paragraphs = normal.split(u'\n');
    if (!wrap)
        return paragraphs;
    QFontMetricsF& fm = metrics(font);
    const double limit = widthMm / mmPerPixel;
    QStringList out;
    for (const QString& paragraph : paragraphs) {
        if (fm.horizontalAdvance(paragraph) <= limit) {
            out.append(paragraph);
            continue;
        }
        const QStringList words = paragraph.split(u' ');
        QString line;
        for (const QString& word : words) {
            const QString candidate = line.isEmpty() ? word : line + u' ' + word;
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
