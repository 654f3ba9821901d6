// Host functions that look a value up: a sales order's customer reference
// and the user's text for a raw error message.

#include <QRegularExpression>

#include "hostdb/functions/hostfunction.h"
#include "hostdb/session.h"
#include "hostdb/statement.h"

namespace hostdb {
namespace {

// ZEMRA_PCP.NUMERO_REFERENCIA_CLIENTE(order): the customer's reference of
// the sales order, NULL for an unknown order or one without reference.
Result numeroReferenciaCliente(Session& session, const Args& args)
{
    const auto order = args.number(0);
    if (!order)
        return {};
    const QString key = QStringLiteral("numero_referencia_cliente:%1").arg(*order);
    if (const auto cached = session.cached(key))
        return cached->toString();
    Statement lookup(session.handle(), QStringLiteral("sql/numero_referencia_cliente.sql"));
    lookup.bind(1, *order);
    const QString reference = lookup.next() ? lookup.text(0) : QString();
    session.store(key, reference);
    return reference;
}

// ZEMRA.PKG_ERRO.MENSAGEM_ERRO(raw): for the first "ORA-nnnnn: text" in
// the raw message, the text alone when it is an application error (20000
// to 20999), else the host's text for the code when it has one; any other
// message comes back unchanged.
Result mensagemErro(Session& session, const Args& args)
{
    const QString raw = args.text(0);
    static const QRegularExpression oracleError(QStringLiteral("ORA-(\\d{5}):[ \\t]*([^\\r\\n]*)"));
    const QRegularExpressionMatch match = oracleError.match(raw);
    if (!match.hasMatch())
        return raw;
    const int code = match.captured(1).toInt();
    if (code >= 20000 && code <= 20999)
        return match.captured(2).trimmed();
    Statement lookup(session.handle(), QStringLiteral("sql/mensagem_erro.sql"));
    lookup.bind(1, QStringLiteral("ORA-") + match.captured(1));
    return lookup.next() ? lookup.text(0) : raw;
}

} // namespace

std::vector<HostFunction> lookupFunctions()
{
    return {
        {"ZEMRA_PCP.NUMERO_REFERENCIA_CLIENTE", 1, false, &trampoline<numeroReferenciaCliente>},
        {"ZEMRA.PKG_ERRO.MENSAGEM_ERRO", 1, false, &trampoline<mensagemErro>},
    };
}

} // namespace hostdb
