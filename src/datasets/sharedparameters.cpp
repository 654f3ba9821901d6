/*
 * Binds the filter parameters that every summary dataset shares onto resumo, from the frozen
 * filter state and the grouping choices. Text fields go through parseFloat and flags become 1 or
 * 0. The line is bound from the run's v_sequencialLinha, not from the typed text.
 */
#include "datasets/sharedparameters.h"


#include "db/formatsettings.h"
#include "db/query.h"

namespace datasets {

void bindSharedParameters(db::Query& resumo, const FilterState& s, const Agrupamento& agrupa)
{
    auto asFloat = [&](const char* name, double value) { resumo.paramByName(QLatin1String(name)).setAsFloat(value); };
    auto text = [&](const char* name, const QString& value) { asFloat(name, db::format::parseFloat(value)); };
    auto flag = [](bool on) { return on ? 1.0 : 0.0; };
    text("P_CODIGO_EMPRESA", s.empresa);
    text("P_CODIGO_PRODUTO", s.produto);
    asFloat("P_LINHA", s.v_sequencialLinha);
    text("P_CAMARA", s.camara);
    text("P_CONTRATO", s.contrato);
    resumo.paramByName(QStringLiteral("P_DATA_INICIAL")).setAsDate(s.dataInicial);
    resumo.paramByName(QStringLiteral("P_DATA_FINAL")).setAsDate(s.dataFinal);
    text("P_DIA_ESTOQUE_INI", s.diasEstoqueIni);
    text("P_DIA_ESTOQUE_FIM", s.diasEstoqueFim);
    asFloat("P_TENDAL", flag(s.tendal));
    // In the slaughter-classification break, the three non-Tendal product flags stay unbound.
    if (s.quebra != Quebra::ClassificacaoAbate) {
        asFloat("P_DESOSSA", flag(s.desossa));
        asFloat("P_MIUDO", flag(s.miudos));
        asFloat("P_SUBPRODUTO", flag(s.subProduto));
    }
    asFloat("FILTRA_SIF", s.vUtilizaFiltroSIF);
    asFloat("FILTRA_PROD_BLOQ", s.producaoBloqueada);
    // A blank base date binds a cleared DateTime parameter instead of a date.
    db::Param& dataBase = resumo.paramByName(QStringLiteral("DATA_BASE"));
    if (s.dataBaseValor.isValid())
        dataBase.setAsDate(s.dataBaseValor);
    else {
        dataBase.setDataType(db::Type::DateTime);
        dataBase.clear();
    }
    text("P_ID_TIPO_CONSERVACAO", s.conservacao);
    asFloat("FILTRA_DATA_BASE", s.vUtilizaFiltroDataBase);
    // The grouping parameters are bound only when the grouping carries a value for them.
    if (agrupa.sif)
        asFloat("AGRUPA_SIF", *agrupa.sif);
    if (agrupa.validade)
        asFloat("AGRUPA_VALIDADE", *agrupa.validade);
}

} // namespace datasets
