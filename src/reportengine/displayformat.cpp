/*
 * Turns numbers and dates into display text from pattern strings. A number pattern is split into
 * up to three ';' sections, and each section is parsed into literal prefix and suffix, digit
 * counts and grouping. The value is taken to 15 significant digits, rounded to its section's
 * decimals and laid out with the settings' separators. A date pattern is walked run by run of
 * equal letters, and each run is replaced by a part of the date or time. DisplayFormat::apply
 * chooses the path by the value's type and keeps the parsed number sections after their first use.
 */
#include "reportengine/displayformat.h"

#include <cmath>
#include <charconv>
#include <cstring>
#include <cstdlib>

#include <QLocale>

#include "reportengine/error.h"

namespace reportengine {

// One default-constructed instance, built on first use and returned to every caller.
const FormatSettings& moduleFormatSettings()
{
    static const FormatSettings settings;
    return settings;
}

namespace {

// One section of a number pattern: literal text around the digits, digit
// counts and whether the integer digits are grouped by thousands.
struct NumberSection {
    QString prefix;
    QString suffix;
    bool hasDigits = false;
    bool grouping = false;
    int intMin = 0;
    int fracMin = 0;
    int fracMax = 0;
    // True for an empty section text, which formatSections treats as if the section were absent.
    bool empty = true;
};

// Splits at ';' outside quotes; the quote characters stay in the section text for parseSection. At
// least one section always comes back: "" gives one empty section, and "0;" gives "0" and an empty
// one.
QList<QString> splitSections(const QString& pattern)
{
    QList<QString> sections{QString()};
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

// Literals before the first placeholder build the prefix; those after it collect in pending and
// become the suffix, so a placeholder after them throws. A ',' before the point only turns
// grouping on and is never printed, a ',' after the point is dropped, and a second '.' is a
// literal. A quote with no closing mate takes the rest of the text as literal.
NumberSection parseSection(const QString& text, const QString& pattern)
{
    NumberSection s;
    s.empty = text.isEmpty();
    int intCount = 0, firstIntZero = -1, fracCount = 0, lastFracZero = 0;
    bool afterPoint = false;
    QString pending;
    auto literal = [&](const QString& lit) {
        if (s.hasDigits)
            pending += lit;
        else
            s.prefix += lit;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end;
            literal(text.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u'0' || c == u'#') {
            if (!pending.isEmpty())
                throw Error(QStringLiteral("display format \"%1\": text between digit placeholders is not supported").arg(pattern));
            s.hasDigits = true;
            if (afterPoint) {
                ++fracCount;
                if (c == u'0')
                    lastFracZero = fracCount;
            } else {
                if (c == u'0' && firstIntZero < 0)
                    firstIntZero = intCount;
                ++intCount;
            }
        } else if (c == u',') {
            if (!afterPoint)
                s.grouping = true;
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else if ((c == u'E' || c == u'e') && i + 1 < text.size() && (text.at(i + 1) == u'+' || text.at(i + 1) == u'-')) {
            throw Error(QStringLiteral("display format \"%1\": scientific notation is not supported").arg(pattern));
        } else {
            literal(QString(c));
        }
    }
    s.suffix = pending;
    // Counts the integer placeholders from the first '0' to the point: "#,##0" gives 1, "#0#"
    // gives 2. fracMin ends at the last '0' after the point, while fracMax counts every
    // placeholder there: "0.0#" gives 1 and 2.
    s.intMin = firstIntZero < 0 ? 0 : intCount - firstIntZero;
    s.fracMin = lastFracZero;
    s.fracMax = fracCount;
    return s;
}

// Decimal digits of a non-negative value: digits[0, point) are the integer
// part, digits[point, length) the fraction.
struct Digits {
    // roundedDigits keeps length below this size, cutting the decimals kept when point plus
    // decimals would not fit.
    char digits[420];
    int length = 0;
    int point = 0;
};

// Digits of value taken to 15 significant digits, as the pattern language
// expects, then rounded half away from zero to `decimals` places. Returns
// false when every digit is zero.
bool roundedDigits(double value, int decimals, Digits& out)
{
    char buf[48];
    // Precision 14 yields one digit, the point, 14 more digits and the exponent, so buf[0] and
    // buf[2..15] are the 15 significant digits and the signed exponent starts at buf[17].
    const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    *written.ptr = '\0';
    const int exponent = std::atoi(buf + 17);
    char* d = out.digits;
    int length = 0;
    // A value below 1 gets zeros in front so that digits[0] is the units digit: 0.00123 (exponent
    // -3) gives "000123…" with point 1.
    if (exponent < 0) {
        for (int i = 0; i < -exponent; ++i)
            d[length++] = '0';
        out.point = 1;
    } else {
        out.point = exponent + 1;
    }
    d[length++] = buf[0];
    for (int i = 2; i < 16; ++i)
        d[length++] = buf[i];
    // Large values get zeros up to the point: 1e20 has point 21 and only 15 significant digits.
    while (length < out.point)
        d[length++] = '0';
    const int keep = std::min(out.point + decimals, static_cast<int>(sizeof out.digits) - 1);
    if (length > keep) {
        // Rounds half away from zero on the first dropped digit. A carry through all nines adds a
        // digit in front: 9.995 to 2 decimals gives digits "1000" with point 2, that is 10.00.
        const bool up = d[keep] >= '5';
        length = keep;
        if (up) {
            int i = keep - 1;
            for (; i >= 0 && d[i] == '9'; --i)
                d[i] = '0';
            if (i >= 0) {
                ++d[i];
            } else {
                std::memmove(d + 1, d, static_cast<size_t>(length));
                d[0] = '1';
                ++length;
                ++out.point;
            }
        }
    }
    // Pads with zeros so the fraction has the requested number of digits; applySection may trim
    // them again.
    while (length < keep)
        d[length++] = '0';
    out.length = length;
    // The zero test runs after rounding, so 0.004 rounded to two decimals counts as zero.
    for (int i = 0; i < length; ++i) {
        if (d[i] != '0')
            return true;
    }
    return false;
}

// Drops leading zeros of the integer part, then pads back with zeros up to intMin: 0.5 prints ",5"
// with "#.0" and "0,5" with "0.0".
QString applySection(const NumberSection& s, const Digits& value, const FormatSettings& settings)
{
    // A section with no placeholders prints its literals only, whatever the value.
    if (!s.hasDigits)
        return s.prefix;
    int first = 0;
    while (first < value.point && value.digits[first] == '0')
        ++first;
    const int intLength = value.point - first;
    const int padding = std::max(0, s.intMin - intLength);
    QString out = s.prefix;
    out.reserve(out.size() + (intLength + padding) * 2 + s.fracMax + s.suffix.size() + 2);
    const int n = intLength + padding;
    for (int i = 0; i < n; ++i) {
        // A separator goes before each position that has a multiple of three digits left after it:
        // 1234567 prints "1.234.567".
        if (s.grouping && i > 0 && (n - i) % 3 == 0)
            out += settings.thousandSeparator;
        out += QLatin1Char(i < padding ? '0' : value.digits[first + i - padding]);
    }
    int fracLength = std::min(s.fracMax, value.length - value.point);
    // Trailing zeros are trimmed back to fracMin: 1234.5 with "#,##0.0#" rounds to "1234.50" and
    // prints "1.234,5".
    while (fracLength > s.fracMin && value.digits[value.point + fracLength - 1] == '0')
        --fracLength;
    if (fracLength > 0) {
        out += settings.decimalSeparator;
        out += QLatin1String(value.digits + value.point, fracLength);
    }
    out += s.suffix;
    return out;
}

// Whole values below 1e15 in magnitude print as plain integers with no separators. Other values
// print with up to 15 significant digits, possibly with an exponent, and '.' is replaced by the
// decimal separator.
QString generalNumber(const QVariant& value, const FormatSettings& settings)
{
    const double d = value.toDouble();
    if (std::abs(d) < 1e15 && d == std::floor(d))
        return QString::number(static_cast<qint64>(d));
    QString text = QString::number(d, 'g', 15);
    text.replace(u'.', settings.decimalSeparator);
    return text;
}

// Only these integer and floating types count as numbers; bool, char and strings of digits go to
// the text path in apply.
bool isNumeric(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Length of the run of the character at i, ignoring case, so "dD" is one run of two.
int runLength(const QString& pattern, qsizetype i)
{
    const QChar c = pattern.at(i).toLower();
    int n = 1;
    while (i + n < pattern.size() && pattern.at(i + n).toLower() == c)
        ++n;
    return n;
}

QString twoDigits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Sections past the third are ignored. splitSections always yields at least one section, so
// sections[0] exists.
QList<NumberSection> parsePattern(const QString& pattern)
{
    QList<NumberSection> sections;
    for (const QString& t : splitSections(pattern).mid(0, 3))
        sections.append(parseSection(t, pattern));
    return sections;
}

// A value that rounds to zero prints through the zero section, or through
// the positive one without a sign: "-0" is never printed.
QString formatSections(const QList<NumberSection>& sections, double value, const FormatSettings& settings)
{
    const bool negative = value < 0;
    // A negative value uses the second section when that section has text. That section gets no
    // automatic sign, so "0;(0)" prints -5 as "(5)", while a value printed through the first
    // section gets a '-' in front.
    const int pick = negative && sections.size() >= 2 && !sections[1].empty ? 1 : 0;
    Digits digits;
    // Rounding uses the chosen section's decimals, so whether the value counts as zero depends on
    // that section.
    if (!roundedDigits(std::abs(value), sections[pick].fracMax, digits)) {
        if (sections.size() >= 3 && !sections[2].empty) {
            Digits zero;
            // The zero section is formatted from a true zero with its own decimal count.
            roundedDigits(0, sections[2].fracMax, zero);
            return applySection(sections[2], zero, settings);
        }
        return applySection(sections[0], digits, settings);
    }
    const QString body = applySection(sections[pick], digits, settings);
    return negative && pick == 0 ? QStringLiteral("-") + body : body;
}

} // namespace

// Parsed sections of a DisplayFormat, held through a shared pointer so that copies of a format
// made after parsing share them.
struct DisplayFormat::NumberPattern {
    QList<NumberSection> sections;
};

// Parses the pattern again on every call; DisplayFormat keeps the parsed form instead.
QString formatFloat(const QString& pattern, double value, const FormatSettings& settings)
{
    return formatSections(parsePattern(pattern), value, settings);
}

// Date and time apart, so that a date alone never goes through the time zone.
static QString formatParts(const QString& pattern, const QDate& date, const QTime& time, const FormatSettings& settings)
{
    // Day and month names always come from the Brazilian Portuguese locale, whatever the system
    // locale is.
    static const QLocale names(QLocale::Portuguese, QLocale::Brazil);
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        const QChar lower = c.toLower();
        const int n = runLength(pattern, i);
        // Quoted text is copied as it stands and does not touch the hour flag. An unclosed quote
        // copies the rest of the pattern, and stepping past it ends the loop.
        if (c == u'"' || c == u'\'') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            out += pattern.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        int used = n;
        bool hour = false;
        // d and dd print the day, ddd and dddd the weekday name. Five or more letters print the
        // short date format and use up to six letters, so "ddddddd" leaves one 'd' for the next
        // round.
        if (lower == u'd') {
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += twoDigits(date.day());
            else if (n == 3)
                out += names.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (n == 4)
                out += names.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else {
                out += formatParts(settings.shortDateFormat, date, time, settings);
                used = std::min(n, 6);
            }
        } else if (lower == u'm') {
            // Right after an hour, m or mm prints minutes; otherwise m and mm print the month
            // number, mmm the short name and mmmm the long name. A run longer than four letters
            // starts a new run.
            used = std::min(n, 4);
            if (afterHour && used <= 2)
                out += used == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            else if (used == 1)
                out += QString::number(date.month());
            else if (used == 2)
                out += twoDigits(date.month());
            else
                out += names.monthName(date.month(), used == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
        } else if (lower == u'y') {
            // Two letters or fewer print the year modulo 100, more print four digits; the whole
            // run is used up, so "yyy" also prints four digits.
            out += n <= 2 ? twoDigits(date.year() % 100) : QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
        } else if (lower == u'h') {
            used = std::min(n, 2);
            out += used == 1 ? QString::number(time.hour()) : twoDigits(time.hour());
            hour = true;
        } else if (lower == u'n') {
            used = std::min(n, 2);
            out += used == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
        } else if (lower == u's') {
            used = std::min(n, 2);
            out += used == 1 ? QString::number(time.second()) : twoDigits(time.second());
        } else if (lower == u'z') {
            // A single z prints milliseconds unpadded; a run of three or more uses three letters
            // and pads to three digits; any other length uses one letter at a time.
            used = n >= 3 ? 3 : 1;
            out += used == 1 ? QString::number(time.msec()) : QStringLiteral("%1").arg(time.msec(), 3, 10, QLatin1Char('0'));
        } else if (lower == u'c') {
            used = 1;
            out += formatParts(settings.shortDateFormat, date, time, settings);
            if (time != QTime(0, 0))
                out += u' ' + formatParts(settings.longTimeFormat, date, time, settings);
        } else {
            used = 1;
            out += c == u'/' ? QString(u'/') : QString(c);
        }
        // The hour flag survives ':', ' ', '/' and quoted text; any other character clears it, so
        // mm in "hh:mm" is minutes but in "hh-mm" it is the month.
        if (hour)
            afterHour = true;
        else if (lower != u':' && lower != u' ' && lower != u'/')
            afterHour = lower == u'h';
        i += used;
    }
    return out;
}

QString formatDateTime(const QString& pattern, const QDateTime& value, const FormatSettings& settings)
{
    return formatParts(pattern, value.date(), value.time(), settings);
}

DisplayFormat::DisplayFormat(const QString& pattern) : m_pattern(pattern) {}

// Parses on first use and keeps the result. When parsing throws, nothing is stored, so the next
// call parses and throws again.
const DisplayFormat::NumberPattern& DisplayFormat::numberPattern() const
{
    if (!m_number) {
        m_number = std::make_shared<NumberPattern>(NumberPattern{parsePattern(m_pattern)});
    }
    return *m_number;
}

QString DisplayFormat::apply(const QVariant& value, bool blankWhenZero) const
{
    if (!value.isValid() || value.isNull())
        return QString();
    const FormatSettings& settings = moduleFormatSettings();
    if (isNumeric(value)) {
        const double d = value.toDouble();
        // The test uses the unrounded value, so 0.004 under "0.00" prints "0,00" rather than
        // blank.
        if (blankWhenZero && d == 0)
            return QString();
        if (m_pattern.isEmpty())
            return generalNumber(value, settings);
        return formatSections(numberPattern().sections, d, settings);
    }
    switch (value.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime: {
        // A date alone is printed at midnight and a time alone on this fixed date. An empty
        // pattern acts as 'c': the short date, plus the time when it is not midnight.
        QDate date(1899, 12, 30);
        QTime time(0, 0);
        if (value.typeId() == QMetaType::QDate) {
            date = value.toDate();
        } else if (value.typeId() == QMetaType::QTime) {
            time = value.toTime();
        } else {
            const QDateTime dt = value.toDateTime();
            date = dt.date();
            time = dt.time();
        }
        return formatParts(m_pattern.isEmpty() ? QStringLiteral("c") : m_pattern, date, time, settings);
    }
    default:
        // Any other type, including strings, bool and char, prints through QVariant's own text
        // conversion.
        return value.toString();
    }
}

} // namespace reportengine
