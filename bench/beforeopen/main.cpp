// Times one before-open pass (disable all, enable the filter blocks, bind)
// on a summary-shaped template of 20 block names, at several template sizes.

#include <chrono>
#include <ctime>
#include <cstdio>
#include <string>
#include <vector>

#include "datasets/beforeopen.h"
#include "db/query.h"

namespace {

const char* const names[] = {"P_LINHA", "P_CONTRATO", "SEM_CONTRATO", "P_CAMARA", "P_SEM_CAMARA", "P_DATA",
                             "P_CODIGO_EMPRESA", "P_ALMOXARIFADO", "P_LOTE_ABATE", "P_ESPECIE_MOVIMENTO",
                             "P_MIX_PRODUTO", "P_DATA_BASE", "P_ID_TIPO_CONSERVACAO", "P_DISPONIVEL_VENDA",
                             "P_ORDER_CODIGO", "P_ORDER_DESCRICAO", "P_DATA_EMBALAGEM", "P_CANCELADO",
                             "P_EXPEDIDO", "P_QUEBRA_ENDERECAMENTO"};

// Two union branches, each with every block once, padded with plain SQL
// lines until the text reaches `targetBytes`.
std::string makeTemplate(std::size_t targetBytes)
{
    std::string branch;
    for (const std::string n : names) {
        const std::string condition = n == "P_DATA_EMBALAGEM"
            ? "V.DATA_ETIQUETA BETWEEN :P_DATA_EMBALAGEM_INI AND :P_DATA_EMBALAGEM_FIM"
            : "V." + n + " = :" + n;
        branch += "  /*" + n + "(I)*/ AND " + condition + " /*" + n + "(F)*/\n";
    }
    std::string padding;
    std::string text;
    while (text.size() < targetBytes) {
        padding += "  AND ((V.TIPO_CLASSIFICACAO = 'CCO' AND :P_TENDAL = 1) OR (V.PESO > 0))\n";
        text = "SELECT :P_TENDAL, V.ID FROM ZEMRA.V_POSICAO_ETIQUETA V WHERE 1 = 1\n" + padding + branch +
               "UNION ALL SELECT :P_TENDAL, V.ID FROM ZEMRA.V_POSICAO_ETIQUETA V WHERE 1 = 1\n" + padding + branch;
    }
    return text;
}

// Processor time of this process: on a shared machine it tells the pass's
// cost better than the wall clock.
double cpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

struct PassTime {
    double wall;
    double cpu;
};

PassTime microsecondsPerPass(std::size_t bytes, std::size_t& actualBytes)
{
    const std::string text = makeTemplate(bytes);
    actualBytes = text.size();
    datasets::BeforeOpenPlan plan;
    for (const char* n : names)
        plan.blocks << QString::fromLatin1(n);
    plan.decisions = datasets::catalogueDecisions(plan.blocks);
    datasets::FilterState state;
    state.linha = state.empresa = state.almoxarifado = state.conservacao = QStringLiteral("3");
    state.contrato = state.camara = QStringLiteral("-1");
    state.periodo = state.dataEmbalagem = state.somenteDisponivelVenda = true;
    state.embalagemInicio = state.embalagemFim = QDate(2026, 1, 1);
    state.vUtilizaFiltroEspecieMovimento = state.vUtilizaFiltroMixProduto = 1;

    db::Query q;
    q.setSqlUtf8(text);
    const int passes = 2000;
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuMicroseconds();
    for (int i = 0; i < passes; ++i)
        datasets::runBeforeOpen(q, plan, state);
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return {spent.count() / passes, (cpuMicroseconds() - cpuStart) / passes};
}

} // namespace

// With a size argument, only that size is timed (for instruction counts).
int main(int argc, char** argv)
{
    std::vector<std::size_t> sizes = {4096, 8192, 16384, 32768};
    if (argc > 1)
        sizes = {std::stoul(argv[1])};
    std::printf("template bytes  us/pass  cpu us/pass\n");
    for (std::size_t size : sizes) {
        std::size_t actual = 0;
        const PassTime t = microsecondsPerPass(size, actual);
        std::printf("%14zu  %7.1f  %11.1f\n", actual, t.wall, t.cpu);
    }
    return 0;
}
