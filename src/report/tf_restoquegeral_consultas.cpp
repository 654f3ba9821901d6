// Show-time defaults and the description lookups of the filter panel: what
// a typed code means, the company's default warehouse and lot panel, and
// the chamber-and-address panel of the break by chamber and address.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "db/formatsettings.h"
#include "db/query.h"
#include "hostutils/dbutilities.h"
#include "db/variant.h"
#include "report/statements.h"
#include "report/tf_restoquegeral.h"
#include "ui/application.h"
#include "ui/controlevents.h"
#include "ui/dialogs.h"
#include "ui_tf_restoquegeral.h"

namespace report {

namespace {

// The window's height with the lot panel shown; AjustaPainelLoteAbate takes the panel's maximum
// height off it when the panel is hidden.
constexpr int alturaComLote = 727;

// The description of a code, empty when nothing matches.
QString descricao(const char* tabela, const char* campo, const char* chave, const QVariant& valor)
{
    // Callers pass the key either as the typed text or as a parsed qlonglong.
    return db::variantText(hostutils::BuscaValor(QLatin1String(tabela), QLatin1String(campo), QLatin1String(chave), QString(), valor));
}

// A whole number typed in a field, 0 when it is not one.
double numberOr0(const QString& text)
{
    // The catch shows that parseInteger throws on text that is not a whole number, so an empty
    // field or a lone "-" is read here as 0, which the address code takes as "all".
    try {
        return static_cast<double>(db::format::parseInteger(text));
    } catch (const std::exception&) {
        return 0;
    }
}

// A warning with only an OK button and no caption, unlike the warehouse message, which has one.
void warn(const QString& text) { ui::dialogs().message(ui::MessageKind::Warning, text, ui::Button::OK); }

} // namespace

// The search buttons are wired first. The lot-parameter query gets its SQL only once, here, so
// AjustaPainelLoteAbate only rebinds and reopens it. Each code field's exit then runs its handler,
// with the field as the sender.
void TF_REstoqueGeral::wireLookups()
{
    wireSearchButtons();
    Q_Parametros->setSql(reportStatement("parametros_lote_abate"));
    ui::onExit(ui->edt_empresa, [this] { edt_empresaExit(ui->edt_empresa); });
    ui::onExit(ui->Edt_Almoxarifado, [this] { Edt_AlmoxarifadoExit(ui->Edt_Almoxarifado); });
    ui::onExit(ui->edLinha, [this] { edLinhaExit(ui->edLinha); });
    ui::onExit(ui->edCamara, [this] { edCamaraExit(ui->edCamara); });
    ui::onExit(ui->edContrato, [this] { edContratoExit(ui->edContrato); });
    ui::onExit(ui->edtConservacao, [this] { edtConservacaoExit(ui->edtConservacao); });
    ui::onExit(ui->EdtProduto, [this] { EdtProdutoExit(ui->EdtProduto); });
    ui::onExit(ui->edtMixProduto, [this] { edtMixProdutoExit(ui->edtMixProduto); });
    ui::onExit(ui->Edt_Endereco, [this] { Edt_EnderecoExit(ui->Edt_Endereco); });
    // The break list reacts to activated, which fires on the user's choice but not on a
    // programmatic index change, and its handler runs under ui::guarded.
    connect(ui->cmbQuebra, &QComboBox::activated, this, ui::guarded(this, [this] { cmbQuebraChange(ui->cmbQuebra); }));
}

// The chamber panel follows the current break before anything else. The default warehouse is taken
// from the typed company. The report type's click then adjusts the panel to both. The lot panel
// follows the current session company, not the typed one.
void TF_REstoqueGeral::FormShow()
{
    ExibePainelCamaraEndereco(quebraEscolhida() == datasets::Quebra::CamaraEEndereco);
    CarregaAlmoxarifadoPadrao(ui->edt_empresa->text());
    rgTipoRelatorioClick(ui->rgTipoRelatorio);
    AjustaPainelLoteAbate(hostutils::EmpresaAtual().toDouble());
}

void TF_REstoqueGeral::edt_empresaExit(QObject*)
{
    // An empty company becomes "0", which means all companies. For "0" the lot panel follows the
    // current company, otherwise the typed one. The default warehouse is then reloaded, replacing
    // any warehouse that was typed.
    if (ui->edt_empresa->text().isEmpty())
        ui->edt_empresa->setText(QStringLiteral("0"));
    const QString empresa = ui->edt_empresa->text();
    const bool todas = empresa == QStringLiteral("0");
    ui->Label4->setText(todas ? QStringLiteral("<Todas>") : descricao("ZEMRA_FIS.Empresa", "Razao_Social", "Codigo_empresa", empresa));
    AjustaPainelLoteAbate(todas ? hostutils::EmpresaAtual().toDouble() : db::format::parseFloat(empresa));
    CarregaAlmoxarifadoPadrao(empresa);
}

void TF_REstoqueGeral::edLinhaExit(QObject*)
{
    if (ui->edLinha->text().isEmpty())
        ui->edLinha->setText(QStringLiteral("0"));
    const QString linha = ui->edLinha->text();
    ui->lblLinha->setText(linha == QStringLiteral("0") ? QStringLiteral("<Todas>")
                                                       : descricao("ZEMRA_VEN.LINHA", "DESCRICAO", "CODIGO_LINHA", linha));
}

void TF_REstoqueGeral::edCamaraExit(QObject*)
{
    const QString typed = ui->edCamara->text();
    // A lone "-" is treated like an empty field, since parseInteger would not read it. In the
    // code, 0 means all chambers and -1 means none.
    if (typed.isEmpty() || typed == QStringLiteral("-"))
        ui->edCamara->setText(QStringLiteral("0"));
    const auto camara = db::format::parseInteger(ui->edCamara->text());
    if (camara == 0)
        ui->lblCamara->setText(QStringLiteral("<Todas>"));
    else if (camara == -1)
        ui->lblCamara->setText(QStringLiteral("<Sem Câmara>"));
    else
        ui->lblCamara->setText(descricao("ZEMRA_MAT.CAMARA", "DESCRICAO", "CODIGO_CAMARA", static_cast<qlonglong>(camara)));
    // The address panel depends on whether the chamber has a structure, so it is redrawn when the
    // break is by chamber and address.
    if (quebraEscolhida() == datasets::Quebra::CamaraEEndereco)
        ExibePainelCamaraEndereco(true);
}

void TF_REstoqueGeral::edContratoExit(QObject*)
{
    const QString typed = ui->edContrato->text();
    // This uses the same scheme as the chamber: empty or "-" becomes 0 (all), and -1 means sales
    // without a contract.
    if (typed.isEmpty() || typed == QStringLiteral("-"))
        ui->edContrato->setText(QStringLiteral("0"));
    const auto contrato = db::format::parseInteger(ui->edContrato->text());
    if (contrato == 0)
        ui->lblContrato->setText(QStringLiteral("<Todos>"));
    else if (contrato == -1)
        ui->lblContrato->setText(QStringLiteral(" <Sem Contrato>"));
    else
        ui->lblContrato->setText(descricao("ZEMRA_VEN.ORDEM_VENDA", "DESCRICAO", "ID_ORDEM_VENDA", static_cast<qlonglong>(contrato)));
}

void TF_REstoqueGeral::edtConservacaoExit(QObject*)
{
    if (ui->edtConservacao->text().isEmpty())
        ui->edtConservacao->setText(QStringLiteral("0"));
    const auto tipo = db::format::parseInteger(ui->edtConservacao->text());
    ui->txtConservacao->setText(tipo == 0 ? QStringLiteral("<Todos>")
                                          : descricao("ZEMRA_VEN.TIPO_CONSERVACAO", "DESCRICAO", "ID_TIPO_CONSERVACAO",
                                                      static_cast<qlonglong>(tipo)));
}

void TF_REstoqueGeral::EdtProdutoExit(QObject*)
{
    if (ui->EdtProduto->text().isEmpty())
        ui->EdtProduto->setText(QStringLiteral("0"));
    if (ui->EdtProduto->text() == QStringLiteral("0")) {
        ui->Label8->setText(QStringLiteral("<Todos>"));
        return;
    }
    // The product is looked up within the typed line and conservation type. A product outside them
    // gets the warning, the field is reset to 0 and focus goes back to it.
    db::Query q;
    q.setSql(reportStatement("descricao_produto"));
    q.paramByName(QStringLiteral("codigo_produto")).setAsFloat(db::format::parseFloat(ui->EdtProduto->text()));
    q.paramByName(QStringLiteral("codigo_linha")).setAsString(ui->edLinha->text());
    q.paramByName(QStringLiteral("id_tipo_conservacao")).setAsFloat(db::format::parseFloat(ui->edtConservacao->text()));
    q.open();
    if (!q.eof()) {
        ui->Label8->setText(q.fieldByName(QStringLiteral("descricao")).asString());
        return;
    }
    warn(QStringLiteral("Produto não encontrado para esta linha ou não cadastrado no sistema!"));
    ui->EdtProduto->setText(QStringLiteral("0"));
    ui->EdtProduto->setFocus();
}

void TF_REstoqueGeral::edtMixProdutoExit(QObject*)
{
    // The mix code matters only while its checkbox is checked. An empty code clears the
    // description without a warning, and an unknown code clears both the code and the description.
    if (!ui->ckbMixProduto->isChecked())
        return;
    if (ui->edtMixProduto->text().isEmpty()) {
        ui->txtMixProduto->clear();
        return;
    }
    const QVariant mix = hostutils::BuscaValor(QStringLiteral("ZEMRA_VEN.PRODUTO_MIX"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("ID_PRODUTO_MIX"), QString(),
                                          db::format::parseFloat(ui->edtMixProduto->text()));
    if (!mix.isNull()) {
        ui->txtMixProduto->setText(db::variantText(mix));
        return;
    }
    warn(QStringLiteral("Mix de Produto não encontrado ou não cadastrado no sistema!"));
    ui->edtMixProduto->clear();
    ui->txtMixProduto->clear();
}

void TF_REstoqueGeral::Edt_AlmoxarifadoExit(QObject*)
{
    // An empty warehouse becomes "0", and the typed code is described without opening the search.
    if (ui->Edt_Almoxarifado->text().isEmpty())
        ui->Edt_Almoxarifado->setText(QStringLiteral("0"));
    PesquisaAlmoxarifado(static_cast<int>(db::format::parseInteger(ui->edt_empresa->text())),
                         ui->Edt_Almoxarifado->text(), false);
}

void TF_REstoqueGeral::PesquisaAlmoxarifado(int Empresa, QString Almoxarifado, bool Pesquisar)
{
    // Without a search, "0" (even with spaces around it) means all warehouses and needs no query.
    if (Almoxarifado.trimmed() == QStringLiteral("0") && !Pesquisar) {
        ui->lbl_AlmoxarifadoDescricao->setText(QStringLiteral("<Todos>"));
        return;
    }
    if (Pesquisar) {
        // A search the user cancels leaves the field as it was, as every
        // other search does.
        const std::optional<QString> escolhido = escolheAlmoxarifado(Empresa);
        if (!escolhido)
            return;
        Almoxarifado = *escolhido;
    }
    // This also covers a "0" picked in the search, so the field is reset to it as well.
    if (Almoxarifado == QStringLiteral("0")) {
        ui->lbl_AlmoxarifadoDescricao->setText(QStringLiteral("<Todos>"));
        ui->Edt_Almoxarifado->setText(QStringLiteral("0"));
        return;
    }
    db::Query q;
    q.setSql(almoxarifadoCodigoSql());
    q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(Empresa);
    q.paramByName(QStringLiteral("codigo_almoxarifado")).setAsString(Almoxarifado);
    q.open();
    if (!q.eof()) {
        ui->lbl_AlmoxarifadoDescricao->setText(q.fieldByName(QStringLiteral("Descrição")).asString());
        // The field is rewritten with the code exactly as the query returns it.
        ui->Edt_Almoxarifado->setText(q.fieldByName(QStringLiteral("Código")).asString());
        return;
    }
    ui::dialogs().message(ui::MessageKind::Warning, QStringLiteral("Almoxarifado não localizado!"), ui::Button::OK,
                          QStringLiteral("..:: Atenção ::.."));
    // If the warehouse is not found, the typed code stays in the field, the description is cleared
    // and focus goes back so it can be corrected.
    ui->Edt_Almoxarifado->setFocus();
    ui->lbl_AlmoxarifadoDescricao->clear();
}

void TF_REstoqueGeral::CarregaAlmoxarifadoPadrao(const QString& Empresa)
{
    db::Query q;
    q.setSql(reportStatement("almoxarifado_padrao"));
    // Company "0" asks for the default of the session's current company; any other company is
    // bound as the typed text.
    if (Empresa == QStringLiteral("0"))
        q.paramByName(QStringLiteral("codigo_empresa")).setAsFloat(hostutils::EmpresaAtual().toDouble());
    else
        q.paramByName(QStringLiteral("codigo_empresa")).setAsString(Empresa);
    q.open();
    const QString padrao = q.eof() ? QStringLiteral("0") : QString::number(q.field(0).asInteger());
    ui->Edt_Almoxarifado->setText(padrao);
    PesquisaAlmoxarifado(static_cast<int>(db::format::parseInteger(Empresa)), padrao, false);
}

void TF_REstoqueGeral::AjustaPainelLoteAbate(double Empresa)
{
    Q_Parametros->close();
    Q_Parametros->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(Empresa);
    Q_Parametros->open();
    // The panel shows only when the first column of the parameter row equals 1; having no row
    // counts as 0.
    const double imprime = Q_Parametros->eof() ? 0 : Q_Parametros->field(0).asFloat();
    // Left open, the query would hold the session's read of the database.
    Q_Parametros->close();
    ui->pnlLote->setVisible(imprime == 1);
    // Hiding the panel shrinks the window by the panel's maximum height. For example, a maximum
    // height of 40 gives 687, while a shown panel gives 727.
    resize(width(), imprime == 1 ? alturaComLote : alturaComLote - ui->pnlLote->maximumHeight());
}

bool TF_REstoqueGeral::CamaraPossuiEstrutura(double Camara)
{
    db::Query q;
    q.setSql(reportStatement("camara_possui_estrutura"));
    q.paramByName(QStringLiteral("codigo_camara")).setAsFloat(Camara);
    q.open();
    // Any row returned for the chamber means it has a structure.
    return !q.eof();
}

void TF_REstoqueGeral::ExibePainelCamaraEndereco(bool Mostrar)
{
    ui->Pnl_CamaraEndereco->setVisible(Mostrar);
    if (!Mostrar) {
        ui->Edt_Endereco->setText(QStringLiteral("0"));
        Edt_EnderecoExit(ui->Edt_Endereco);
    } else {
        ui->Pnl_CamaraEndereco->setFixedHeight(26);
        // A chamber that is not a number counts as 0 here.
        if (CamaraPossuiEstrutura(numberOr0(ui->edCamara->text()))) {
            ui->Pnl_EstruturaEndereco->show();
            ui->Pnl_Endereco->hide();
            ui->Edt_Endereco->setText(QStringLiteral("0"));
            ui->Lbl_Endereco->setText(QStringLiteral("<Todos>"));
        } else {
            // Without a structure, a typed address is kept only while the chamber is the same as
            // the one seen on the last show; the other fields below are always cleared.
            if (ui->edCamara->text() != V_CodigoCamara) {
                ui->Edt_Endereco->setText(QStringLiteral("0"));
                ui->Lbl_Endereco->setText(QStringLiteral("<Todos>"));
            }
            ui->Pnl_Endereco->show();
            ui->Pnl_EstruturaEndereco->hide();
            for (QLineEdit* e : {ui->Edt_CamaraRua, ui->Edt_CamaraColuna, ui->Edt_CamaraNivel, ui->Edt_CamaraApto})
                e->clear();
        }
        // Remembers the chamber, so that the next show can tell whether it changed.
        V_CodigoCamara = ui->edCamara->text();
    }
    // Each way out ends here, so the report type's options follow the new state of the panel.
    rgTipoRelatorioClick(ui->rgTipoRelatorio);
}

void TF_REstoqueGeral::Edt_EnderecoExit(QObject*)
{
    const double endereco = numberOr0(ui->Edt_Endereco->text());
    // An address of 0 or one that is not a number means all addresses, and the stored ID from an
    // earlier lookup is kept.
    if (endereco == 0) {
        ui->Edt_Endereco->setText(QStringLiteral("0"));
        ui->Lbl_Endereco->setText(QStringLiteral("<Todos>"));
        return;
    }
    db::Query q;
    q.setSql(reportStatement("endereco_almoxarifado"));
    q.paramByName(QStringLiteral("codigo_camara")).setAsFloat(numberOr0(ui->edCamara->text()));
    q.paramByName(QStringLiteral("codigo_almoxarifado")).setAsFloat(numberOr0(ui->Edt_Almoxarifado->text()));
    q.paramByName(QStringLiteral("codigo_endereco")).setAsFloat(endereco);
    q.open();
    if (!q.eof()) {
        // The address ID goes into V_Id_EnderecoAlmoxarifado for the run, which binds it; the
        // typed code is only the key of the lookup.
        V_Id_EnderecoAlmoxarifado = q.fieldByName(QStringLiteral("id_endereco_almoxarifado")).asString();
        ui->Lbl_Endereco->setText(q.fieldByName(QStringLiteral("descricao")).asString());
        return;
    }
    warn(QStringLiteral("Endereço inválido ou não cadastrado."));
    // If the address is not found, the stored ID goes back to "0" and the typed code stays in the
    // field so it can be corrected.
    V_Id_EnderecoAlmoxarifado = QStringLiteral("0");
    ui->Lbl_Endereco->clear();
    ui->Edt_Endereco->setFocus();
}

void TF_REstoqueGeral::cmbQuebraChange(QObject*)
{
    ExibePainelCamaraEndereco(quebraEscolhida() == datasets::Quebra::CamaraEEndereco);
}

std::optional<datasets::Quebra> TF_REstoqueGeral::quebraEscolhida() const
{
    return datasets::quebraDoItem(ui->cmbQuebra->currentIndex());
}

} // namespace report
