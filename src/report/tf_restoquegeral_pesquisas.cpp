// The search buttons of the filter panel and their key F3: each opens a
// search dialog on its list and writes the chosen code into its field (the
// field's exit handler then shows the description), or appends the chosen
// values to a list memo.

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include "db/formatsettings.h"
#include "db/query.h"
#include "db/variant.h"
#include "hostutils/dbutilities.h"
#include "lookup/tf_pesquisaglobal5.h"
#include "lookup/tf_pesquisaglobal5report.h"
#include "lookup/tf_pesquisamultiplaselecao5.h"
#include "report/statements.h"
#include "report/tf_restoquegeral.h"
#include "ui/application.h"
#include "ui/controlevents.h"
#include "ui_tf_restoquegeral.h"

namespace report {

namespace {

// codigo and descricao are passed to the dialogs as their code and description arguments, and
// iniciado and contendo as their comparison argument.
constexpr int codigo = 1;
constexpr int descricao = 2;
constexpr int iniciado = 1;
constexpr int contendo = 3;

// Both accessors return the global dialog behind their pointer and throw std::logic_error when
// that pointer is null.
lookup::TF_PesquisaGlobal5& pesquisa()
{
    if (!lookup::F_PesquisaGlobal5)
        throw std::logic_error("The search dialog F_PesquisaGlobal5 was not created");
    return *lookup::F_PesquisaGlobal5;
}

lookup::TF_PesquisaGlobal5Report& pesquisaSituacao()
{
    if (!lookup::F_PesquisaGlobal5Report)
        throw std::logic_error("The search dialog F_PesquisaGlobal5Report was not created");
    return *lookup::F_PesquisaGlobal5Report;
}

// A whole number typed in a field, 0 when it is not one.
qint64 wholeOr0(const QString& text)
{
    // Blank or non-numeric text gives 0 instead of an exception, e.g. "" or "abc" give 0 and " 12
    // " gives 12, so the address search always has numbers to bind.
    try {
        return db::format::parseInteger(text.trimmed());
    } catch (const std::exception&) {
        return 0;
    }
}

// F3 in `field` clicks `button`.
void f3Clicks(QWidget* field, QToolButton* button)
{
    // Only F3 is taken, and it clicks the button; every other key returns false.
    ui::onKeyDown(field, [button](QKeyEvent& e) {
        if (e.key() != Qt::Key_F3)
            return false;
        button->click();
        return true;
    });
}

} // namespace

void TF_REstoqueGeral::wireSearchButtons()
{
    // Every search button is connected the same way below: the click runs its handler through
    // ui::guarded with the button as sender.
    const std::pair<QToolButton*, void (TF_REstoqueGeral::*)(QObject*)> buttons[] = {
        {ui->btn_empresa, &TF_REstoqueGeral::btn_empresaClick},
        {ui->b_almoxarifado, &TF_REstoqueGeral::b_almoxarifadoClick},
        {ui->b_Linha, &TF_REstoqueGeral::b_LinhaClick},
        {ui->b_Camara, &TF_REstoqueGeral::b_CamaraClick},
        {ui->b_Contrato, &TF_REstoqueGeral::b_ContratoClick},
        {ui->btnConservacao, &TF_REstoqueGeral::btnConservacaoClick},
        {ui->SpeedButton1, &TF_REstoqueGeral::SpeedButton1Click},
        {ui->btnMixProduto, &TF_REstoqueGeral::btnMixProdutoClick},
        {ui->btnEspecieMovimento, &TF_REstoqueGeral::btnEspecieMovimentoClick},
        {ui->btnLoteAbate, &TF_REstoqueGeral::btnLoteAbateClick},
        {ui->SpB_Endereco, &TF_REstoqueGeral::SpB_EnderecoClick},
    };
    for (const auto& [button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, ui::guarded(this, [this, button, handler] { (this->*handler)(button); }));
    // F3 in each field clicks its button, so the key and the mouse end in the same handler.
    const std::pair<QWidget*, QToolButton*> keys[] = {
        {ui->edt_empresa, ui->btn_empresa},         {ui->Edt_Almoxarifado, ui->b_almoxarifado},
        {ui->edLinha, ui->b_Linha},                 {ui->edCamara, ui->b_Camara},
        {ui->edContrato, ui->b_Contrato},           {ui->edtConservacao, ui->btnConservacao},
        {ui->EdtProduto, ui->SpeedButton1},         {ui->edtMixProduto, ui->btnMixProduto},
        {ui->edtEspecieMovimento, ui->btnEspecieMovimento}, {ui->memoLoteAbate, ui->btnLoteAbate},
        {ui->Edt_Endereco, ui->SpB_Endereco},
    };
    for (const auto& [field, button] : keys)
        f3Clicks(field, button);
    // Key preview is switched off while either list memo has the focus and switched back on when
    // it leaves.
    for (QPlainTextEdit* memo : {ui->edtEspecieMovimento, ui->memoLoteAbate}) {
        ui::onEnter(memo, [this] { setKeyPreview(false); });
        ui::onExit(memo, [this] { setKeyPreview(true); });
    }
}

namespace {

// Opens the search dialog on `sql` and, when a code comes back, writes it
// into `field` and runs `exit`.
template <class Exit>
void escolhe(QLineEdit* field, const QString& sql, int comparacao, Exit exit,
             const lookup::TF_PesquisaGlobal5::Binder& bind = {})
{
    // A null result leaves the field as it was, and its exit handler is not run.
    const QVariant escolhido = pesquisa().Open(sql, codigo, descricao, comparacao, lookup::pgStyle::pgWordSearch, QString(), bind);
    if (escolhido.isNull())
        return;
    // setText does not leave the field, so its exit handler is called here by hand to fill in the
    // description of the chosen code.
    field->setText(db::variantText(escolhido));
    exit();
}

} // namespace

void TF_REstoqueGeral::btn_empresaClick(QObject*)
{
    escolhe(ui->edt_empresa, reportStatement("pesquisa_empresa"), iniciado, [this] { edt_empresaExit(ui->edt_empresa); });
}

void TF_REstoqueGeral::b_almoxarifadoClick(QObject*)
{
    // An empty warehouse field becomes 0 before its text is handed to the search.
    if (ui->Edt_Almoxarifado->text().isEmpty())
        ui->Edt_Almoxarifado->setText(QStringLiteral("0"));
    // Unlike the address search, the company text here is parsed without a fallback to 0.
    PesquisaAlmoxarifado(static_cast<int>(db::format::parseInteger(ui->edt_empresa->text())), ui->Edt_Almoxarifado->text(), true);
}

// Gives the first chosen value, or nothing when the dialog returns no list or an empty one; the
// list is bound to the company given.
std::optional<QString> TF_REstoqueGeral::escolheAlmoxarifado(int Empresa)
{
    lookup::TF_PesquisaGlobal5Report& dialog = pesquisaSituacao();
    dialog.parametrosPesquisa.Sql = reportStatement("almoxarifados");
    // The binder keeps Empresa by value, since it is stored in the shared dialog's parameters and
    // outlives this call.
    dialog.parametrosPesquisa.bind = [Empresa](db::Query& q) {
        q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(Empresa);
    };
    const std::optional<QStringList> escolhidos = dialog.Open();
    if (!escolhidos || escolhidos->isEmpty())
        return std::nullopt;
    return escolhidos->first();
}

void TF_REstoqueGeral::b_LinhaClick(QObject*)
{
    ui->edLinha->setFocus();
    escolhe(ui->edLinha, reportStatement("pesquisa_linha"), iniciado, [this] { edLinhaExit(ui->edLinha); });
}

void TF_REstoqueGeral::b_CamaraClick(QObject*)
{
    ui->edCamara->setFocus();
    escolhe(ui->edCamara, reportStatement("pesquisa_camara"), iniciado, [this] { edCamaraExit(ui->edCamara); });
}

void TF_REstoqueGeral::b_ContratoClick(QObject*)
{
    ui->edContrato->setFocus();
    // Contracts are limited to the company typed in edt_empresa, read before the dialog opens.
    const qint64 empresa = db::format::parseInteger(ui->edt_empresa->text());
    escolhe(ui->edContrato, reportStatement("pesquisa_contrato"), iniciado, [this] { edContratoExit(ui->edContrato); },
            [empresa](db::Query& q) { q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(empresa); });
}

void TF_REstoqueGeral::btnConservacaoClick(QObject*)
{
    ui->edtConservacao->setFocus();
    escolhe(ui->edtConservacao, reportStatement("pesquisa_conservacao"), contendo,
            [this] { edtConservacaoExit(ui->edtConservacao); });
}

void TF_REstoqueGeral::SpeedButton1Click(QObject*)
{
    // Products are narrowed by the line code as text and the conservation code as a number, both
    // read before the dialog opens.
    const QString linha = ui->edLinha->text();
    const qint64 conservacao = db::format::parseInteger(ui->edtConservacao->text());
    escolhe(ui->EdtProduto, reportStatement("pesquisa_produto"), iniciado, [this] { EdtProdutoExit(ui->EdtProduto); },
            [linha, conservacao](db::Query& q) {
                q.paramByName(QStringLiteral("codigo_linha")).setAsString(linha);
                q.paramByName(QStringLiteral("id_tipo_conservacao")).setAsInteger(conservacao);
            });
}

void TF_REstoqueGeral::btnMixProdutoClick(QObject*)
{
    escolhe(ui->edtMixProduto, reportStatement("pesquisa_mix"), iniciado, [this] { edtMixProdutoExit(ui->edtMixProduto); });
}

void TF_REstoqueGeral::appendChosen(QPlainTextEdit* memo, const QString& Sql, const std::function<void(db::Query&)>& bind)
{
    memo->setFocus();
    // A new multi-select dialog is made on each call, unlike the global single-choice ones.
    lookup::TF_PesquisaMultiplaSelecao5 dialog;
    const std::optional<QStringList> escolhidos = dialog.Open(
        Sql, codigo, descricao, contendo, lookup::pgStyleMultiplaSelecao::pgWordSearchMultiplaSelecao, QString(), bind);
    // A dialog that returns no list adds nothing; each chosen value is appended as its own line
    // after the lines already there, even one already listed, and readList later takes each
    // non-blank line as one item.
    if (!escolhidos)
        return;
    for (const QString& valor : *escolhidos)
        memo->appendPlainText(valor);
}

void TF_REstoqueGeral::btnEspecieMovimentoClick(QObject*)
{
    if (!ui->btnEspecieMovimento->isEnabled())
        return;
    appendChosen(ui->edtEspecieMovimento, reportStatement("pesquisa_especie"), {});
}

void TF_REstoqueGeral::btnLoteAbateClick(QObject*)
{
    const QString typed = ui->edt_empresa->text().trimmed();
    // A blank or "0" company falls back to hostutils::EmpresaAtual: "" and "0" both search the
    // lots of the current company, while "7" searches company 7.
    const qint64 empresa = typed.isEmpty() || typed == QStringLiteral("0") ? hostutils::EmpresaAtual().toLongLong()
                                                                          : db::format::parseInteger(typed);
    appendChosen(ui->memoLoteAbate, reportStatement("pesquisa_lote_abate"),
                 [empresa](db::Query& q) { q.paramByName(QStringLiteral("codigo_empresa")).setAsInteger(empresa); });
}

void TF_REstoqueGeral::SpB_EnderecoClick(QObject*)
{
    ui->Edt_Endereco->setFocus();
    // The global dialog's Sql and binder are set again on each use, since escolheAlmoxarifado sets
    // them too.
    lookup::TF_PesquisaGlobal5Report& dialog = pesquisaSituacao();
    dialog.parametrosPesquisa.Sql = reportStatement("pesquisa_endereco");
    const qint64 almoxarifado = wholeOr0(ui->Edt_Almoxarifado->text());
    const qint64 camara = wholeOr0(ui->edCamara->text());
    dialog.parametrosPesquisa.bind = [almoxarifado, camara](db::Query& q) {
        q.paramByName(QStringLiteral("codigo_almoxarifado")).setAsInteger(almoxarifado);
        q.paramByName(QStringLiteral("codigo_camara")).setAsInteger(camara);
    };
    const std::optional<QStringList> escolhidos = dialog.Open();
    if (!escolhidos || escolhidos->isEmpty())
        return;
    // Only the first chosen value is kept, and the exit handler then shows its description.
    ui->Edt_Endereco->setText(escolhidos->first());
    Edt_EnderecoExit(ui->Edt_Endereco);
}

} // namespace report
