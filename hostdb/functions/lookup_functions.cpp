// Host functions that look a value up: a sales order's customer reference
// and the user's text for a raw error message.

#include "hostdb/functions/hostfunction.h"
#include "hostdb/hostdb.h"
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

// ZEMRA.PKG_ERRO.MENSAGEM_ERRO(raw): the user's text for a raw message.
Result mensagemErro(Session& session, const Args& args)
{
    return errorMessage(session.handle(), args.text(0));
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
