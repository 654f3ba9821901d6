#pragma once
// Display formats written the way the layouts carry them: FormatFloat-style
// number patterns ("#,0.000;-#,0.000") and FormatDateTime-style date
// patterns ("dd/mm/yyyy hh:nn"), printed with the module's settings:
// decimal ",", thousands ".", short date "dd/mm/yyyy".

#include <memory>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace reportengine {

struct FormatSettings {
    QChar decimalSeparator = u',';
    QChar thousandSeparator = u'.';
    QString shortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString longTimeFormat = QStringLiteral("hh:nn:ss");
};

// The settings every layout of the module prints with.
const FormatSettings& moduleFormatSettings();

// Formats value with a FormatFloat pattern (up to three sections:
// positive;negative;zero). Throws Error for patterns this engine does not
// print (scientific notation, literals between digit placeholders).
QString formatFloat(const QString& pattern, double value,
                    const FormatSettings& settings = moduleFormatSettings());

// Formats a date/time with a FormatDateTime pattern (d dd m mm yy yyyy h hh
// n nn s ss z zzz, "/" and ":" and quoted literals).
QString formatDateTime(const QString& pattern, const QDateTime& value,
                       const FormatSettings& settings = moduleFormatSettings());

// A display format of one component: parsed once, applied to every value.
class DisplayFormat {
public:
    // An empty pattern prints values in their own default form.
    explicit DisplayFormat(const QString& pattern = {});

    const QString& pattern() const { return m_pattern; }

    // Text of value: empty for null, empty for a numeric zero when
    // blankWhenZero; numbers through the number pattern, dates through the
    // date pattern, other values as text. Throws Error for a bad number pattern.
    QString apply(const QVariant& value, bool blankWhenZero) const;

private:
    struct NumberPattern;
    const NumberPattern& numberPattern() const;

    QString m_pattern;
    mutable std::shared_ptr<const NumberPattern> m_number;
};

} // namespace reportengine
