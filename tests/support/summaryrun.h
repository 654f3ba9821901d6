#pragma once
// A summary dataset's run as the report run prepares it: what it reads
// besides the filter state, and the shared parameters it binds.

#include <set>

#include <QDate>
#include <QString>

#include "datasets/filterstate.h"
#include "db/query.h"

namespace testsupport {

// What the report run reads besides the filter state, and binds.
struct Run {
    datasets::FilterState filter;
    bool tendal = true, desossa = true, miudos = true, subProduto = true;
    double diasIni = 0, diasFim = 9999;
    double sequencialLinha = 0; // v_sequencialLinha
    double filtraSif = 0;       // vUtilizaFiltroSIF
    // The value lists of CLAUSULA_IN: SIF numbers, movement species, mix products.
    std::set<qint64> sifs;
    std::set<QString> especies;
    std::set<qint64> mix;
};

// The shared parameters, bound as the report run binds them before it opens
// a summary (the production period: the 30 days up to `today`); the product
// summaries get the grouping flags of the break.
inline void bindShared(db::Query& q, const Run& run, const QString& dataset, const QDate& today)
{
    const datasets::FilterState& f = run.filter;
    auto flt = [&](const char* name, double v) { q.paramByName(QString::fromLatin1(name)).setAsFloat(v); };
    flt("P_CODIGO_EMPRESA", f.empresa.toDouble());
    flt("P_CODIGO_PRODUTO", 0);
    flt("P_LINHA", run.sequencialLinha);
    flt("P_CAMARA", f.camara.toDouble());
    flt("P_CONTRATO", f.contrato.toDouble());
    q.paramByName(QStringLiteral("P_DATA_INICIAL")).setAsDate(today.addDays(-30));
    q.paramByName(QStringLiteral("P_DATA_FINAL")).setAsDate(today);
    flt("P_DIA_ESTOQUE_INI", run.diasIni);
    flt("P_DIA_ESTOQUE_FIM", run.diasFim);
    flt("P_TENDAL", run.tendal);
    flt("P_DESOSSA", run.desossa);
    flt("P_MIUDO", run.miudos);
    flt("P_SUBPRODUTO", run.subProduto);
    flt("FILTRA_SIF", run.filtraSif);
    flt("FILTRA_PROD_BLOQ", f.producaoBloqueada);
    db::Param& base = q.paramByName(QStringLiteral("DATA_BASE"));
    if (f.dataBaseValor.isValid())
        base.setAsDateTime(f.dataBaseValor.startOfDay());
    else {
        base.setDataType(db::Type::DateTime);
        base.clear();
    }
    flt("P_ID_TIPO_CONSERVACAO", f.conservacao.toDouble());
    flt("FILTRA_DATA_BASE", f.vUtilizaFiltroDataBase);
    if (dataset == QLatin1String("Q_Produto") || dataset == QLatin1String("Q_LoteSeparacao")) {
        flt("AGRUPA_SIF", f.quebra == 8);
        flt("AGRUPA_VALIDADE", f.quebra == 7);
    }
}

} // namespace testsupport
