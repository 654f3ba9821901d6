/*
 * Builds every label-list dataset from one table of members and turns each into a before-open plan
 * over the summary row it lists. make expands a member into its template path, its row-bound
 * parameters and the row rules that rulesOf picks by key; all builds the list once, and the
 * lookups search it. labelListPlan walks the filter blocks in filterOrder, places each row rule's
 * decisions at the filter block the rule names, and drops the filter decisions the rules replace.
 * installLabelListDataset loads the template and hooks the plan. The plan's tests and bindings
 * read the summary's current row and the filter state each time the list opens, not when the plan
 * is built.
 */
#include "datasets/labellists.h"

#include <memory>
#include <stdexcept>

#include <QFile>

#include "db/formatsettings.h"
#include "db/query.h"

// Registers the compiled labellists resource so that the :/datasets/sql/ paths resolve. It sits
// outside the namespace because Q_INIT_RESOURCE is used at global scope.
static void initLabelListResources()
{
    Q_INIT_RESOURCE(labellists);
}

namespace datasets {

namespace {

// The break in which P_QUEBRA_SIF is bound as 1; lists of every other break bind 0.
constexpr int quebraProdutoSif = 8;

// What a list decides from the summary row, in place of the filter rules:
// every column of the row that the product does not decide.
enum class Key {
    None, Linha, Contrato, Data, DataEmbalagem, Produto, Camara, Rastreabilidade, TipoConservacao,
    Nomenclatura, LoteSeparacao, Almoxarifado, ClassificacaoAbate
};

// The rule lists are function statics built once, so the references returned stay valid; make
// copies the chosen list into each dataset. The fields run column, block, param, valueColumn, as,
// otherwise, always, at, replaces. For example, the linha rule enables P_LINHA only when the row's
// SEQUENCIAL_LINHA is not empty, binds P_LINHA from that column, and stands in for the filter's
// own P_LINHA decision.
const std::vector<RowRule>& rulesOf(Key key)
{
    static const RowRule linha{"SEQUENCIAL_LINHA", "P_LINHA", "P_LINHA", "SEQUENCIAL_LINHA", RowBind::Float, {},
                               false, "P_LINHA", {"P_LINHA"}};
    // The summary counts a label of no contract under contract 0; the
    // filter's contract blocks still apply.
    static const RowRule contrato{"ID_ORDEM_VENDA", "P_ID_ORDEM_VENDA", "P_ID_ORDEM_VENDA", "ID_ORDEM_VENDA",
                                  RowBind::Float, {}, true, "P_CONTRATO", {}};
    // The host's production date carries the time of day and the summary
    // groups by it, so the list takes the row's value as it stands.
    static const RowRule data{"DATA_PRODUCAO", "P_DATA", "P_DATA", "DATA_PRODUCAO", RowBind::DateTime, {},
                              true, "P_DATA", {"P_DATA"}};
    // Presence is tested on ID_CAMARA, but the bound value comes from CODIGO_CAMARA. A row with no
    // chamber enables P_SEM_CAMARA instead, and both filter decisions for these blocks are
    // replaced.
    static const RowRule camara{"ID_CAMARA", "P_CAMARA", "P_CAMARA", "CODIGO_CAMARA", RowBind::Float,
                                "P_SEM_CAMARA", false, "P_CAMARA", {"P_CAMARA", "P_SEM_CAMARA"}};
    // Enabled only when the row has a traceability code; otherwise SEM_RASTREABILIDADE is enabled.
    // Standing at P_DATA, these decisions come right before the filter's date decision, and they
    // replace no filter decision.
    static const RowRule rastreabilidade{"RASTREABILIDADE_ORIGINAL", "P_RASTREABILIDADE", "P_RASTREABILIDADE",
                                         "RASTREABILIDADE_ORIGINAL", RowBind::Text, "SEM_RASTREABILIDADE",
                                         false, "P_DATA", {}};
    // The warehouse takes the line's place: the line filter is not applied,
    // and the warehouse filter still binds the filter's warehouse later.
    static const RowRule almoxarifado{"CODIGO_ALMOXARIFADO", "P_ALMOXARIFADO", "P_ALMOXARIFADO",
                                      "CODIGO_ALMOXARIFADO", RowBind::Float, {}, false, "P_LINHA", {"P_LINHA"}};
    // The packing day the row groups by (the summary truncates it).
    static const RowRule embalagem{"DATA_ETIQUETA", "P_DATA_ETIQUETA", "P_DATA_ETIQUETA", "DATA_ETIQUETA",
                                   RowBind::DateTime, {}, true, "P_DATA", {}};
    // The validity date, which the row holds only when the break groups by it.
    static const RowRule validade{"DATA_VALIDADE", "P_DATA_VALIDADE", "P_DATA_VALIDADE", "DATA_VALIDADE",
                                  RowBind::DateTime, {}, false, "P_DATA", {}};
    // The row's conservation type takes the filter's place in its block.
    static const RowRule tipoConservacao{"ID_TIPO_CONSERVACAO", "P_ID_TIPO_CONSERVACAO", "P_ID_TIPO_CONSERVACAO",
                                         "ID_TIPO_CONSERVACAO", RowBind::Float, {}, true, "P_ID_TIPO_CONSERVACAO",
                                         {"P_ID_TIPO_CONSERVACAO"}};
    // Always enabled. Its decision is placed at P_DATA, so it comes after the line rule's
    // decision, because filterOrder lists P_LINHA before P_DATA.
    static const RowRule nomenclatura{"CODIGO_NOMENCLATURA", "P_CODIGO_NOMENCLATURA", "P_CODIGO_NOMENCLATURA",
                                      "CODIGO_NOMENCLATURA", RowBind::Float, {}, true, "P_DATA", {}};
    // Always enabled, so a row with no lot binds P_ETIQUETA_LOTE as a null text rather than
    // disabling the block.
    static const RowRule loteSeparacao{"ETIQUETA_LOTE", "P_ETIQUETA_LOTE", "P_ETIQUETA_LOTE", "ETIQUETA_LOTE",
                                       RowBind::Text, {}, true, "P_DATA", {}};
    static const RowRule classificacao{"ID_QUALIDADE_CARCACA", "P_ID_QUALIDADE_CARCACA", "P_ID_QUALIDADE_CARCACA",
                                       "ID_QUALIDADE_CARCACA", RowBind::Float, {}, true, "P_DATA", {}};
    // Key::None, used by the group lists, gets no rules, so every filter block keeps its own
    // self-binding decision.
    static const std::vector<RowRule> none;
    static const std::vector<RowRule> byLinha{linha};
    static const std::vector<RowRule> byContrato{contrato};
    static const std::vector<RowRule> byData{data};
    static const std::vector<RowRule> byDataEmbalagem{data, embalagem};
    static const std::vector<RowRule> byProduto{data, validade};
    static const std::vector<RowRule> byCamara{camara};
    static const std::vector<RowRule> byRastreabilidade{linha, rastreabilidade};
    static const std::vector<RowRule> byTipoConservacao{tipoConservacao};
    static const std::vector<RowRule> byNomenclatura{linha, nomenclatura};
    // All three rules stand at P_DATA, so their decisions come in this order: P_DATA,
    // P_ETIQUETA_LOTE, then P_DATA_VALIDADE. Only the validity rule can leave its block off, when
    // the row has no validity date.
    static const std::vector<RowRule> byLoteSeparacao{data, loteSeparacao, validade};
    static const std::vector<RowRule> byAlmoxarifado{almoxarifado};
    static const std::vector<RowRule> byClassificacaoAbate{linha, classificacao};
    switch (key) {
    case Key::Linha: return byLinha;
    case Key::Contrato: return byContrato;
    case Key::Data: return byData;
    case Key::DataEmbalagem: return byDataEmbalagem;
    case Key::Produto: return byProduto;
    case Key::Camara: return byCamara;
    case Key::Rastreabilidade: return byRastreabilidade;
    case Key::TipoConservacao: return byTipoConservacao;
    case Key::Nomenclatura: return byNomenclatura;
    case Key::LoteSeparacao: return byLoteSeparacao;
    case Key::Almoxarifado: return byAlmoxarifado;
    case Key::ClassificacaoAbate: return byClassificacaoAbate;
    case Key::None: break;
    }
    return none;
}

// One entry of the members table, which make expands into a LabelListDataset. soTendal defaults to
// false, so only entries with an eighth initializer set it.
struct Member {
    const char* name;
    const char* templateName; // its own template unless it shares its twin's
    // The summary dataset whose current row the list reads.
    const char* resumo;
    Key key;
    bool quebraEnderecamento; // holds P_QUEBRA_ENDERECAMENTO
    // Adds P_CODIGO_SIF from the row and binds P_QUEBRA_SIF from the break.
    bool quebraSif;
    bool fornecedor;          // binds P_FORNECEDOR from the row
    bool soTendal = false;    // of Tendal products only: binds no flag of the other three types
};

// Each line is its dataset's before-open handler, played by runBeforeOpen.
constexpr Member members[] = {
    {"Q_LinhaAna", "Q_LinhaAna", "Q_Linha", Key::Linha, true, false, false}, // Q_LinhaAnaBeforeOpen
    {"Q_ContratoAna", "Q_ContratoAna", "Q_Contrato", Key::Contrato, true, false, false}, // Q_ContratoAnaBeforeOpen
    {"Q_DataAna", "Q_DataAna", "Q_Data", Key::Data, true, false, false}, // Q_DataAnaBeforeOpen
    {"Q_DataEmbalagemAna", "Q_DataEmbalagemAna", "Q_DataEmbalagem", Key::DataEmbalagem, true, false, false}, // Q_DataEmbalagemAnaBeforeOpen
    {"Q_ProdutoAna", "Q_ProdutoAna", "Q_Produto", Key::Produto, true, true, false}, // Q_ProdutoAnaBeforeOpen
    {"Q_CamaraAna", "Q_CamaraAna", "Q_Camara", Key::Camara, false, false, false}, // Q_CamaraAnaBeforeOpen
    {"Q_RastreabilidadeAna", "Q_RastreabilidadeAna", "Q_Rastreabilidade", Key::Rastreabilidade, true, false, false}, // Q_RastreabilidadeAnaBeforeOpen
    {"Q_GrupoAna", "Q_GrupoAna", "Q_Grupo", Key::None, true, false, false}, // Q_GrupoAnaBeforeOpen
    {"Q_TipoConservacaoAna", "Q_TipoConservacaoAna", "Q_TipoConservacao", Key::TipoConservacao, true, false, false}, // Q_TipoConservacaoAnaBeforeOpen
    {"Q_NomenclaturaAna", "Q_NomenclaturaAna", "Q_Nomenclatura", Key::Nomenclatura, true, false, false}, // Q_NomenclaturaAnaBeforeOpen
    {"Q_LoteSeparacaoAna", "Q_LoteSeparacaoAna", "Q_LoteSeparacao", Key::LoteSeparacao, true, true, false}, // Q_LoteSeparacaoAnaBeforeOpen
    {"Q_AlmoxarifadoAna", "Q_AlmoxarifadoAna", "Q_Almoxarifado", Key::Almoxarifado, true, false, false}, // Q_AlmoxarifadoAnaBeforeOpen
    {"Q_DataAnaFornecedor", "Q_DataAnaFornecedor", "Q_DataFornecedor", Key::Data, true, false, true}, // Q_DataAnaFornecedorBeforeOpen
    {"Q_LinhaAnaEnderecadas", "Q_LinhaAnaEnderecadas", "Q_Linha", Key::Linha, false, false, false}, // Q_LinhaAnaEnderecadasBeforeOpen
    {"Q_ContratoAnaEnderecadas", "Q_ContratoAnaEnderecadas", "Q_Contrato", Key::Contrato, false, false, false}, // Q_ContratoAnaEnderecadasBeforeOpen
    {"Q_DataAnaEnderecadas", "Q_DataAnaEnderecadas", "Q_Data", Key::Data, false, false, false}, // Q_DataAnaEnderecadasBeforeOpen
    {"Q_DataEmbalagemAnaEnderecadas", "Q_DataEmbalagemAnaEnderecadas", "Q_DataEmbalagem", Key::DataEmbalagem, false, false, false}, // Q_DataEmbalagemAnaEnderecadasBeforeOpen
    {"Q_ProdutoAnaEnderecadas", "Q_ProdutoAnaEnderecadas", "Q_Produto", Key::Produto, false, true, false}, // Q_ProdutoAnaEnderecadasBeforeOpen
    {"Q_CamaraAnaEnderecadas", "Q_CamaraAna", "Q_Camara", Key::Camara, false, false, false}, // Q_CamaraAnaEnderecadasBeforeOpen
    {"Q_RastreabilidadeAnaEnderecadas", "Q_RastreabilidadeAnaEnderecadas", "Q_Rastreabilidade", Key::Rastreabilidade, false, false, false}, // Q_RastreabilidadeAnaEnderecadasBeforeOpen
    {"Q_GrupoAnaEnderecadas", "Q_GrupoAnaEnderecadas", "Q_Grupo", Key::None, false, false, false}, // Q_GrupoAnaEnderecadasBeforeOpen
    {"Q_TipoConservacaoAnaEnderecadas", "Q_TipoConservacaoAnaEnderecadas", "Q_TipoConservacao", Key::TipoConservacao, false, false, false}, // Q_TipoConservacaoAnaEnderecadasBeforeOpen
    {"Q_NomenclaturaAnaEnderecada", "Q_NomenclaturaAnaEnderecada", "Q_Nomenclatura", Key::Nomenclatura, false, false, false}, // Q_NomenclaturaAnaEnderecadaBeforeOpen
    {"Q_LoteSeparacaoAnaEnderecadas", "Q_LoteSeparacaoAnaEnderecadas", "Q_LoteSeparacao", Key::LoteSeparacao, false, true, false}, // Q_LoteSeparacaoAnaEnderecadasBeforeOpen
    {"Q_AlmoxarifadoAnaEnderecadas", "Q_AlmoxarifadoAnaEnderecadas", "Q_Almoxarifado", Key::Almoxarifado, false, false, false}, // Q_AlmoxarifadoAnaEnderecadasBeforeOpen
    {"Q_DataAnaEnderecadasFornecedor", "Q_DataAnaEnderecadasFornecedor", "Q_DataFornecedor", Key::Data, false, false, true}, // Q_DataAnaEnderecadasFornecedorBeforeOpen
    // With the addressed labels grouped, the first list keeps the labels in
    // no chamber, as its title "Não Endereçadas" says.
    {"qryLinhaAbateAnalitico", "qryLinhaAbateAnalitico", "qryLinhaAbate", Key::ClassificacaoAbate, true, false, false, true}, // qryLinhaAbateAnaliticoBeforeOpen
    {"qryLinhaAbateAnaliticoEnd", "qryLinhaAbateAnaliticoEnd", "qryLinhaAbate", Key::ClassificacaoAbate, false, false, false, true}, // qryLinhaAbateAnaliticoEndBeforeOpen
};

// The filter blocks a list decides, in the order it decides them.
const QStringList& filterOrder()
{
    // Also the order in which labelListPlan emits decisions. A rule whose at names a block missing
    // from this list would never be placed.
    static const QStringList names = {
        "P_CODIGO_EMPRESA", "P_LINHA", "P_CONTRATO", "SEM_CONTRATO", "P_CAMARA", "P_SEM_CAMARA",
        "P_DATA", "P_DATA_EMBALAGEM", "P_ALMOXARIFADO", "P_QUEBRA_ENDERECAMENTO", "P_LOTE_ABATE",
        "P_ESPECIE_MOVIMENTO", "P_MIX_PRODUTO", "P_DATA_BASE", "P_ID_TIPO_CONSERVACAO", "P_DISPONIVEL_VENDA"};
    return names;
}

// The blocks a list disables first: its filter blocks, the blocks of its
// row rules, then the cancelled and expedited blocks.
QStringList listBlocks(const LabelListDataset& d)
{
    QStringList names = filterOrder();
    // Lists without the address break neither disable nor decide that block, because labelListPlan
    // skips blocks missing from plan.blocks.
    if (!d.quebraEnderecamento)
        names.removeAll(QStringLiteral("P_QUEBRA_ENDERECAMENTO"));
    // A rule block missing from the list is inserted right after P_DATA, ahead of any inserted
    // before it. For Q_LoteSeparacaoAna the list then reads P_DATA, P_DATA_VALIDADE,
    // P_ETIQUETA_LOTE, P_DATA_EMBALAGEM. Blocks already named, such as P_LINHA or P_SEM_CAMARA,
    // are not added twice.
    for (const RowRule& r : d.rules)
        for (const QString& b : {r.block, r.otherwise})
            if (!b.isEmpty() && !names.contains(b))
                names.insert(names.indexOf(QStringLiteral("P_DATA")) + 1, b);
    // P_CANCELADO and P_EXPEDIDO are in the blocks list but get no decision from labelListPlan,
    // whose loop covers filterOrder only.
    return names << QStringLiteral("P_CANCELADO") << QStringLiteral("P_EXPEDIDO");
}

void bindFloat(db::Query& q, const char* name, double value)
{
    q.paramByName(QLatin1String(name)).setAsFloat(value);
}

// Binds one row value according to its RowBind kind. An empty or null value becomes a cleared
// parameter whose type is set first, so the null stays a DateTime or Text parameter.
void bindRowValue(db::Query& q, const QString& param, const db::Field& field, RowBind as)
{
    db::Param& p = q.paramByName(param);
    switch (as) {
    case RowBind::Float: p.setAsFloat(field.asFloat()); break;
    case RowBind::DateTime:
        // The day number the row holds, time of day included, so that the
        // list meets the row's labels to the fraction of a second.
        if (field.isNull()) {
            p.setDataType(db::Type::DateTime);
            p.clear();
        } else {
            p.setAsDays(field.value().toDays());
        }
        break;
    case RowBind::Text: {
        const QString text = field.asString();
        // An empty text, whether the column is null or blank, is bound as a null text and never as
        // an empty string.
        if (text.isEmpty()) {
            p.setDataType(db::Type::Text);
            p.clear();
        } else {
            p.setAsString(text);
        }
        break;
    }
    }
}

// A column counts as present when its text form is not empty, so a null column counts as absent.
bool present(const db::Query& resumo, const QString& column)
{
    return !resumo.fieldByName(column).asString().isEmpty();
}

// The decisions a row rule makes, over the row `resumo` stands on.
std::vector<BlockDecision> decisionsOf(const RowRule& r, const db::Query& resumo)
{
    // The lambdas keep pointers, not copies. The rule must stay in its dataset and resumo must
    // outlive the plan, and each test reads the row resumo stands on when the plan runs.
    const RowRule* rule = &r;
    const db::Query* row = &resumo;
    std::vector<BlockDecision> out;
    out.push_back({r.block, [rule, row](const FilterState&) { return rule->always || present(*row, rule->column); },
                   [rule, row](db::Query& q, const FilterState&) {
                       bindRowValue(q, rule->param, row->fieldByName(rule->valueColumn), rule->as);
                   }});
    // The alternative block has no binding and is enabled exactly when the main block's column is
    // empty. So for a rule without always, exactly one of the two blocks is on.
    if (!r.otherwise.isEmpty())
        out.push_back({r.otherwise, [rule, row](const FilterState&) { return !present(*row, rule->column); }, {}});
    return out;
}

// Every list binds the row's SEQUENCIAL_PRODUTO. Q_CamaraAnaEnderecadas gets the path
// :/datasets/sql/Q_CamaraAna.sql because its templateName is its twin's.
LabelListDataset make(const Member& m)
{
    LabelListDataset d;
    d.name = QString::fromLatin1(m.name);
    d.templatePath = QStringLiteral(":/datasets/sql/%1.sql").arg(QLatin1String(m.templateName));
    d.resumo = QString::fromLatin1(m.resumo);
    d.quebraEnderecamento = m.quebraEnderecamento;
    d.quebraSif = m.quebraSif;
    d.soTendal = m.soTendal;
    d.outside.push_back({"P_SEQUENCIAL_PRODUTO", "SEQUENCIAL_PRODUTO", RowBind::Float});
    if (m.quebraSif)
        d.outside.push_back({"P_CODIGO_SIF", "CODIGO_SIF", RowBind::Text});
    if (m.fornecedor)
        d.outside.push_back({"P_FORNECEDOR", "FORNECEDOR", RowBind::Text});
    // A copy of the shared rule list. The pointers that decisionsOf takes into it stay valid for
    // as long as this dataset is neither moved nor changed.
    d.rules = rulesOf(m.key);
    return d;
}

const std::vector<LabelListDataset>& all()
{
    // Built on the first call and never changed afterwards, in members order;
    // labelListDatasetNames returns the names in that order.
    static const std::vector<LabelListDataset> datasets = [] {
        std::vector<LabelListDataset> out;
        for (const Member& m : members)
            out.push_back(make(m));
        return out;
    }();
    return datasets;
}

} // namespace

QStringList labelListDatasetNames()
{
    QStringList names;
    for (const LabelListDataset& d : all())
        names << d.name;
    return names;
}

const LabelListDataset& labelListDataset(const QString& name)
{
    // A linear search; the first dataset with that name is returned.
    for (const LabelListDataset& d : all())
        if (d.name == name)
            return d;
    throw std::out_of_range("No label-list dataset named " + name.toStdString());
}

QString labelListTemplate(const LabelListDataset& dataset)
{
    // Registered before every read, so the resource path exists even when nothing else has loaded
    // the resource.
    initLabelListResources();
    QFile file(dataset.templatePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read the SQL template " + dataset.templatePath.toStdString());
    // The whole file, decoded as UTF-8.
    return QString::fromUtf8(file.readAll());
}

BeforeOpenPlan labelListPlan(const LabelListDataset& dataset, const db::Query& resumo)
{
    BeforeOpenPlan plan;
    plan.kind = DatasetKind::LabelList;
    plan.blocks = listBlocks(dataset);
    // The filter blocks that a rule of this list stands in for; their self-binding decisions are
    // left out.
    QStringList removed;
    for (const RowRule& r : dataset.rules)
        removed << r.replaces;
    // For each filter block, the decisions of rules placed at it come first, in rule order, then
    // the filter's own decision. For Q_CamaraAna, at P_CAMARA the camara rule yields P_CAMARA and
    // then P_SEM_CAMARA, and both filter decisions are skipped because the rule replaces them.
    for (const QString& block : filterOrder()) {
        for (const RowRule& r : dataset.rules)
            if (r.at == block)
                for (BlockDecision& d : decisionsOf(r, resumo))
                    plan.decisions.push_back(std::move(d));
        // This also skips P_QUEBRA_ENDERECAMENTO for lists that dropped it from their blocks.
        if (removed.contains(block) || !plan.blocks.contains(block))
            continue;
        plan.decisions.push_back(selfBindingDecision(block));
    }
    // Captured as pointers: the dataset and resumo must outlive the plan, and the row values bound
    // below are read at each open.
    const LabelListDataset* list = &dataset;
    const db::Query* row = &resumo;
    plan.bindOutside = [list, row](db::Query& q, const FilterState& s) {
        auto flag = [](bool on) { return on ? 1.0 : 0.0; };
        bindFloat(q, "P_DIA_ESTOQUE_INI", db::format::parseFloat(s.diasEstoqueIni));
        bindFloat(q, "P_DIA_ESTOQUE_FIM", db::format::parseFloat(s.diasEstoqueFim));
        bindFloat(q, "P_TENDAL", flag(s.tendal));
        // Tendal-only lists leave the other three product-type parameters unbound.
        if (!list->soTendal) {
            bindFloat(q, "P_DESOSSA", flag(s.desossa));
            bindFloat(q, "P_MIUDO", flag(s.miudos));
            bindFloat(q, "P_SUBPRODUTO", flag(s.subProduto));
        }
        bindFloat(q, "FILTRA_SIF", s.vUtilizaFiltroSIF);
        bindFloat(q, "FILTRA_DATA_BASE", s.vUtilizaFiltroDataBase);
        bindFloat(q, "FILTRA_PROD_BLOQ", s.producaoBloqueada);
        if (list->quebraSif)
            bindFloat(q, "P_QUEBRA_SIF", flag(s.quebra == quebraProdutoSif));
        // Row values outside every block are bound last, with the same null handling as
        // bindRowValue.
        for (const RowParam& p : list->outside)
            bindRowValue(q, p.param, row->fieldByName(p.column), p.as);
    };
    return plan;
}

void installLabelListDataset(db::Query& list, const LabelListDataset& dataset, const FilterState& state,
                             const db::Query& resumo)
{
    // If the template cannot be read, labelListTemplate throws before any hook is set.
    list.setSql(labelListTemplate(dataset));
    // Built once and shared, so every copy of the hook runs the same plan. The state is captured
    // by reference, so each open binds the filter state as it is at that moment.
    auto plan = std::make_shared<const BeforeOpenPlan>(labelListPlan(dataset, resumo));
    list.setBeforeOpen([plan, &state](db::Query& self) { runBeforeOpen(self, *plan, state); });
}

} // namespace datasets
