/*
 * Fills the report window's filter panel from options that have already been checked, in the order
 * a user would. Each code field is typed and then its exit handler runs. Each check box is ticked
 * and its click handler runs before the values it governs are set. The break is chosen before its
 * address fields. Fields whose option is not set keep what the window opened with, except a few
 * boxes that are always set.
 */
#include "options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "optionvalues.h"
#include "report/tf_restoquegeral.h"
#include "ui_tf_restoquegeral.h"

namespace report_command {

using namespace values;

void applyOptions(const QCommandLineParser& p, report::TF_REstoqueGeral& w)
{
    Ui::TF_REstoqueGeral& ui = *w.ui;
    // exitHandler is a pointer to a member of the window, called with the field as its sender. An
    // unset option leaves the field untouched and the handler is not called.
    auto typeAndLeave = [&](const char* option, QLineEdit* field, auto exitHandler) {
        if (!p.isSet(QLatin1String(option)))
            return;
        field->setText(p.value(QLatin1String(option)));
        (w.*exitHandler)(field);
    };
    typeAndLeave("empresa", ui.edt_empresa, &report::TF_REstoqueGeral::edt_empresaExit);
    typeAndLeave("almoxarifado", ui.Edt_Almoxarifado, &report::TF_REstoqueGeral::Edt_AlmoxarifadoExit);
    typeAndLeave("linha", ui.edLinha, &report::TF_REstoqueGeral::edLinhaExit);
    typeAndLeave("camara", ui.edCamara, &report::TF_REstoqueGeral::edCamaraExit);
    typeAndLeave("contrato", ui.edContrato, &report::TF_REstoqueGeral::edContratoExit);
    typeAndLeave("conservacao", ui.edtConservacao, &report::TF_REstoqueGeral::edtConservacaoExit);
    typeAndLeave("produto", ui.EdtProduto, &report::TF_REstoqueGeral::EdtProdutoExit);
    // The mix box is ticked and its click handler run before the mix code is typed, in the same
    // order as on screen.
    if (p.isSet(QStringLiteral("mix"))) {
        ui.ckbMixProduto->setChecked(true);
        w.ckbMixProdutoClick(ui.ckbMixProduto);
        typeAndLeave("mix", ui.edtMixProduto, &report::TF_REstoqueGeral::edtMixProdutoExit);
    }
    if (p.isSet(QStringLiteral("sif")))
        ui.MemoSIF->setPlainText(lines(p.value(QStringLiteral("sif"))));
    if (p.isSet(QStringLiteral("data-base"))) {
        ui.ckbDataBase->setChecked(true);
        w.ckbDataBaseClick(ui.ckbDataBase);
        // The date is parsed again here; checkOptions has already refused a bad one.
        ui.edtDataBase->setDate(date(QStringLiteral("data-base"), p.value(QStringLiteral("data-base"))));
    }
    if (p.isSet(QStringLiteral("tipos"))) {
        // After the base date, whose click sets its own default of the types:
        // the types asked for win.
        QCheckBox* boxes[] = {ui.chkTendal, ui.chkDesossa, ui.chkMiudos, ui.chkSubProduto};
        const QStringList chosen = p.value(QStringLiteral("tipos")).split(u',');
        // The choices are checked again here because applyOptions is also documented to throw on
        // values it does not understand.
        for (const QString& c : chosen)
            choice(QStringLiteral("tipos"), c, tipoNames);
        // Each box is ticked only if its name appears among the first four of tipoNames; for
        // example, --tipos desossa leaves only chkDesossa ticked.
        for (int i = 0; i < 4; ++i)
            boxes[i]->setChecked(chosen.contains(tipoNames[i]));
    }
    if (p.isSet(QStringLiteral("producao"))) {
        const auto [inicio, fim] = range(QStringLiteral("producao"), p.value(QStringLiteral("producao")));
        ui.Chk_Periodo->setChecked(true);
        w.Chk_PeriodoClick(ui.Chk_Periodo);
        ui.DT_Inicial->setDate(date(QStringLiteral("producao"), inicio));
        ui.DT_Final->setDate(date(QStringLiteral("producao"), fim));
    }
    if (p.isSet(QStringLiteral("embalagem"))) {
        const auto [inicio, fim] = range(QStringLiteral("embalagem"), p.value(QStringLiteral("embalagem")));
        ui.chk_dataEmbalagem->setChecked(true);
        w.chk_dataEmbalagemClick(ui.chk_dataEmbalagem);
        ui.DT_EmbalagemInicio->setDate(date(QStringLiteral("embalagem"), inicio));
        ui.DT_EmbalagemFim->setDate(date(QStringLiteral("embalagem"), fim));
    }
    if (p.isSet(QStringLiteral("dias"))) {
        const auto [inicio, fim] = range(QStringLiteral("dias"), p.value(QStringLiteral("dias")));
        // The day bounds are set as plain text, with no exit handler.
        ui.EdtDiasEstoqueIni->setText(inicio);
        ui.EdtDiasEstoqueFim->setText(fim);
    }
    if (p.isSet(QStringLiteral("especies")))
        ui.edtEspecieMovimento->setPlainText(lines(p.value(QStringLiteral("especies"))));
    if (p.isSet(QStringLiteral("lotes")))
        ui.memoLoteAbate->setPlainText(lines(p.value(QStringLiteral("lotes"))));
    // Always set, so without --disponiveis the box is unticked whatever the window started with.
    ui.chkListarSomenteCaixasDisponivel->setChecked(p.isSet(QStringLiteral("disponiveis")));
    if (p.isSet(QStringLiteral("bloqueada")))
        ui.grpbxProducaoBloqueada->setItemIndex(
            choice(QStringLiteral("bloqueada"), p.value(QStringLiteral("bloqueada")), bloqueadaNames));

    // The break and its change handler come first, before the fields that only break 14 reads are
    // filled.
    ui.cmbQuebra->setCurrentIndex(quebraOf(p));
    w.cmbQuebraChange(ui.cmbQuebra);
    typeAndLeave("endereco", ui.Edt_Endereco, &report::TF_REstoqueGeral::Edt_EnderecoExit);
    // Street, column, level and apartment are typed without any exit handler.
    for (const auto& [option, field] : {std::pair{"rua", ui.Edt_CamaraRua}, std::pair{"coluna", ui.Edt_CamaraColuna},
                                        std::pair{"nivel", ui.Edt_CamaraNivel}, std::pair{"apto", ui.Edt_CamaraApto}})
        if (p.isSet(QLatin1String(option)))
            field->setText(p.value(QLatin1String(option)));

    // The report type is chosen and its click handler run before the group-addressed box below is
    // read.
    ui.rgTipoRelatorio->setItemIndex(choice(QStringLiteral("tipo"), p.value(QStringLiteral("tipo")), tipoRelatorioNames));
    w.rgTipoRelatorioClick(ui.rgTipoRelatorio);
    ui.rgOrdenacao->setItemIndex(choice(QStringLiteral("ordem"), p.value(QStringLiteral("ordem")), ordemNames));
    ui.chkGraficoIdade->setChecked(p.isSet(QStringLiteral("grafico")));
    // Set to the box's enabled state, so it is ticked only where the window enables it at this
    // point and unticked otherwise.
    if (p.isSet(QStringLiteral("agrupar-enderecadas")))
        ui.chkAgruparEnderecadas->setChecked(ui.chkAgruparEnderecadas->isEnabled());
}

} // namespace report_command
