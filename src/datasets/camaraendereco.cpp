#include "datasets/camaraendereco.h"

#include "db/formatsettings.h"
#include "db/query.h"

namespace datasets {

namespace {

// Every block the handler disables first. P_LOTE_ABATE has no block in the
// template, so the slaughter-lot list does not narrow this dataset.
const QStringList& blocks()
{
    static const QStringList names = {
        QStringLiteral("P_LINHA"), QStringLiteral("P_CONTRATO"), QStringLiteral("SEM_CONTRATO"),
        QStringLiteral("P_CAMARA"), QStringLiteral("P_SEM_CAMARA"), QStringLiteral("P_DATA"),
        QStringLiteral("P_CODIGO_EMPRESA"), QStringLiteral("P_ALMOXARIFADO"), QStringLiteral("P_LOTE_ABATE"),
        QStringLiteral("P_ESPECIE_MOVIMENTO"), QStringLiteral("P_MIX_PRODUTO"), QStringLiteral("P_DATA_BASE"),
        QStringLiteral("P_ID_TIPO_CONSERVACAO"), QStringLiteral("P_DISPONIVEL_VENDA"), QStringLiteral("P_ORDER_CODIGO"),
        QStringLiteral("P_ORDER_DESCRICAO"), QStringLiteral("P_ENDERECO_ALMOXARIFADO"),
        QStringLiteral("P_PESQUISA_CAMARA_RUA"), QStringLiteral("P_PESQUISA_CAMARA_COLUNA"),
        QStringLiteral("P_PESQUISA_CAMARA_NIVEL"), QStringLiteral("P_PESQUISA_CAMARA_APTO"),
        QStringLiteral("P_DATA_EMBALAGEM"), QStringLiteral("P_CANCELADO"), QStringLiteral("P_EXPEDIDO"),
    };
    return names;
}

// The parameters outside every block, bound on every open.
void bindAlways(db::Query& q, const FilterState& s)
{
    auto bind = [&q](const char* name, double value) { q.paramByName(QLatin1String(name)).setAsFloat(value); };
    auto flag = [](bool on) { return on ? 1.0 : 0.0; };
    bind("P_CODIGO_PRODUTO", db::format::parseFloat(s.produto));
    bind("P_DIA_ESTOQUE_INI", db::format::parseFloat(s.diasEstoqueIni));
    bind("P_DIA_ESTOQUE_FIM", db::format::parseFloat(s.diasEstoqueFim));
    bind("P_TENDAL", flag(s.tendal));
    bind("P_DESOSSA", flag(s.desossa));
    bind("P_MIUDO", flag(s.miudos));
    bind("P_SUBPRODUTO", flag(s.subProduto));
    bind("FILTRA_SIF", s.vUtilizaFiltroSIF);
    bind("TIPO_RELATORIO", s.analitico ? 0.0 : 1.0);
    bind("FILTRA_PROD_BLOQ", s.producaoBloqueada);
}

} // namespace

BeforeOpenPlan camaraEnderecoPlan()
{
    BeforeOpenPlan plan;
    plan.kind = DatasetKind::Summary;
    plan.blocks = blocks();
    for (const BlockDecision& d : catalogueDecisions(plan.blocks))
        // The base-date block only switches the source: the template has no
        // base-date parameter to bind.
        plan.decisions.push_back(d.block == QLatin1String("P_DATA_BASE") ? d : selfBindingDecision(d.block));
    plan.bindOutside = bindAlways;
    return plan;
}

} // namespace datasets
