/*
 * Reads the stock-age figures in one forward pass and sums them per line, per band and overall.
 * readStockAge uses the before-open plan of the Q_Linha summary and binds the shared parameters
 * with a default Agrupamento, so the figures follow that summary's filters. Each row gives one
 * line's text and its FAIXA_1 to FAIXA_5 box counts.
 */
#include "report/stockage.h"

#include <numeric>

#include "datasets/beforeopen.h"
#include "datasets/sharedparameters.h"
#include "datasets/summarydatasets.h"
#include "db/query.h"
#include "report/statements.h"

namespace report {

const std::array<QString, stockAgeBands>& stockAgeBandCaptions()
{
    static const std::array<QString, stockAgeBands> captions{
        QStringLiteral("0 a 7 dias"), QStringLiteral("8 a 30 dias"), QStringLiteral("31 a 90 dias"),
        QStringLiteral("91 a 180 dias"), QStringLiteral("Mais de 180 dias")};
    return captions;
}

double StockAgeLine::total() const
{
    // A line with no boxes in any band totals 0.
    return std::accumulate(caixas.begin(), caixas.end(), 0.0);
}

double StockAge::bandTotal(int b) const
{
    double sum = 0;
    for (const StockAgeLine& l : linhas)
        sum += l.caixas[static_cast<std::size_t>(b)];
    return sum;
}

double StockAge::total() const
{
    double sum = 0;
    for (const StockAgeLine& l : linhas)
        sum += l.total();
    return sum;
}

StockAge readStockAge(const datasets::FilterState& filtros)
{
    db::Query query;
    query.setForwardOnly(true);
    query.setSql(reportStatement("idade_estoque"));
    const datasets::BeforeOpenPlan& plan = datasets::summaryDataset(QStringLiteral("Q_Linha")).plan;
    // The lambda holds references to the plan and the filters; both outlive this local query.
    query.setBeforeOpen([&plan, &filtros](db::Query& self) { datasets::runBeforeOpen(self, plan, filtros); });
    datasets::bindSharedParameters(query, filtros, {});
    query.open();
    StockAge age;
    for (; !query.eof(); query.next()) {
        StockAgeLine line;
        line.linha = query.fieldByName(QStringLiteral("DESCRICAO_LINHA")).asString();
        // Band b is read from column FAIXA_b+1, so the first band is FAIXA_1.
        for (int b = 0; b < stockAgeBands; ++b)
            line.caixas[static_cast<std::size_t>(b)] = query.fieldByName(QStringLiteral("FAIXA_%1").arg(b + 1)).asFloat();
        age.linhas.push_back(line);
    }
    return age;
}

} // namespace report
