#include "report/bandhandlers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "db/query.h"
#include "hostutils/dbutilities.h"
#include "report/reportcatalogue.h"
#include "report/tf_restoquegeral.h"
#include "reportengine/component.h"
#include "reportengine/report.h"
#include "ui/resource.h"
#include "ui_tf_restoquegeral.h"

namespace report {

namespace {

// One layout's line of cabecalhos.tsv.
struct LayoutHandlers {
    QString layout, headerBand, detailBand, logo, titleLabel, title;
    QString labelList, labelListDataset, addressedList, addressedDataset, labelListTitle;
};

std::vector<LayoutHandlers> readTable()
{
    std::vector<LayoutHandlers> out;
    for (const QString& line : ui::resourceText(QStringLiteral(":/report/cabecalhos.tsv")).split(u'\n')) {
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        QStringList f = line.split(u'\t');
        for (QString& field : f)
            if (field == QStringLiteral("-"))
                field.clear();
        f.resize(11);
        out.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]});
    }
    return out;
}

const LayoutHandlers* handlersOf(const QString& layout)
{
    static const std::vector<LayoutHandlers> table = readTable();
    for (const LayoutHandlers& h : table)
        if (h.layout == layout)
            return &h;
    return nullptr;
}

QString codeAndCaption(const QLineEdit* code, const QLabel* caption)
{
    return code->text() + QStringLiteral(" - ") + caption->text();
}

QString between(const QLineEdit* first, const QString& joint, const QLineEdit* second)
{
    return first->text() + joint + second->text();
}

void showPair(reportengine::Report& r, const char* caption, const char* value, bool shown)
{
    r.component(QLatin1String(caption)).setVisible(shown);
    r.component(QLatin1String(value)).setVisible(shown);
}

// Columns of the product header that move with the break: the left edges,
// in mm, of the days-in-production and days-to-validity captions and fields.
struct ProductColumns {
    bool sif, validade;
    double sifLeft, validadeLeft, lblDias, dias, lblValidade, diasValidade;
    const char* title;
};

const ProductColumns& productColumns(int quebra)
{
    static const ProductColumns validade{false, true, 0, 105.303, 126.558, 133.703, 149.911, 157.074,
                                         "Estoque Físico Produto, Data Produção e Validade"};
    static const ProductColumns sif{true, false, 105.037, 0, 119.781, 126.929, 143.152, 150.297,
                                    "Estoque Físico Produto, Data Produção e SIF"};
    static const ProductColumns plain{false, false, 0, 0, 104.869, 112.080, 126.939, 134.082,
                                      "Estoque Físico por Produto e Data de Produção"};
    return quebra == 7 ? validade : quebra == 8 ? sif : plain;
}

