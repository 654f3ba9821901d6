/*
 * Decides which filter blocks of a stock dataset's SQL to switch on for a FilterState, and binds
 * their parameters. A fixed catalogue pairs each block name with an enabling rule and an optional
 * binder. Datasets take decisions from it by name, and selfBindingDecision can add the state's own
 * values to them. runBeforeOpen evaluates a plan's decisions and rewrites the SQL once through
 * switchBlocks, all blocks off and then the chosen ones on. It then clears parameters that only
 * the blocks use, and runs the outside binder followed by each enabled block's binder in decision
 * order.
 */
#include "datasets/beforeopen.h"

#include <stdexcept>

#include <QByteArray>

#include "datasets/blockengine.h"
#include "db/formatsettings.h"
#include "db/query.h"
#include "db/sqltext.h"

namespace datasets {

namespace {

// Filter fields arrive as text; the catalogue's rules compare the parsed number, so for a contract
// text "-1" enables SEM_CONTRATO, "5" enables P_CONTRATO, and "0" enables neither.
std::int64_t asInteger(const QString& text) { return db::format::parseInteger(text); }

void bindFloat(db::Query& q, const char* name, const QString& text)
{
    // The value is parsed from the field's text with the format settings and bound as a float, not
    // as the string typed.
    q.paramByName(QString::fromLatin1(name)).setAsFloat(db::format::parseFloat(text));
}

// A part of the address structure: matched while the structure panel is
// shown and the part is not blank, the text bound as typed.
BlockDecision addressPart(const char* block, QString FilterState::*part)
{
    // Blank means blank after trimming, so a street of "  " leaves the block off, while " 3"
    // enables it and binds " 3" untrimmed.
    const QString name = QString::fromLatin1(block);
    return {name, [part](const FilterState& s) { return s.estruturaEndereco && !(s.*part).trimmed().isEmpty(); },
            [name, part](db::Query& q, const FilterState& s) { q.paramByName(name).setAsString(s.*part); }};
}

void bindNullableDateTime(db::Query& q, const QString& name, const QDate& date)
{
    // An invalid date still gives the parameter the DateTime type before clearing it, so it binds
    // as a typed NULL.
    db::Param& p = q.paramByName(name);
    if (date.isValid()) {
        p.setAsDate(date);
    } else {
        p.setDataType(db::Type::DateTime);
        p.clear();
    }
}

// What a dataset that binds the filters itself binds right after enabling
// a block the catalogue leaves to the run.
void bindOwnValue(db::Query& q, const QString& block, const FilterState& s)
{
    // Blocks not named here bind nothing. P_LINHA is enabled by the line text but binds the
    // numeric v_sequencialLinha, and P_DATA_BASE binds the parameter DATA_BASE.
    if (block == QLatin1String("P_CODIGO_EMPRESA"))
        bindFloat(q, "P_CODIGO_EMPRESA", s.empresa);
    else if (block == QLatin1String("P_LINHA"))
        q.paramByName(QStringLiteral("P_LINHA")).setAsFloat(s.v_sequencialLinha);
    else if (block == QLatin1String("P_CONTRATO"))
        bindFloat(q, "P_CONTRATO", s.contrato);
    else if (block == QLatin1String("P_CAMARA"))
        bindFloat(q, "P_CAMARA", s.camara);
    else if (block == QLatin1String("P_DATA")) {
        q.paramByName(QStringLiteral("P_DATA_INICIAL")).setAsDate(s.dataInicial);
        q.paramByName(QStringLiteral("P_DATA_FINAL")).setAsDate(s.dataFinal);
    } else if (block == QLatin1String("P_DATA_BASE"))
        bindNullableDateTime(q, QStringLiteral("DATA_BASE"), s.dataBaseValor);
}

// The filter blocks in catalogue order, with the rule that enables each and
// what it binds right after enabling.
const std::vector<BlockDecision>& catalogue()
{
    // Built once on first use; its order is the order catalogueDecisions returns. An empty binder
    // leaves the block's values to whatever the run bound.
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
             // Both ends of the packing period are bound, only when the packing-date block is
             // enabled.
             q.paramByName(QStringLiteral("P_DATA_EMBALAGEM_INI")).setAsDate(s.embalagemInicio);
             q.paramByName(QStringLiteral("P_DATA_EMBALAGEM_FIM")).setAsDate(s.embalagemFim);
         }},
        {QStringLiteral("P_ALMOXARIFADO"), [](const FilterState& s) { return asInteger(s.almoxarifado) > 0; },
         [](db::Query& q, const FilterState& s) { bindFloat(q, "P_ALMOXARIFADO", s.almoxarifado); }},
        {QStringLiteral("P_ENDERECO_ALMOXARIFADO"), [](const FilterState& s) { return asInteger(s.endereco) > 0; },
         [](db::Query& q, const FilterState& s) { bindFloat(q, "ID_ENDERECO_ALMOXARIFADO", s.idEnderecoAlmoxarifado); }},
        addressPart("P_PESQUISA_CAMARA_RUA", &FilterState::rua),
        addressPart("P_PESQUISA_CAMARA_COLUNA", &FilterState::coluna),
        addressPart("P_PESQUISA_CAMARA_NIVEL", &FilterState::nivel),
        addressPart("P_PESQUISA_CAMARA_APTO", &FilterState::apto),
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

// Drops the value and type of every parameter of `query` that `text` does
// not reference.
void forgetParamsOutside(db::Query& query, const std::string& text)
{
    // Names are taken as UTF-8 so they can be compared byte-wise with the references found in the
    // std::string text.
    std::vector<QByteArray> names;
    for (const db::Param& p : query.params())
        names.push_back(p.name().toUtf8());
    std::vector<bool> referenced(names.size(), false);
    // Matching ignores case and needs equal length, so a parameter "p_linha" counts as referenced
    // by ":P_LINHA". Each reference marks every parameter it matches.
    for (const db::ParameterReference& r : db::findParameterReferences(text))
        for (std::size_t i = 0; i < names.size(); ++i)
            if (!referenced[i] && static_cast<std::size_t>(names[i].size()) == r.name.size() &&
                qstrnicmp(names[i].constData(), r.name.data(), r.name.size()) == 0)
                referenced[i] = true;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (referenced[i])
            continue;
        db::Param& forgotten = query.paramByName(QString::fromUtf8(names[i]));
        // Clearing the value alone is not enough: the type is reset to Null as well, as if the
        // parameter had never been bound.
        forgotten.clear();
        forgotten.setDataType(db::Type::Null);
    }
}

} // namespace

