#include "datasets/summarydatasets.h"

#include <stdexcept>
#include <vector>

#include <QFile>

#include "datasets/camaraendereco.h"
#include "db/query.h"

static void initSummaryResources()
{
    Q_INIT_RESOURCE(summary);
}

namespace datasets {

namespace {

// The blocks every summary disables before enabling what the filters ask
// for. P_LOTE_ABATE has no block in any template, so the slaughter-lot list
// restricts no summary.
const QStringList& summaryBlocks()
{
    static const QStringList names = {
        QStringLiteral("P_LINHA"),          QStringLiteral("P_CONTRATO"),          QStringLiteral("SEM_CONTRATO"),
        QStringLiteral("P_CAMARA"),         QStringLiteral("P_SEM_CAMARA"),        QStringLiteral("P_DATA"),
        QStringLiteral("P_CODIGO_EMPRESA"), QStringLiteral("P_ALMOXARIFADO"),      QStringLiteral("P_LOTE_ABATE"),
        QStringLiteral("P_ESPECIE_MOVIMENTO"), QStringLiteral("P_MIX_PRODUTO"),    QStringLiteral("P_DATA_BASE"),
        QStringLiteral("P_ID_TIPO_CONSERVACAO"), QStringLiteral("P_DISPONIVEL_VENDA"),
        QStringLiteral("P_ORDER_CODIGO"),   QStringLiteral("P_ORDER_DESCRICAO"),   QStringLiteral("P_DATA_EMBALAGEM"),
        QStringLiteral("P_CANCELADO"),      QStringLiteral("P_EXPEDIDO"),
    };
    return names;
}

// The product summaries also carry the validity orderings of break 7.
const QStringList& productBlocks()
{
    static const QStringList names =
        summaryBlocks() + QStringList{QStringLiteral("P_ORDER_VALIDADECOD"), QStringLiteral("P_ORDER_VALIDADEDESC")};
    return names;
}

constexpr int breakProdutoValidade = 7;

struct Entry {
    const char* name;
    bool validityBlocks;    // holds the validity orderings (21 names, not 19)
    bool validityOrdering;  // orders by them for break 7
    bool bindsProducaoBloq; // binds FILTRA_PROD_BLOQ again right after the disable-all step
};

// Q_LoteSeparacao holds the validity orderings too, but is opened for its
// own break only and so always takes the plain ones.
// Each entry is its dataset's before-open handler, played by runBeforeOpen.
constexpr Entry entries[] = {
    {"Q_Linha", false, false, false},           // Q_LinhaBeforeOpen
    {"Q_Contrato", false, false, false},        // Q_ContratoBeforeOpen
    {"Q_Data", false, false, false},            // Q_DataBeforeOpen
    {"Q_DataEmbalagem", false, false, true},    // Q_DataEmbalagemBeforeOpen
    {"Q_Produto", true, true, false},           // Q_ProdutoBeforeOpen
    {"Q_Camara", false, false, false},          // Q_CamaraBeforeOpen
    {"Q_Rastreabilidade", false, false, false}, // Q_RastreabilidadeBeforeOpen
    {"Q_Grupo", false, false, false},           // Q_GrupoBeforeOpen
    {"Q_TipoConservacao", false, false, false}, // Q_TipoConservacaoBeforeOpen
    {"Q_Nomenclatura", false, false, false},    // Q_NomenclaturaBeforeOpen
    {"Q_LoteSeparacao", true, false, false},    // Q_LoteSeparacaoBeforeOpen
    {"Q_Almoxarifado", false, false, false},    // Q_AlmoxarifadoBeforeOpen
    {"Q_DataFornecedor", false, false, false},  // Q_DataFornecedorBeforeOpen
    {"qryLinhaAbate", false, false, false},     // qryLinhaAbateBeforeOpen
};

void bindProducaoBloqueada(db::Query& q, const FilterState& s)
{
    q.paramByName(QStringLiteral("FILTRA_PROD_BLOQ")).setAsFloat(s.producaoBloqueada);
}

SummaryDataset make(const Entry& entry)
{
    SummaryDataset d;
    d.name = QString::fromLatin1(entry.name);
    d.templatePath = QStringLiteral(":/datasets/sql/%1.sql").arg(d.name);
    d.plan.kind = DatasetKind::Summary;
    d.plan.blocks = entry.validityBlocks ? productBlocks() : summaryBlocks();
    d.plan.decisions = catalogueDecisions(d.plan.blocks);
    if (entry.validityOrdering)
        d.plan.breakOrderings.push_back(
            {breakProdutoValidade, QStringLiteral("P_ORDER_VALIDADECOD"), QStringLiteral("P_ORDER_VALIDADEDESC")});
    if (entry.bindsProducaoBloq)
        d.plan.bindOutside = bindProducaoBloqueada;
    return d;
}

const std::vector<SummaryDataset>& all()
{
    static const std::vector<SummaryDataset> datasets = [] {
        std::vector<SummaryDataset> out;
        for (const Entry& e : entries)
            out.push_back(make(e));
        out.push_back({QStringLiteral("Q_CamaraEndereco"), QStringLiteral(":/datasets/sql/Q_CamaraEndereco.sql"),
                       camaraEnderecoPlan()}); // Q_CamaraEnderecoBeforeOpen
        return out;
    }();
    return datasets;
}

} // namespace

QStringList summaryDatasetNames()
{
    QStringList names;
    for (const SummaryDataset& d : all())
        names << d.name;
    return names;
}

const SummaryDataset& summaryDataset(const QString& name)
{
    for (const SummaryDataset& d : all())
        if (d.name == name)
            return d;
    throw std::out_of_range("No summary dataset named " + name.toStdString());
}

QString summaryTemplate(const SummaryDataset& dataset)
{
    initSummaryResources();
    QFile file(dataset.templatePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read the SQL template " + dataset.templatePath.toStdString());
    return QString::fromUtf8(file.readAll());
}

void installSummaryDataset(db::Query& query, const SummaryDataset& dataset, const FilterState& state)
{
    query.setSql(summaryTemplate(dataset));
    const BeforeOpenPlan* plan = &dataset.plan;
    query.setBeforeOpen([plan, &state](db::Query& self) { runBeforeOpen(self, *plan, state); });
}

} // namespace datasets