void placeProductColumns(reportengine::Report& r, int quebra)
{
    const ProductColumns& c = productColumns(quebra);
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

void headerBeforePrint(reportengine::Report& r, const LayoutHandlers& h, const TF_REstoqueGeral& w)
{
    const Ui::TF_REstoqueGeral& ui = *w.ui;
    r.component(h.logo).setPicture(hostutils::LogotipoEmpresa());
    r.component(QStringLiteral("pplabelCamara")).setText(codeAndCaption(ui.edCamara, ui.lblCamara));
    r.component(QStringLiteral("pplabelContrato")).setText(codeAndCaption(ui.edContrato, ui.lblContrato));
    r.component(QStringLiteral("txtTipoConservacaoLinha")).setText(codeAndCaption(ui.edtConservacao, ui.txtConservacao));
    r.component(QStringLiteral("ppLabelProduto")).setText(codeAndCaption(ui.EdtProduto, ui.Label8));
    r.component(QStringLiteral("ppLabelLinha")).setText(codeAndCaption(ui.edLinha, ui.lblLinha));
    r.component(QStringLiteral("ppLblAlmoxarifadoLinha"))
        .setText(codeAndCaption(ui.Edt_Almoxarifado, ui.lbl_AlmoxarifadoDescricao));
    r.component(QStringLiteral("ppLblDiasEstoqueLinha"))
        .setText(between(ui.EdtDiasEstoqueIni, QStringLiteral(" à "), ui.EdtDiasEstoqueFim));
    r.component(QStringLiteral("MemoSIF1")).setText(w.cabecalhoSIF);
    r.component(QStringLiteral("ppEspecieMovimento2")).setText(w.cabecalhoEspecieMovimento);
    showPair(r, "pplblMixProduto2", "ppMixProduto2", ui.ckbMixProduto->isChecked());
    r.component(QStringLiteral("ppMixProduto2")).setText(w.cabecalhoMixProduto);
    showPair(r, "pplblDataBase2", "ppDataBase2", ui.ckbDataBase->isChecked());
    r.component(QStringLiteral("ppDataBase2")).setText(ui.edtDataBase->text());
    r.component(QStringLiteral("ppchlListarCaixaDisponivelLinha")).setChecked(ui.chkListarSomenteCaixasDisponivel->isChecked());
    TextoProducaoBloqueada(w, r.component(QStringLiteral("ppCkbListarCaixasBloqueadasLinha")),
                           r.component(QStringLiteral("ppLabel361")));
    const bool periodo = ui.Chk_Periodo->isChecked();
    showPair(r, "ppLabel132", "ppLabelperiodo", periodo);
    r.component(QStringLiteral("ppLabelperiodo")).setText(between(ui.DT_Inicial, QStringLiteral(" a "), ui.DT_Final));
    showPair(r, "ppLabel27", "ppSystemVariable4", !periodo && !ui.ckbDataBase->isChecked());
    const QString suffix = ui.rgTipoRelatorio->itemIndex() == 0 ? QStringLiteral(" (Analítico)") : QStringLiteral(" (Sintético)");
    const int quebra = ui.cmbQuebra->currentIndex();
    if (h.layout == QStringLiteral("ppReport_Produto")) {
        placeProductColumns(r, quebra);
        r.component(h.titleLabel).setText(QString::fromUtf8(productColumns(quebra).title) + suffix);
    } else {
        r.component(h.titleLabel).setText(h.title + suffix);
    }
    showPair(r, "ppLabel447", "ppLabelEmbalagemLinha", ui.chk_dataEmbalagem->isChecked());
    r.component(QStringLiteral("ppLabelEmbalagemLinha"))
        .setText(between(ui.DT_EmbalagemInicio, QStringLiteral(" a "), ui.DT_EmbalagemFim));
    if (h.layout == QStringLiteral("ppReport_DataFornecedor")) {
        const bool sintetico = ui.rgTipoRelatorio->itemIndex() != 0;
        r.component(QStringLiteral("ppDBText268Forn")).setSuppressRepeated(sintetico);
        r.component(QStringLiteral("ppDBText282Forn")).setSuppressRepeated(sintetico);
        r.bandNamed(QStringLiteral("ppGroupFooterBand22Forn")).setVisible(sintetico);
    }
}

void detailBeforePrint(reportengine::Report& r, const LayoutHandlers& h, TF_REstoqueGeral& w)
{
    const bool analitico = w.ui->rgTipoRelatorio->itemIndex() == 0;
    const bool enderecadas = analitico && w.ui->chkAgruparEnderecadas->isChecked();
    r.component(h.labelList).setVisible(analitico);
    if (analitico) {
        db::Query& list = w.catalogue().dataset(h.labelListDataset);
        list.close();
        list.open();
    }
    if (h.addressedList.isEmpty())
        return;
    r.component(h.addressedList).setVisible(enderecadas);
    if (enderecadas) {
        db::Query& list = w.catalogue().dataset(h.addressedDataset);
        list.close();
        list.open();
    }
    if (!h.labelListTitle.isEmpty())
        r.component(h.labelListTitle).setText(enderecadas ? QStringLiteral("Não Endereçadas") : QStringLiteral("Etiquetas"));
}

} // namespace

void TextoProducaoBloqueada(const TF_REstoqueGeral& window, reportengine::Component& box, reportengine::Component& label)
{
    switch (window.ui->grpbxProducaoBloqueada->itemIndex()) {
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

void wireBandHandlers(reportengine::Report& layout, TF_REstoqueGeral& window)
{
    const LayoutHandlers* h = handlersOf(layout.name());
    if (!h)
        return;
    layout.onBeforePrint(h->headerBand, [&layout, h, &window](reportengine::BandEvent&) { headerBeforePrint(layout, *h, window); });
    layout.onBeforePrint(h->detailBand, [&layout, h, &window](reportengine::BandEvent&) { detailBeforePrint(layout, *h, window); });
}

} // namespace report