const BlockDecision& catalogueDecision(const QString& block)
{
    // Linear search; the first entry with the exact, case-sensitive name wins.
    for (const BlockDecision& d : catalogue())
        if (d.block == block)
            return d;
    throw std::out_of_range("No block decision named " + block.toStdString());
}

BlockDecision selfBindingDecision(const QString& block)
{
    // A copy, so filling in a binder never changes the catalogue. A catalogue binder, as for
    // P_ALMOXARIFADO, is kept as it is.
    BlockDecision d = catalogueDecision(block);
    if (!d.bind)
        d.bind = [block](db::Query& q, const FilterState& s) { bindOwnValue(q, block, s); };
    return d;
}

std::vector<BlockDecision> catalogueDecisions(const QStringList& blocks)
{
    // Output follows catalogue order, not the order of `blocks`: asking for {"P_DATA", "P_LINHA"}
    // yields P_LINHA then P_DATA. Unknown names are dropped without error.
    std::vector<BlockDecision> out;
    for (const BlockDecision& d : catalogue())
        if (blocks.contains(d.block))
            out.push_back(d);
    return out;
}

const QString& orderingBlock(const BeforeOpenPlan& plan, const FilterState& state)
{
    // rgOrdenacao item 0 selects ordering by code; any other index selects ordering by
    // description.
    const bool byCode = state.ordenacao == 0;
    for (const BreakOrdering& b : plan.breakOrderings)
        if (b.quebra == state.quebra)
            return byCode ? b.orderByCode : b.orderByDescription;
    // No break ordering matched the state's break, so the plan's own pair applies.
    return byCode ? plan.orderByCode : plan.orderByDescription;
}

void runBeforeOpen(db::Query& query, const BeforeOpenPlan& plan, const FilterState& state)
{
    QStringList enabled;
    // Pointers into plan.decisions, valid for the duration of this call.
    std::vector<const BlockDecision*> bindings;
    for (const BlockDecision& d : plan.decisions) {
        if (!d.when(state))
            continue;
        enabled << d.block;
        if (d.bind)
            bindings.push_back(&d);
    }
    // Label lists enable no ordering block.
    if (plan.kind == DatasetKind::Summary)
        enabled << orderingBlock(plan, state);
    // Outside base-date mode both the cancelled and the expedited blocks are enabled.
    if (!state.dataBase)
        enabled << QStringLiteral("P_CANCELADO") << QStringLiteral("P_EXPEDIDO");
    // The text goes to the query once, with every block disabled and the
    // chosen ones enabled again. A parameter that only the blocks reference
    // loses its value and type, as it would had the all-disabled text been
    // set on its own; enabling only adds references and every enabled block
    // holds other names, so the binds after it leave what binding block by
    // block would.
    const std::string allDisabled = switchBlocks(query.sqlUtf8(), plan.blocks, false);
    query.setSqlUtf8(switchBlocks(allDisabled, enabled, true));
    forgetParamsOutside(query, allDisabled);
    // The outside binder runs after the forgetting step, so its values are never cleared by it,
    // and before the block binders, which therefore set last any name both bind.
    if (plan.bindOutside)
        plan.bindOutside(query, state);
    // Block binders run in the plan's decision order, and only for blocks that were enabled.
    for (const BlockDecision* d : bindings)
        d->bind(query, state);
}

} // namespace datasets
