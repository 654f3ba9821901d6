/*
 * Converts between date-times and day counts from 1899-12-30, whose fraction is the time of day.
 * It also parses and prints numbers and dates in the module's format settings, throwing
 * ConversionError on text it cannot read.
 */
#include "db/formatsettings.h"

#include <cmath>

#include "db/error.h"

namespace db::format {

namespace {

const QDate dayZero(1899, 12, 30);
constexpr double msPerDay = 86400000.0;

} // namespace

double toDays(const QDateTime& dt)
{
    // Whole days plus the clock time's share of a day: noon two days after dayZero gives 2.5.
    const double days = static_cast<double>(dayZero.daysTo(dt.date()));
    return days + dt.time().msecsSinceStartOfDay() / msPerDay;
}

double toDays(const QDate& date)
{
    return static_cast<double>(dayZero.daysTo(date));
}

QDateTime fromDays(double days)
{
    // The fraction is the time on the clock, not time elapsed since midnight:
    // on a day the clock moves, 0.5 is still noon.
    double whole = std::floor(days);
    auto ms = static_cast<int>(std::llround((days - whole) * msPerDay));
    // Rounding can reach a full day, as a fraction of 0.9999999999 does; the carry moves the
    // result to the next midnight instead of an invalid time.
    if (ms == static_cast<int>(msPerDay)) {
        whole += 1;
        ms = 0;
    }
    return QDateTime(dayZero.addDays(static_cast<qint64>(whole)), QTime::fromMSecsSinceStartOfDay(ms));
}

std::int64_t parseInteger(const QString& text)
{
    int i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool ok = false;
    const qlonglong v = QStringView(text).mid(i).toLongLong(&ok, 10);
    // Only leading blanks are skipped: "  42" and "-7" pass, while "", "   " and "42 " throw.
    if (!ok || i == text.size() || text.back().isSpace())
        throw ConversionError(text, ConversionError::Kind::Integer);
    return v;
}

double parseFloat(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Text with a '.' is refused outright, so "1.234,5" throws instead of being read as a grouped
    // number, while "3,5" becomes 3.5. Infinite results are refused too.
    bool ok = !trimmed.isEmpty() && !trimmed.contains(u'.');
    double v = 0;
    if (ok) {
        QString c = trimmed;
        c.replace(decimalSeparator, u'.');
        v = c.toDouble(&ok);
        ok = ok && std::isfinite(v);
    }
    if (!ok)
        throw ConversionError(text, ConversionError::Kind::Float);
    return v;
}

QDateTime parseDateTime(const QString& text)
{
    const QString t = text.trimmed();
    const QString datePart = t.section(u' ', 0, 0);
    const QString timePart = t.section(u' ', 1).trimmed();
    QDate d = QDate::fromString(datePart, QString::fromLatin1(shortDateFormat));
    if (!d.isValid())
        d = QDate::fromString(datePart, QStringLiteral("d/M/yyyy"));
    QTime tm(0, 0);
    if (!timePart.isEmpty()) {
        tm = QTime::fromString(timePart, QStringLiteral("H:mm:ss"));
        if (!tm.isValid())
            tm = QTime::fromString(timePart, QStringLiteral("H:mm"));
    }
    if (!d.isValid() || !tm.isValid())
        throw ConversionError(text, ConversionError::Kind::Date);
    return QDateTime(d, tm);
}

QString floatToText(double v)
{
    QString s = QString::number(v, 'g', 15);
    s.replace(u'.', decimalSeparator);
    // Uppercasing turns an exponent's "e" into "E", so 1e20 prints as "1E+20".
    return s.toUpper();
}

QString dateTimeToText(double days)
{
    const QDateTime dt = fromDays(days);
    QString s = dt.date().toString(QString::fromLatin1(shortDateFormat));
    if (dt.time() != QTime(0, 0))
        s += u' ' + dt.time().toString(QStringLiteral("hh:mm:ss"));
    return s;
}

} // namespace db::format
