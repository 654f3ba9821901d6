/*
 * Parses and checks the values given to the command's options. Every refusal goes through bad, or
 * a variant with a stated limit, as std::invalid_argument whose text names the option with its
 * dashes and quotes the value. wholeNumber and digitCode only check, while the other readers
 * return what they parsed.
 */
#include "optionvalues.h"

#include <algorithm>
#include <stdexcept>

namespace report_command::values {

void bad(const QString& option, const QString& value)
{
    throw std::invalid_argument(QStringLiteral("--%1: valor inválido \"%2\"").arg(option, value).toStdString());
}

QDate date(const QString& option, const QString& text)
{
    // A day that does not exist, such as 31/02/2024, gives an invalid QDate and is refused like
    // malformed text.
    const QDate d = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        bad(option, text);
    return d;
}

// "A:B" split in two non-empty halves.
std::pair<QString, QString> range(const QString& option, const QString& text)
{
    const QStringList parts = text.split(u':');
    // "1:2:3" splits into three parts and ":" into two empty halves, so both are refused.
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty())
        bad(option, text);
    return {parts[0], parts[1]};
}

// Nothing is trimmed, so "a, b" gives the lines "a" and " b".
QString lines(const QString& commaList) { return commaList.split(u',').join(u'\n'); }

void wholeNumber(const QString& option, const QString& text, qlonglong minimum)
{
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    // A value with non-digits, or out of qlonglong's range, gets the plain message. Only a parsed
    // number below minimum names the limit, such as -2 for camara, whose minimum is -1.
    if (!ok)
        bad(option, text);
    if (number < minimum)
        throw std::invalid_argument(
            QStringLiteral("--%1: valor inválido \"%2\": o menor aceito é %3").arg(option, text).arg(minimum).toStdString());
}

void digitCode(const QString& option, const QString& text, int digits)
{
    // Only ASCII 0–9 pass, so a sign is refused. Length is checked afterwards, so "0000000000"
    // passes at 10 digits.
    const bool allDigits = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (text.isEmpty() || !allDigits)
        bad(option, text);
    if (text.size() > digits)
        throw std::invalid_argument(
            QStringLiteral("--%1: valor inválido \"%2\": no máximo %3 dígitos").arg(option, text).arg(digits).toStdString());
}

int quebraOf(const QCommandLineParser& p)
{
    bool ok = false;
    const int quebra = p.value(QStringLiteral("quebra")).toInt(&ok);
    if (!ok || quebra < 0 || quebra > 16)
        bad(QStringLiteral("quebra"), p.value(QStringLiteral("quebra")));
    return quebra;
}


int choice(const QString& option, const QString& value, const QStringList& choices)
{
    // The match is exact and case-sensitive, and the index follows the list's order: "sintetico"
    // in tipoRelatorioNames gives 1.
    const int index = static_cast<int>(choices.indexOf(value));
    if (index < 0)
        bad(option, value);
    return index;
}


} // namespace report_command::values
