#pragma once
// A summary dataset's run as the report run prepares it: what it reads
// besides the filter state, and the shared parameters it binds.

#include <set>

#include <QDate>
#include <QString>

#include "datasets/filterstate.h"
#include "datasets/sharedparameters.h"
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

// The shared parameters, bound by the module's own routine over the run's
// filters (the production period: the 30 days up to `today`); the product
// summaries get the grouping flags of the break.
inline void bindShared(db::Query& q, const Run& run, const QString& dataset, const QDate& today)
{
    datasets::FilterState f = run.filter;
    f.dataInicial = today.addDays(-30);
    f.dataFinal = today;
    f.diasEstoqueIni = QString::number(run.diasIni);
    f.diasEstoqueFim = QString::number(run.diasFim);
    f.tendal = run.tendal;
    f.desossa = run.desossa;
    f.miudos = run.miudos;
    f.subProduto = run.subProduto;
    f.v_sequencialLinha = run.sequencialLinha;
    f.vUtilizaFiltroSIF = run.filtraSif;
    datasets::Agrupamento agrupa;
    if (dataset == QLatin1String("Q_Produto") || dataset == QLatin1String("Q_LoteSeparacao"))
        agrupa = {f.quebra == datasets::Quebra::ProdutoDataDeProducaoESif ? 1.0 : 0.0,
                  f.quebra == datasets::Quebra::ProdutoDataDeProducaoEValidade ? 1.0 : 0.0};
    datasets::bindSharedParameters(q, f, agrupa);
}

} // namespace testsupport
