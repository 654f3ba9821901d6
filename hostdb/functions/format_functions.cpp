// Host functions that format codes: the digits of a product code, a
// traceability code in its company's mask, a separation lot's label.

#include <cmath>

#include <QDate>

#include "hostdb/clock.h"
#include "hostdb/functions/hostfunction.h"
#include "hostdb/session.h"
#include "hostdb/statement.h"

namespace hostdb {
namespace {

QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    return digits;
}

// ZEMRA.SO_NUMERO(text): the digits of the text in their order, NULL when
// it has none.
Result soNumero(Session&, const Args& args)
{
    return digitsOf(args.text(0));
}

QString maskOf(Session& session, std::optional<double> company)
{
    if (!company)
        return {};
    const QString key = QStringLiteral("mascara_rastreabilidade:%1").arg(*company);
    if (const auto cached = session.cached(key))
        return cached->toString();
    Statement lookup(session.handle(), QStringLiteral("sql/mascara_rastreabilidade.sql"));
    lookup.bind(1, *company);
    const QString mask = lookup.next() ? lookup.text(0) : QString();
    session.store(key, mask);
    return mask;
}

// Each '#' of the mask takes the next character of the code; other mask
// characters are written while code characters remain; characters left
// over when the mask ends are appended.
QString applyMask(const QString& mask, const QString& code)
{
    QString out;
    qsizetype next = 0;
    for (const QChar m : mask) {
        if (next >= code.size())
            break;
        out += m == QLatin1Char('#') ? code[next++] : m;
    }
    return out + code.mid(next);
}

// ZEMRA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE(company, code):
// the code in the company's traceability mask; unchanged without a mask.
Result reformataCodRastreabilidade(Session& session, const Args& args)
{
    const QString code = args.text(1);
    if (code.isEmpty())
        return {};
    const QString mask = maskOf(session, args.number(0));
    return mask.isEmpty() ? code : applyMask(mask, code);
}

qsizetype runLength(const QString& text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && text[end] == text[from])
        ++end;
    return end - from;
}

QString padded(const QString& digits, qsizetype width)
{
    return digits.size() >= width ? digits.right(width) : digits.rightJustified(width, QLatin1Char('0'));
}

// The lot label of a format: AAAA, AA, MM and DD are the lot date's year,
// two-digit year, month and day; a run of P is the product code's last
// digits, a run of S the lot's sequence, both zero-padded to the run's
// length (a longer sequence is written whole); anything else stands as is.
QString formatLot(const QString& format, const QDate& date, const QString& product, std::int64_t sequence)
{
    QString out;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format[i];
        const qsizetype run = runLength(format, i);
        if (c == QLatin1Char('A') && run >= 4) {
            out += QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
            i += 4;
        } else if (c == QLatin1Char('A') && run >= 2) {
            out += padded(QString::number(date.year()), 2);
            i += 2;
        } else if ((c == QLatin1Char('M') || c == QLatin1Char('D')) && run >= 2) {
            out += padded(QString::number(c == QLatin1Char('M') ? date.month() : date.day()), 2);
            i += 2;
        } else if (c == QLatin1Char('P')) {
            out += padded(digitsOf(product), run);
            i += run;
        } else if (c == QLatin1Char('S')) {
            const QString digits = QString::number(sequence);
            out += digits.size() >= run ? digits : digits.rightJustified(run, QLatin1Char('0'));
            i += run;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// ZEMRA_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE(lot date, product code,
// sequence, format): the lot's label; the format "DDMMAA-SSS" when none is
// given; NULL without a date or a sequence.
Result etiquetaLote(Session&, const Args& args)
{
    const auto date = args.number(0);
    const auto sequence = args.number(2);
    if (!date || !sequence)
        return {};
    QString format = args.text(3);
    if (format.isEmpty())
        format = QStringLiteral("DDMMAA-SSS");
    return formatLot(format, dateOfDayNumber(*date), args.text(1),
                     std::int64_t(std::trunc(*sequence)));
}

} // namespace

std::vector<HostFunction> formatFunctions()
{
    return {
        {"ZEMRA.SO_NUMERO", 1, true, &trampoline<soNumero>},
        {"ZEMRA_PCP.PKG_PARAMETROS.REFORMATA_COD_RASTREABILIDADE", 2, false,
         &trampoline<reformataCodRastreabilidade>},
        {"ZEMRA_PCP.PKG_LOTE_SEPARACAO.ETIQUETA_LOTE", 4, true, &trampoline<etiquetaLote>},
    };
}

} // namespace hostdb
