/*
 * Wires the stock report's before-print handlers and closing page for one layout entry. The header
 * handler is chosen by the entry's headerHandler name: the two chamber-and-address names get their
 * own component table, and any other name gets the generic header. A detail handler is added only
 * when the entry names a detail band, and a closing-page callback draws the stock-age chart when
 * the run asks for it. Every callback reads catalogue.run() when the band prints, and it captures
 * the layout, the entry and the catalogue by reference, so all three must outlive the printing.
 */
#include "report/bandhandlers.h"

#include "db/query.h"
#include "hostutils/dbutilities.h"
#include "report/printedheader.h"
#include "report/reportcatalogue.h"
#include "report/stockagechart.h"
#include "reportengine/component.h"
#include "reportengine/report.h"

namespace report {

namespace {

// The caption and its value are always shown or hidden together.
void showPair(reportengine::Report& r, const char* caption, const char* value, bool shown)
{
    r.component(QLatin1String(caption)).setVisible(shown);
    r.component(QLatin1String(value)).setVisible(shown);
}

// Columns of the product header that move with the break: the left edges,
// in mm, of the days-in-production and days-to-validity captions and fields.
struct ProductColumns {
    // Whether the SIF column and the validity column print for this break.
    bool sif, validade;
    // Left edges in mm; sifLeft and validadeLeft are 0 when their column is hidden, because
    // placeProductColumns applies them only when the flag is set.
    double sifLeft, validadeLeft, lblDias, dias, lblValidade, diasValidade;
    // The report title for the break, before the analytic or summary suffix is added.
    const char* title;
};

// Any break other than the two named ones gets the layout with neither SIF nor validity.
const ProductColumns& productColumns(datasets::Quebra quebra)
{
    // Validity at 105.303 mm pushes the days caption to 126.558 mm; without either column it sits
    // at 104.869 mm.
    static const ProductColumns validade{false, true, 0, 105.303, 126.558, 133.703, 149.911, 157.074,
                                         "Estoque Físico Produto, Data Produção e Validade"};
    static const ProductColumns sif{true, false, 105.037, 0, 119.781, 126.929, 143.152, 150.297,
                                    "Estoque Físico Produto, Data Produção e SIF"};
    static const ProductColumns plain{false, false, 0, 0, 104.869, 112.080, 126.939, 134.082,
                                      "Estoque Físico por Produto e Data de Produção"};
    switch (quebra) {
    case datasets::Quebra::ProdutoDataDeProducaoEValidade:
        return validade;
    case datasets::Quebra::ProdutoDataDeProducaoESif:
        return sif;
    default:
        return plain;
    }
}


void headerBeforePrint(reportengine::Report& r, const LayoutEntry& e, const RunSnapshot& run)
{
    const datasets::FilterState& f = run.filtros;
    const Cabecalho& c = run.cabecalho;
    // The company logo goes into the component the entry names, so each layout can use its own
    // logo component.
    r.component(e.logo).setPicture(hostutils::LogotipoEmpresa());
    r.component(QStringLiteral("pplabelCamara")).setText(c.camara);
    r.component(QStringLiteral("pplabelContrato")).setText(c.contrato);
    r.component(QStringLiteral("txtTipoConservacaoLinha")).setText(c.conservacao);
    r.component(QStringLiteral("ppLabelProduto")).setText(c.produto);
    r.component(QStringLiteral("ppLabelLinha")).setText(c.linha);
    r.component(QStringLiteral("ppLblAlmoxarifadoLinha")).setText(c.almoxarifado);
    r.component(QStringLiteral("ppLblDiasEstoqueLinha")).setText(c.diasEstoque);
    r.component(QStringLiteral("MemoSIF1")).setText(c.sif);
    r.component(QStringLiteral("ppEspecieMovimento2")).setText(c.especieMovimento);
    showPair(r, "pplblMixProduto2", "ppMixProduto2", f.mixProduto);
    r.component(QStringLiteral("ppMixProduto2")).setText(c.mixProduto);
    showPair(r, "pplblDataBase2", "ppDataBase2", f.dataBase);
    r.component(QStringLiteral("ppDataBase2")).setText(c.dataBase);
    r.component(QStringLiteral("ppchlListarCaixaDisponivelLinha")).setChecked(f.somenteDisponivelVenda);
    TextoProducaoBloqueada(f.producaoBloqueada, r.component(QStringLiteral("ppCkbListarCaixasBloqueadasLinha")),
                           r.component(QStringLiteral("ppLabel361")));
    showPair(r, "ppLabel132", "ppLabelperiodo", f.periodo);
    r.component(QStringLiteral("ppLabelperiodo")).setText(c.periodo);
    // The print-date pair is shown only when neither a period nor a base date was filtered.
    showPair(r, "ppLabel27", "ppSystemVariable4", !f.periodo && !f.dataBase);
    const QString suffix = f.analitico ? QStringLiteral(" (Analítico)") : QStringLiteral(" (Sintético)");
    // Only ppReport_Produto takes its title from the break, for example "Estoque Físico Produto,
    // Data Produção e Validade (Analítico)"; other layouts use the entry's title plus the suffix.
    if (e.layout == QStringLiteral("ppReport_Produto")) {
        placeProductColumns(r, f.quebra);
        r.component(e.titleLabel).setText(QString::fromUtf8(productColumns(f.quebra).title) + suffix);
    } else {
        r.component(e.titleLabel).setText(e.title + suffix);
    }
    showPair(r, "ppLabel447", "ppLabelEmbalagemLinha", f.dataEmbalagem);
    r.component(QStringLiteral("ppLabelEmbalagemLinha")).setText(c.embalagem);
    // In the supplier layout, the summary suppresses repeated values and prints the group footer;
    // the analytic view prints every value and hides the footer.
    if (e.layout == QStringLiteral("ppReport_DataFornecedor")) {
        r.component(QStringLiteral("ppDBText268Forn")).setSuppressRepeated(!f.analitico);
        r.component(QStringLiteral("ppDBText282Forn")).setSuppressRepeated(!f.analitico);
        r.bandNamed(QStringLiteral("ppGroupFooterBand22Forn")).setVisible(!f.analitico);
    }
}

// The components of a chamber-and-address header: the analytic layout's
// end in "Analitico" where the summary's carry no number, and take numbers
// of their own otherwise.
struct CamaraEnderecoHeader {
    // The handler name this row matches in camaraEnderecoHeader.
    const char* handler;
    // Appended to every role name: "" for the summary band and "Analitico" for the analytic band.
    const char* suffix;
    // The fields from here on are full component names used as they stand, since the two bands
    // number them differently.
    const char* mixCaption;
    const char* dataBaseCaption;
    const char* bloqueadaLabel;
    const char* periodoCaption;
    const char* periodo;
    const char* estoqueCaption;
    const char* estoqueData;
    const char* embalagemCaption;
    const char* embalagem;
};

// For example, named("ppLblEmpresa") resolves to ppLblEmpresa on band 12 and to
// ppLblEmpresaAnalitico on band 13.
constexpr CamaraEnderecoHeader camaraEnderecoHeaders[] = {
    {"ppHeaderBand12BeforePrint", "", "ppLabel488", "ppLabel490", "ppLabel495", "ppLabel474", "ppLabel478",
     "ppLabel425", "ppSystemVariable28", "ppLabel532", "ppLabelEmbalagemEndSint"},
    {"ppHeaderBand13BeforePrint", "Analitico", "ppLabel512", "ppLabel514", "ppLabel519", "ppLabel498", "ppLabel502",
     "ppLabel477", "ppSystemVariable35", "ppLabel531", "ppLabelEmbalagemEndereco"},
};

// Returns a null pointer for any other handler name, which makes wireBandHandlers fall back to the
// generic header.
const CamaraEnderecoHeader* camaraEnderecoHeader(const QString& handler)
{
    for (const CamaraEnderecoHeader& h : camaraEnderecoHeaders)
        if (handler == QLatin1String(h.handler))
            return &h;
    return nullptr;
}

// The chamber-and-address header (ppHeaderBand12BeforePrint and
// ppHeaderBand13BeforePrint): the filters, the company, the address and the
// user; the title is the layout's own.
void camaraEnderecoHeaderBeforePrint(reportengine::Report& r, const LayoutEntry& e, const CamaraEnderecoHeader& h,
                                     const RunSnapshot& run)
{
    const datasets::FilterState& f = run.filtros;
    const Cabecalho& c = run.cabecalho;
    // Builds the component name from a role plus this band's suffix.
    auto named = [&r, &h](const char* role) -> reportengine::Component& {
        return r.component(QLatin1String(role) + QLatin1String(h.suffix));
    };
    // Takes a full component name from the table row, with no suffix.
    auto numbered = [&r](const char* name) -> reportengine::Component& { return r.component(QLatin1String(name)); };
    r.component(e.logo).setPicture(hostutils::LogotipoEmpresa());
    named("ppLblEmpresa").setText(c.empresa);
    named("ppLbel_Linha").setText(c.linha);
    named("ppLbl_Camara").setText(c.camara);
    named("ppLbl_Contrato").setText(c.contrato);
    named("ppLbl_TipoConservacao").setText(c.conservacao);
    named("ppLbl_Produto").setText(c.produto);
    named("ppLbl_Almoxarifado").setText(c.almoxarifado);
    named("ppLbl_DiaEstoque").setText(c.diasEstoque);
    named("ppMemo_SifCamaraEndereco").setText(c.sif);
    named("ppMemo_EspecieMovimento").setText(c.especieMovimento);
    named("ppLbl_MixProduto").setVisible(f.mixProduto);
    numbered(h.mixCaption).setVisible(f.mixProduto);
    named("ppLbl_MixProduto").setText(c.mixProduto);
    named("ppLbl_DataBase").setVisible(f.dataBase);
    numbered(h.dataBaseCaption).setVisible(f.dataBase);
    named("ppLbl_DataBase").setText(c.dataBase);
    named("ppLbl_Endereco").setText(c.endereco);
    named("myCkB_ListaSomentaCaixa").setChecked(f.somenteDisponivelVenda);
    TextoProducaoBloqueada(f.producaoBloqueada, named("myCkB_ListarCaixaBloqueada"), numbered(h.bloqueadaLabel));
    // The user shown is the one reported by hostutils::UsuarioBanco when the band prints.
    named("ppLbl_Usuario").setText(hostutils::UsuarioBanco());
    showPair(r, h.periodoCaption, h.periodo, f.periodo);
    numbered(h.periodo).setText(c.periodo);
    // As in the generic header, the stock date shows only when there is neither a period nor a
    // base date.
    showPair(r, h.estoqueCaption, h.estoqueData, !f.periodo && !f.dataBase);
    showPair(r, h.embalagemCaption, h.embalagem, f.dataEmbalagem);
    numbered(h.embalagem).setText(c.embalagem);
}

// Shows or hides a label-list sub-report; a shown list is reopened on the
// current summary row.
void showLabelList(reportengine::Report& r, const LabelList& list, bool shown, ReportCatalogue& catalogue)
{
    r.component(list.subReport).setVisible(shown);
    // A hidden list never touches its dataset.
    if (!shown)
        return;
    db::Query& query = catalogue.dataset(list.dataset);
    query.close();
    query.open();
}

void detailBeforePrint(reportengine::Report& r, const LayoutEntry& e, ReportCatalogue& catalogue)
{
    const datasets::FilterState& f = catalogue.run().filtros;
    // Addressed labels are split out only in the analytic view, and only when grouping by address
    // was asked for.
    const bool enderecadas = f.analitico && f.agruparEnderecadas;
    showLabelList(r, e.labelList, f.analitico, catalogue);
    // Layouts without an addressed list stop after the label list.
    if (!e.addressedList.exists())
        return;
    showLabelList(r, e.addressedList, enderecadas, catalogue);
    // When addressed labels are split out, the first list is retitled to hold only the unaddressed
    // ones.
    if (!e.labelList.titleLabel.isEmpty())
        r.component(e.labelList.titleLabel)
            .setText(enderecadas ? QStringLiteral("Não Endereçadas") : QStringLiteral("Etiquetas"));
}

} // namespace

void placeProductColumns(reportengine::Report& r, datasets::Quebra quebra)
{
    const ProductColumns& c = productColumns(quebra);
    // Visibility is always set for both columns, but positions are moved only for a shown column;
    // the four days components move on every call.
    r.component(QStringLiteral("ppLblSIF")).setVisible(c.sif);
    r.component(QStringLiteral("ppCodigoSIF")).setVisible(c.sif);
    r.component(QStringLiteral("ppLabelValidade")).setVisible(c.validade);
    r.component(QStringLiteral("ppDBTextValidade")).setVisible(c.validade);
    if (c.sif) {
        r.component(QStringLiteral("ppLblSIF")).setLeft(c.sifLeft);
        r.component(QStringLiteral("ppCodigoSIF")).setLeft(c.sifLeft);
    }
    if (c.validade) {
        r.component(QStringLiteral("ppLabelValidade")).setLeft(c.validadeLeft);
        r.component(QStringLiteral("ppDBTextValidade")).setLeft(c.validadeLeft);
    }
    r.component(QStringLiteral("ppLblQtdeDias")).setLeft(c.lblDias);
    r.component(QStringLiteral("ppQtdeDias")).setLeft(c.dias);
    r.component(QStringLiteral("ppLblDiasValidade")).setLeft(c.lblValidade);
    r.component(QStringLiteral("ppDiasValidade")).setLeft(c.diasValidade);
}

// Values 0 and 2 show a checked box with different captions, and 1 hides both components and
// clears the caption; any other value, for example -1, leaves the components as the layout or the
// previous call left them.
void TextoProducaoBloqueada(int producaoBloqueada, reportengine::Component& box, reportengine::Component& label)
{
    switch (producaoBloqueada) {
    case 0:
        box.setVisible(true);
        box.setChecked(true);
        label.setVisible(true);
        label.setText(QStringLiteral("Listar Caixas com produção \"Bloqueada\""));
        break;
    case 1:
        box.setVisible(false);
        box.setChecked(false);
        label.setVisible(false);
        label.setText(QString());
        break;
    case 2:
        box.setVisible(true);
        box.setChecked(true);
        label.setVisible(true);
        label.setText(QStringLiteral("Listar Caixas somente com produção \"Bloqueada\""));
        break;
    default:
        break;
    }
}

void wireBandHandlers(reportengine::Report& layout, const LayoutEntry& entry, ReportCatalogue& catalogue)
{
    // The callbacks hold a pointer into the caller's entry, so the entry must outlive the layout's
    // printing.
    const LayoutEntry* e = &entry;
    if (const CamaraEnderecoHeader* h = camaraEnderecoHeader(e->headerHandler))
        layout.onBeforePrint(e->headerBand, [&layout, e, h, &catalogue](reportengine::BandEvent&) {
            camaraEnderecoHeaderBeforePrint(layout, *e, *h, catalogue.run());
        });
    else
        layout.onBeforePrint(e->headerBand, [&layout, e, &catalogue](reportengine::BandEvent&) {
            headerBeforePrint(layout, *e, catalogue.run());
        });
    if (!e->detailBand.isEmpty())
        layout.onBeforePrint(e->detailBand, [&layout, e, &catalogue](reportengine::BandEvent&) {
            detailBeforePrint(layout, *e, catalogue);
        });
    // Returns true only when it drew the chart, and false when the run did not ask for it.
    layout.setClosingPage([&layout, e, &catalogue](reportengine::PageCanvas& canvas) {
        if (!catalogue.run().graficoIdade)
            return false;
        // The chart's title is the header band's printed title, which is its visible label with
        // the largest font.
        drawStockAgeChart(canvas, readStockAge(catalogue.run().filtros), printedTitle(layout.bandNamed(e->headerBand)));
        return true;
    });
}

} // namespace report
