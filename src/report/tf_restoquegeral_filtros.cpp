// The filter panel: key filters, enabling rules, the product-type cycle,
// the addressed-labels rule and the two validations of a run.

#include <cmath>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "db/formatsettings.h"
#include "db/value.h"
#include "hostutils/dbutilities.h"
#include "report/tf_restoquegeral.h"
#include "ui/abort.h"
#include "ui/application.h"
#include "ui/controlevents.h"
#include "ui/dialogs.h"
#include "ui_tf_restoquegeral.h"

namespace report {

namespace {

// Only ASCII 0 to 9 pass here; QChar::isDigit would also let through digits of other scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// The predicate sees one character at a time, so a minus is accepted anywhere in the text, not
// only in front.
bool isDigitOrMinus(QChar c) { return isDigit(c) || c == u'-'; }

// Shows a refusal and ends the run silently.
[[noreturn]] void refuse(ui::MessageKind kind, const QString& text, QWidget* focus)
{
    ui::dialogs().message(kind, text, ui::Button::OK);
    // The field gets the focus back only when it is enabled and shown within its window; otherwise
    // the focus stays where it is.
    if (focus && focus->isEnabled() && focus->isVisibleTo(focus->window()))
        focus->setFocus();
    // ui::Abort ends the caller after the message, so in Imprime_Visualiza no later check and no
    // run follows a refusal.
    throw ui::Abort();
}

} // namespace

void TF_REstoqueGeral::wireFilterPanel()
{
    // The line code takes digits only, while the codes and day counts below also take a minus
    // sign.
    ui::filterCharacters(ui->edLinha, isDigit);
    for (QWidget* w : {static_cast<QWidget*>(ui->edCamara), static_cast<QWidget*>(ui->edContrato),
                       static_cast<QWidget*>(ui->edtConservacao), static_cast<QWidget*>(ui->Edt_Endereco),
                       static_cast<QWidget*>(ui->EdtDiasEstoqueIni), static_cast<QWidget*>(ui->EdtDiasEstoqueFim)})
        ui::filterCharacters(w, isDigitOrMinus);
    for (QPlainTextEdit* memo : {ui->MemoSIF, ui->edtEspecieMovimento, ui->memoLoteAbate})
        ui::listMemoKeys(memo);

    connect(ui->Chk_Periodo, &QCheckBox::clicked, this, ui::guarded(this, [this] { Chk_PeriodoClick(ui->Chk_Periodo); }));
    connect(ui->chk_dataEmbalagem, &QCheckBox::clicked, this,
            ui::guarded(this, [this] { chk_dataEmbalagemClick(ui->chk_dataEmbalagem); }));
    connect(ui->ckbMixProduto, &QCheckBox::clicked, this, ui::guarded(this, [this] { ckbMixProdutoClick(ui->ckbMixProduto); }));
    connect(ui->ckbDataBase, &QCheckBox::clicked, this, ui::guarded(this, [this] { ckbDataBaseClick(ui->ckbDataBase); }));
    // QCheckBox::clicked comes only from the user or click(), never from setChecked, so code that
    // changes a type box calls TipoProdutoClick itself, as ckbDataBaseClick does.
    for (QCheckBox* type : {ui->chkTendal, ui->chkDesossa, ui->chkMiudos, ui->chkSubProduto})
        connect(type, &QCheckBox::clicked, this, ui::guarded(this, [this, type] { TipoProdutoClick(type); }));
    // Both radio groups run the same handler, which reads only rgTipoRelatorio and the address
    // panel; a click on grpbxProducaoBloqueada just makes it check the rule again.
    connect(ui->rgTipoRelatorio, &ui::RadioGroup::clicked, this,
            ui::guarded(this, [this] { rgTipoRelatorioClick(ui->rgTipoRelatorio); }));
    connect(ui->grpbxProducaoBloqueada, &ui::RadioGroup::clicked, this,
            ui::guarded(this, [this] { rgTipoRelatorioClick(ui->grpbxProducaoBloqueada); }));
    // Leaving a day field empty puts 0 in it, so a field the user never typed in still passes
    // ValidaDiasEstoque.
    ui::onExit(ui->EdtDiasEstoqueIni, [this] { EdtDiasEstoqueIniExit(ui->EdtDiasEstoqueIni); });
    ui::onExit(ui->EdtDiasEstoqueFim, [this] { EdtDiasEstoqueFimExit(ui->EdtDiasEstoqueFim); });
    // Called once here so the mix field, its description and its button start in the state that
    // matches the box.
    ckbMixProdutoClick(ui->ckbMixProduto);
}

void TF_REstoqueGeral::Chk_PeriodoClick(QObject*)
{
    const bool on = ui->Chk_Periodo->isChecked();
    ui->DT_Inicial->setEnabled(on);
    ui->DT_Final->setEnabled(on);
}

void TF_REstoqueGeral::chk_dataEmbalagemClick(QObject*)
{
    const bool on = ui->chk_dataEmbalagem->isChecked();
    ui->DT_EmbalagemInicio->setEnabled(on);
    ui->DT_EmbalagemFim->setEnabled(on);
}

void TF_REstoqueGeral::ckbMixProdutoClick(QObject*)
{
    const bool on = ui->ckbMixProduto->isChecked();
    ui->edtMixProduto->setReadOnly(!on);
    QPalette palette = ui->edtMixProduto->palette();
    // Off, the field takes the palette's button colour to look inactive; on, it is white.
    palette.setColor(QPalette::Base, on ? QColor(Qt::white) : palette.color(QPalette::Button));
    ui->edtMixProduto->setPalette(palette);
    // Both states clear the code and its description, so switching the box either way always drops
    // a mix that was chosen.
    ui->edtMixProduto->clear();
    ui->txtMixProduto->clear();
    ui->txtMixProduto->setVisible(on);
    ui->btnMixProduto->setEnabled(on);
}

void TF_REstoqueGeral::ckbDataBaseClick(QObject*)
{
    if (ui->ckbDataBase->isChecked()) {
        ui->edtDataBase->setEnabled(true);
        // Checking the base date unchecks Tendal and then runs the type cycle by hand: if Tendal
        // was the only type checked, none is left, and cycle index (0 + 1) % 4 checks Desossa.
        if (ui->chkTendal->isChecked()) {
            ui->chkTendal->setChecked(false);
            TipoProdutoClick(ui->chkTendal);
        }
    } else {
        ui->edtDataBase->setEnabled(false);
        ui->edtDataBase->clear();
    }
}

void TF_REstoqueGeral::TipoProdutoClick(QObject* Sender)
{
    // Unchecking the last checked type checks the next one in the cycle
    // Tendal, Desossa, Miúdos, Sub-Produto, so that one always stays.
    const QCheckBox* cycle[] = {ui->chkTendal, ui->chkDesossa, ui->chkMiudos, ui->chkSubProduto};
    // Only the sender is acted on, and only when the click left it unchecked; checking a box never
    // changes the others.
    for (int i = 0; i < 4; ++i) {
        if (cycle[i] != Sender || cycle[i]->isChecked())
            continue;
        bool anyChecked = false;
        for (const QCheckBox* c : cycle)
            anyChecked = anyChecked || c->isChecked();
        // The % 4 wraps the cycle, e.g. when Sub-Produto (index 3) was the only one checked and is
        // unchecked, Tendal (index 0) gets checked.
        if (!anyChecked)
            const_cast<QCheckBox*>(cycle[(i + 1) % 4])->setChecked(true);
    }
}

void TF_REstoqueGeral::rgTipoRelatorioClick(QObject*)
{
    // Grouping addressed labels is offered only for report type index 0 (analitico in runSnapshot)
    // while the chamber/address panel is hidden; otherwise the box is also unchecked, so a tick
    // left from before cannot reach the snapshot.
    const bool enabled = ui->rgTipoRelatorio->itemIndex() == 0 && ui->Pnl_CamaraEndereco->isHidden();
    ui->chkAgruparEnderecadas->setEnabled(enabled);
    if (!enabled)
        ui->chkAgruparEnderecadas->setChecked(false);
}

void TF_REstoqueGeral::EdtDiasEstoqueIniExit(QObject*)
{
    if (ui->EdtDiasEstoqueIni->text().isEmpty())
        ui->EdtDiasEstoqueIni->setText(QStringLiteral("0"));
}

void TF_REstoqueGeral::EdtDiasEstoqueFimExit(QObject*)
{
    if (ui->EdtDiasEstoqueFim->text().isEmpty())
        ui->EdtDiasEstoqueFim->setText(QStringLiteral("0"));
}

void TF_REstoqueGeral::ValidaPeriodos()
{
    // A production period is refused when either date is blank or the end comes before the start;
    // the same day for both passes.
    if (ui->Chk_Periodo->isChecked() &&
        (ui->DT_Inicial->isBlank() || ui->DT_Final->isBlank() || ui->DT_Final->date() < ui->DT_Inicial->date()))
        refuse(ui::MessageKind::Error, QStringLiteral("Período de Produção inválido!"), ui->DT_Inicial);
    if (ui->chk_dataEmbalagem->isChecked() &&
        (ui->DT_EmbalagemInicio->isBlank() || ui->DT_EmbalagemFim->isBlank() ||
         ui->DT_EmbalagemFim->date() < ui->DT_EmbalagemInicio->date()))
        refuse(ui::MessageKind::Error, QStringLiteral("Período de Embalagem inválido!"), ui->DT_EmbalagemInicio);
    // The blank check comes first, so a missing base date is reported before it is compared with
    // the server's date.
    if (ui->ckbDataBase->isChecked() && ui->edtDataBase->isBlank())
        refuse(ui::MessageKind::Error, QStringLiteral("Data Base inválida! Informe a data base."), ui->edtDataBase);
    // Both sides are day numbers, with the server's time of day cut off by trunc, so a base date
    // of today passes and only a later day is refused.
    if (ui->ckbDataBase->isChecked() &&
        db::Value::date(ui->edtDataBase->date()).toFloat() > std::trunc(hostutils::DataHoraServidor()))
        refuse(ui::MessageKind::Error, QStringLiteral("Data Base inválida! A data base não pode ser posterior a hoje."),
               ui->edtDataBase);
}

void TF_REstoqueGeral::ValidaDiasEstoque()
{
    // Each count must be present before either is parsed.
    if (ui->EdtDiasEstoqueIni->text().trimmed().isEmpty())
        refuse(ui::MessageKind::Warning,
               QStringLiteral("ATENÇÃO! É necessário informar a quantidade de Dias Estoque Inicial. Por favor verifique."),
               ui->EdtDiasEstoqueIni);
    if (ui->EdtDiasEstoqueFim->text().trimmed().isEmpty())
        refuse(ui::MessageKind::Warning,
               QStringLiteral("ATENÇÃO! É necessário informar a quantidade de Dias Estoque Final. Por favor verifique."),
               ui->EdtDiasEstoqueFim);
    // The counts are compared as numbers, not text: start "10" and end "9" give 9 < 10 and are
    // refused, where a text compare would let "9" pass as the greater; equal counts pass.
    const double inicio = db::format::parseFloat(ui->EdtDiasEstoqueIni->text());
    const double fim = db::format::parseFloat(ui->EdtDiasEstoqueFim->text());
    if (fim < inicio)
        refuse(ui::MessageKind::Warning,
               QStringLiteral("ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias "
                              "Estoque Inicial. Por favor verifique."),
               ui->EdtDiasEstoqueFim);
}

// Reads the panel once into a plain value; the run then works from this copy and not from the
// widgets.
RunSnapshot TF_REstoqueGeral::runSnapshot() const
{
    RunSnapshot run;
    run.graficoIdade = ui->chkGraficoIdade->isChecked();
    datasets::FilterState& s = run.filtros;
    s.empresa = ui->edt_empresa->text();
    s.produto = ui->EdtProduto->text();
    s.linha = ui->edLinha->text();
    s.contrato = ui->edContrato->text();
    s.camara = ui->edCamara->text();
    s.almoxarifado = ui->Edt_Almoxarifado->text();
    s.conservacao = ui->edtConservacao->text();
    s.endereco = ui->Edt_Endereco->text();
    s.idEnderecoAlmoxarifado = V_Id_EnderecoAlmoxarifado;
    // Which address panel is shown decides the address filter's form and also how the header
    // writes the address below.
    s.estruturaEndereco = !ui->Pnl_EstruturaEndereco->isHidden();
    s.rua = ui->Edt_CamaraRua->text();
    s.coluna = ui->Edt_CamaraColuna->text();
    s.nivel = ui->Edt_CamaraNivel->text();
    s.apto = ui->Edt_CamaraApto->text();
    s.periodo = ui->Chk_Periodo->isChecked();
    s.dataInicial = ui->DT_Inicial->date();
    s.dataFinal = ui->DT_Final->date();
    s.diasEstoqueIni = ui->EdtDiasEstoqueIni->text();
    s.diasEstoqueFim = ui->EdtDiasEstoqueFim->text();
    s.tendal = ui->chkTendal->isChecked();
    s.desossa = ui->chkDesossa->isChecked();
    s.miudos = ui->chkMiudos->isChecked();
    s.subProduto = ui->chkSubProduto->isChecked();
    s.dataEmbalagem = ui->chk_dataEmbalagem->isChecked();
    s.embalagemInicio = ui->DT_EmbalagemInicio->date();
    s.embalagemFim = ui->DT_EmbalagemFim->date();
    s.somenteDisponivelVenda = ui->chkListarSomenteCaixasDisponivel->isChecked();
    s.dataBase = ui->ckbDataBase->isChecked();
    s.dataBaseValor = ui->edtDataBase->date();
    s.mixProduto = ui->ckbMixProduto->isChecked();
    s.codigoMixProduto = ui->edtMixProduto->text();
    s.agruparEnderecadas = ui->chkAgruparEnderecadas->isChecked();
    s.ordenacao = ui->rgOrdenacao->itemIndex();
    s.producaoBloqueada = ui->grpbxProducaoBloqueada->itemIndex();
    // With no break chosen the filters still carry LinhaDeProduto, but Imprime_Visualiza returns
    // before any run in that case.
    s.quebra = quebraEscolhida().value_or(datasets::Quebra::LinhaDeProduto);
    s.analitico = ui->rgTipoRelatorio->itemIndex() == 0;

    // Header text is the code and its shown caption, e.g. "12" and "CAMARA A" give "12 - CAMARA
    // A".
    auto codeAndCaption = [](const QLineEdit* code, const QLabel* caption) {
        return code->text() + QStringLiteral(" - ") + caption->text();
    };
    auto between = [](const QLineEdit* first, const QString& joint, const QLineEdit* second) {
        return first->text() + joint + second->text();
    };
    Cabecalho& c = run.cabecalho;
    c.camara = codeAndCaption(ui->edCamara, ui->lblCamara);
    c.contrato = codeAndCaption(ui->edContrato, ui->lblContrato);
    c.conservacao = codeAndCaption(ui->edtConservacao, ui->txtConservacao);
    c.produto = codeAndCaption(ui->EdtProduto, ui->Label8);
    c.linha = codeAndCaption(ui->edLinha, ui->lblLinha);
    c.almoxarifado = codeAndCaption(ui->Edt_Almoxarifado, ui->lbl_AlmoxarifadoDescricao);
    // The day range reads e.g. "0 à 30".
    c.diasEstoque = between(ui->EdtDiasEstoqueIni, QStringLiteral(" à "), ui->EdtDiasEstoqueFim);
    // The mix header is filled only when the mix filter is on; otherwise it keeps the value
    // Cabecalho gives it.
    if (s.mixProduto)
        c.mixProduto = codeAndCaption(ui->edtMixProduto, ui->txtMixProduto);
    c.dataBase = ui->edtDataBase->text();
    c.periodo = between(ui->DT_Inicial, QStringLiteral(" a "), ui->DT_Final);
    c.embalagem = between(ui->DT_EmbalagemInicio, QStringLiteral(" a "), ui->DT_EmbalagemFim);
    // The company code goes in parentheses before Label4's text, e.g. "( 1 ) - " and then the
    // caption.
    c.empresa = QStringLiteral("( ") + ui->edt_empresa->text() + QStringLiteral(" )") + QStringLiteral(" - ") +
        ui->Label4->text();
    if (s.estruturaEndereco) {
        auto part = [](const QString& text, const char* todos) {
            return text.trimmed().isEmpty() ? QString::fromUtf8(todos) : text;
        };
        c.endereco = QStringLiteral("Rua: ") + part(s.rua, " <Todas> ") + QStringLiteral(" Coluna: ") +
            part(s.coluna, " <Todas> ") + QStringLiteral(" Nível: ") + part(s.nivel, " <Todos> ") +
            QStringLiteral(" Apto: ") + part(s.apto, " <Todos> ");
    } else {
        // Without the structured panel the header takes the single address code with its label.
        c.endereco = codeAndCaption(ui->Edt_Endereco, ui->Lbl_Endereco);
    }
    return run;
}

} // namespace report
