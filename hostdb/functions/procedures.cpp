// The host's procedures the module calls: the base-date stock snapshot and
// the online-accounting inconsistencies. Each runs its SQL on the calling
// handle and returns NULL.

#include <cmath>

#include "hostdb/clock.h"
#include "hostdb/error.h"
#include "hostdb/functions/hostfunction.h"
#include "hostdb/session.h"
#include "hostdb/statement.h"

namespace hostdb {
namespace {

// ZEMRA_PCP.PKG_LOTE_ENTRADA_DTBASE.GERAR_ESTOQUE_DATA_BASE(warehouse,
// base date): replaces the base-date stock by that of the warehouse (0:
// every warehouse) at the base date.
Result gerarEstoqueDataBase(Session& session, const Args& args)
{
    const auto warehouse = args.number(0);
    const auto baseDate = args.number(1);
    if (!baseDate)
        throw Error("ORA-20002: Data base não informada.");
    const auto code = std::int64_t(std::trunc(warehouse.value_or(0)));

    Statement(session.handle(), QStringLiteral("sql/dtbase_clear.sql")).run();
    Statement fill(session.handle(), QStringLiteral("sql/dtbase_fill.sql"));
    fill.execute(code, *baseDate);
    Statement(session.handle(), QStringLiteral("sql/dtbase_generation_clear.sql")).run();
    Statement record(session.handle(), QStringLiteral("sql/dtbase_generation_record.sql"));
    record.execute(code, *baseDate, serverNow(),
                   session.loggedOn() ? session.user() : QString());
    return {};
}

// ZEMRA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA: publishes the
// inconsistencies the failed accounting left pending.
Result gravaInconsistencia(Session& session, const Args&)
{
    Statement(session.handle(), QStringLiteral("sql/inconsistencia_grava.sql")).run();
    return {};
}

// ZEMRA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA: forgets the
// pending inconsistencies.
Result zeraInconsistencia(Session& session, const Args&)
{
    Statement(session.handle(), QStringLiteral("sql/inconsistencia_zera.sql")).run();
    return {};
}

} // namespace

std::vector<HostFunction> procedureFunctions()
{
    return {
        {"ZEMRA_PCP.PKG_LOTE_ENTRADA_DTBASE.GERAR_ESTOQUE_DATA_BASE", 2, false,
         &trampoline<gerarEstoqueDataBase>},
        {"ZEMRA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0, false,
         &trampoline<gravaInconsistencia>},
        {"ZEMRA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, false,
         &trampoline<zeraInconsistencia>},
    };
}

} // namespace hostdb
