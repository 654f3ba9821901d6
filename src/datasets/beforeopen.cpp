#include "datasets/beforeopen.h"

#include <stdexcept>

#include "datasets/blockengine.h"
#include "db/formatsettings.h"
#include "db/query.h"

namespace datasets {

namespace {

std::int64_t asInteger(const QString& text) { return db::format::parseInteger(text); }

void bindFloat(db::Query& q, const char* name, const QString& text)
{
    q.paramByName(QString::fromLatin1(name)).setAsFloat(db::format::parseFloat(text));
}

// The filter blocks in catalogue order, with the rule that enables each and
// what it binds right after enabling.
const std::vector<BlockDecision>& catalogue()
{
    static const std::vector<BlockDecision> all = {
        {QStringLiteral("P_CODIGO_EMPRESA"), [](const FilterState& s) { return asInteger(s.empresa) > 0; }, {}},
        {QStringLiteral("P_LINHA"), [](const FilterState& s) { return asInteger(s.linha) > 0; }, {}},
        {QStringLiteral("P_CONTRATO"), [](const FilterState& s) { return asInteger(s.contrato) >= 1; }, {}},
        {QStringLiteral("SEM_CONTRATO"), [](const FilterState& s) { return asInteger(s.contrato) == -1; }, {}},
        {QStringLiteral("P_CAMARA"), [](const FilterState& s) { return asInteger(s.camara) >= 1; }, {}},
        {QStringLiteral("P_SEM_CAMARA"), [](const FilterState& s) { return asInteger(s.camara) == -1; }, {}},
        {QStringLiteral("P_DATA"), [](const FilterState& s) { return s.periodo; }, {}},
        {QStringLiteral("P_DATA_EMBALAGEM"), [](const FilterState& s) { return s.dataEmbalagem; },
         [](db::Query& q, const FilterState& s) {
             q.paramByName(QStringLiteral("P_DATA_EMBALAGEM_INI")).setAsDate(s.embalagemInicio);
             q.paramByName(QStringLiteral("P_DATA_EMBALAGEM_FIM")).setAsDate(s.embalagemFim);
         }},
        {QStringLiteral("P_ALMOXARIFADO"), [](const FilterState& s) { return asInteger(s.almoxarifado) > 0; },
         [](db::Query& q, const FilterState& s) { bindFloat(q, "P_ALMOXARIFADO", s.almoxarifado); }},
        {QStringLiteral("P_LOTE_ABATE"), [](const FilterState& s) { return s.vUtilizaFiltroLote > 0; }, {}},
        {QStringLiteral("P_ESPECIE_MOVIMENTO"), [](const FilterState& s) { return s.vUtilizaFiltroEspecieMovimento > 0; }, {}},
        {QStringLiteral("P_MIX_PRODUTO"), [](const FilterState& s) { return s.vUtilizaFiltroMixProduto > 0; }, {}},
        {QStringLiteral("P_DATA_BASE"), [](const FilterState& s) { return s.vUtilizaFiltroDataBase > 0; }, {}},
        {QStringLiteral("P_ID_TIPO_CONSERVACAO"), [](const FilterState& s) { return asInteger(s.conservacao) > 0; },
         [](db::Query& q, const FilterState& s) { bindFloat(q, "P_ID_TIPO_CONSERVACAO", s.conservacao); }},
        {QStringLiteral("P_DISPONIVEL_VENDA"), [](const FilterState& s) { return s.somenteDisponivelVenda; }, {}},
        {QStringLiteral("P_QUEBRA_ENDERECAMENTO"), [](const FilterState& s) { return s.agruparEnderecadas; }, {}},
    };
    return all;
}

} // namespace

const BlockDecision& catalogueDecision(const QString& block)
{
    for (const BlockDecision& d : catalogue())
        if (d.block == block)
            return d;
    throw std::out_of_range("No block decision named " + block.toStdString());
}

std::vector<BlockDecision> catalogueDecisions(const QStringList& blocks)
{
    std::vector<BlockDecision> out;
    for (const BlockDecision& d : catalogue())
        if (blocks.contains(d.block))
            out.push_back(d);
    return out;
}

const QString& orderingBlock(const BeforeOpenPlan& plan, const FilterState& state)
{
    const bool byCode = state.ordenacao == 0;
    for (const BreakOrdering& b : plan.breakOrderings)
        if (b.quebra == state.quebra)
            return byCode ? b.orderByCode : b.orderByDescription;
    return byCode ? plan.orderByCode : plan.orderByDescription;
}

void runBeforeOpen(db::Query& query, const BeforeOpenPlan& plan, const FilterState& state)
{
    AtivaBlocosSQL(query, plan.blocks, false);
    if (plan.bindOutside)
        plan.bindOutside(query, state);
    // Enabling only adds references and every enabled block holds other
    // names, so enabling the chosen blocks in one call and binding their
    // parameters afterwards leaves the same text and the same values as
    // enabling and binding them one by one, at one re-derivation instead
    // of one per block.
    QStringList enabled;
    std::vector<const BlockDecision*> bindings;
    for (const BlockDecision& d : plan.decisions) {
        if (!d.when(state))
            continue;
        enabled << d.block;
        if (d.bind)
            bindings.push_back(&d);
    }
    if (plan.kind == DatasetKind::Summary)
        enabled << orderingBlock(plan, state);
    if (!state.dataBase)
        enabled << QStringLiteral("P_CANCELADO") << QStringLiteral("P_EXPEDIDO");
    AtivaBlocosSQL(query, enabled, true);
    for (const BlockDecision* d : bindings)
        d->bind(query, state);
}

} // namespace datasets
