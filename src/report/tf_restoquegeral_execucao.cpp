// The report run: validations, run state, value lists, the base-date
// snapshot and its pre-check, the catalogue's dataset and layout for the
// break, the shared parameters, and the output to screen, printer or file.

#include <cmath>

#include <QComboBox>
#include <QFileInfo>
#include <QPlainTextEdit>

#include "datasets/sharedparameters.h"
#include "framework/printprogress.h"
#include "db/database.h"
#include "db/formatsettings.h"
#include "db/query.h"
#include "hostutils/dbutilities.h"
#include "report/reportcatalogue.h"
#include "report/statements.h"
#include "report/stockworkbook.h"
#include "report/tf_restoquegeral.h"
#include "reportengine/devices.h"
#include "reportengine/engine.h"
#include "reportengine/layouttopdf.h"
#include "reportengine/report.h"
#include "ui/abort.h"
#include "ui/controlevents.h"
#include "ui/dialogs.h"
#include "ui/workprogress.h"
#include "ui_tf_restoquegeral.h"

namespace report {

namespace {

constexpr int quebraClassificacaoAbate = 11;
constexpr int quebraNomenclatura = 12;
constexpr int quebraCamaraEndereco = 14;

[[noreturn]] void refuse(ui::MessageKind kind, const QString& text)
{
    ui::dialogs().message(kind, text, ui::Button::OK);
    throw ui::Abort();
}

// Writes the non-blank lines of a memo to value list `chave`, in one
// transaction: numbers for lots and inspection numbers, the line as typed
// for species. A line that cannot be converted or stored is reported and
// left out; anything else thrown leaves none of them written. Returns the
// header text (the first stored line as typed, the others trimmed), or
// "<Todos>" for a blank memo; `flag` becomes 1 when any line is not blank.
QString writeList(const QPlainTextEdit& memo, int chave, bool numeric, double& flag)
{
    if (memo.toPlainText().trimmed().isEmpty())
        return QStringLiteral("<Todos>");
    QString header;
    db::Transaction lista(db::Database::byName(QStringLiteral("Data_Base")));
    for (const QString& line : memo.toPlainText().split(u'\n')) {
        if (line.trimmed().isEmpty())
            continue;
        flag = 1.0;
        try {
            hostutils::GravaClausulaIn(chave, numeric ? QVariant(db::format::parseFloat(line)) : QVariant(line));
        } catch (const std::exception&) {
            ui::dialogs().message(ui::MessageKind::Warning, QStringLiteral("Campo Inválido: ") + line, ui::Button::OK);
            continue;
        }
        header += header.isEmpty() ? line : QStringLiteral(", ") + line.trimmed();
    }
    lista.commit();
    return header;
}

} // namespace

void TF_REstoqueGeral::Imprime_Visualiza(QObject* Sender)
{
    ui->edtEspecieMovimento->setFocus();
    // A field that refused to be left (an impossible date) has said why.
    if (ui::focusBeingKept())
        throw ui::Abort();

    if (ui->ckbMixProduto->isChecked() && ui->edtMixProduto->text().isEmpty())
        refuse(ui::MessageKind::Warning,
               QStringLiteral("ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique."));

    if (ui->Chk_Periodo->isChecked()) {
        const double hoje = std::trunc(hostutils::DataHoraServidor());
        const double inicio = db::Value::date(ui->DT_Inicial->date()).toFloat();
        ui->EdtDiasEstoqueFim->setText(QString::number(static_cast<long long>(std::trunc(hoje - inicio))));
    }

    const int quebra = ui->cmbQuebra->currentIndex();
    if (quebra == quebraClassificacaoAbate &&
        !(ui->chkTendal->isChecked() && !ui->chkDesossa->isChecked() && !ui->chkMiudos->isChecked() &&
          !ui->chkSubProduto->isChecked()))
        refuse(ui::MessageKind::Warning,
               QStringLiteral("ATENÇÃO! A quebra por Classificação Abate só é possível para produtos do tipo Tendal."));

    const QString linha = ui->edLinha->text().trimmed();
    v_sequencialLinha = 0;
    if (!linha.isEmpty() && linha != QStringLiteral("0")) {
        const QVariant sequencial = hostutils::BuscaValor(QStringLiteral("ZEMRA_VEN.LINHA"), QStringLiteral("SEQUENCIAL_LINHA"),
                                                     QStringLiteral("CODIGO_LINHA"), QString(), ui->edLinha->text());
        if (sequencial.isNull())
            throw std::runtime_error("Linha " + linha.toStdString() + " não cadastrada.");
        v_sequencialLinha = sequencial.toDouble();
    }

    ValidaPeriodos();
    ValidaDiasEstoque();

    vUtilizaFiltroLote = vUtilizaFiltroSIF = vUtilizaFiltroEspecieMovimento = vUtilizaFiltroMixProduto =
        vUtilizaFiltroDataBase = 0;
    for (int chave = 1; chave <= 4; ++chave)
        hostutils::LimpaClausulaIn(chave);
    cabecalhoSIF.clear();
    cabecalhoEspecieMovimento.clear();
    cabecalhoMixProduto.clear();

    if (ui->ckbDataBase->isChecked()) {
        db::Query snapshot(QStringLiteral("data_base"));
        snapshot.setSql(reportStatement("gerar_estoque_data_base"));
        snapshot.paramByName(QStringLiteral("p_codigo_almoxaifado"))
            .setAsInteger(db::format::parseInteger(ui->Edt_Almoxarifado->text()));
        snapshot.paramByName(QStringLiteral("p_data_base")).setAsDateTime(QDateTime(ui->edtDataBase->date(), QTime(0, 0)));
        snapshot.exec();
    }

    writeList(*ui->memoLoteAbate, 1, true, vUtilizaFiltroLote);
    cabecalhoSIF = writeList(*ui->MemoSIF, 2, true, vUtilizaFiltroSIF);
    cabecalhoEspecieMovimento = writeList(*ui->edtEspecieMovimento, 3, false, vUtilizaFiltroEspecieMovimento);

    if (ui->ckbMixProduto->isChecked()) {
        vUtilizaFiltroMixProduto = 1.0;
        if (ui->edtMixProduto->text().isEmpty())
            ui->edtMixProduto->setText(QStringLiteral("0"));
        cabecalhoMixProduto = ui->edtMixProduto->text() + QStringLiteral(" - ") + ui->txtMixProduto->text();
        db::Query mix;
        mix.setSql(reportStatement("itens_mix"));
        mix.paramByName(QStringLiteral("ID_PRODUTO_MIX")).setAsFloat(db::format::parseFloat(ui->edtMixProduto->text()));
        mix.open();
        db::Transaction lista(db::Database::byName(QStringLiteral("Data_Base")));
        for (; !mix.eof(); mix.next())
            hostutils::GravaClausulaIn(4, mix.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat());
        lista.commit();
    }

    if (ui->ckbDataBase->isChecked()) {
        vUtilizaFiltroDataBase = 1.0;
        if (ui->Edt_Almoxarifado->text().trimmed().isEmpty())
            ui->Edt_Almoxarifado->setText(QStringLiteral("0"));
        double almoxarifado = 0;
        try {
            almoxarifado = db::format::parseFloat(ui->Edt_Almoxarifado->text());
        } catch (const std::exception&) {
            ui->Edt_Almoxarifado->setText(QStringLiteral("0"));
        }
        db::Query check;
        check.setSql(reportStatement("etiquetas_sem_saida"));
        check.paramByName(QStringLiteral("codigo_almoxarifado")).setAsFloat(almoxarifado);
        check.open();
        if (!check.eof())
            refuse(ui::MessageKind::Warning,
                   QStringLiteral("OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar a opção de Filtro por Data Base "
                                  "existem etiquetas expedidas ou canceladas sem registro no campo data movimentação saída"));
    }

    const bool analitico = ui->rgTipoRelatorio->itemIndex() == 0;
    const LayoutEntry* entry = catalogue().entry(quebra, analitico);
    if (!entry)
        return;
    catalogue().beginRun(runSnapshot());
    db::Query& resumo = catalogue().dataset(entry->resumo);
    resumo.close();
    if (quebra != quebraCamaraEndereco)
        datasets::bindSharedParameters(resumo, catalogue().run().filtros, entry->agrupamento(quebra));
    {
        ui::WorkProgress consulta(this, QStringLiteral("Consultando o estoque..."));
        consulta.run([&resumo] { resumo.open(); });
    }
    if (resumo.eof() && quebra == quebraNomenclatura)
        refuse(ui::MessageKind::Warning, QStringLiteral("Não existe dados para Impressão"));
    if (resumo.eof() && quebra == quebraCamaraEndereco)
        refuse(ui::MessageKind::Information,
               QStringLiteral("Atenção! Para os parâmetros informados não existe dados para ser impresso!"));

    reportengine::Report& layout = catalogue().layout(*entry);
    const auto exportar = [this, &layout] {
        exportar_relatorio(
            layout, [this, &layout](const QString& caminho) { writeRunWorkbook(catalogue(), layout, caminho); },
            defaultFileName(layout, QDate::currentDate()));
    };
    if (Sender == B_Exportar)
        exportar();
    else if (Sender == B_Visualiza)
        Preview(Sender, layout, exportar);
    else
        printLayout(layout);
}

void TF_REstoqueGeral::printLayout(reportengine::Report& layout)
{
    reportengine::Engine engine(layout);
    const bool png = QFileInfo(arquivoSaida).suffix().compare(QStringLiteral("png"), Qt::CaseInsensitive) == 0;
    const bool pdf = !arquivoSaida.isEmpty() && !png;
    {
        ui::WorkProgress geracao(this, QStringLiteral("Gerando o relatório..."));
        const auto going = [&geracao](int pages) {
            geracao.setProgress(pages, 0);
            return !geracao.breathe();
        };
        geracao.run([&] {
            // A PDF file is written while the pages are laid out.
            if (pdf)
                reportengine::layOutToPdf(engine, arquivoSaida, going);
            else
                while (engine.step())
                    if (!going(engine.document().pageCount()))
                        engine.cancel();
        });
    }
    if (pdf)
        return;
    const reportengine::Document& document = engine.document();
    framework::PrintProgress progress(this);
    bool complete = true;
    if (png)
        reportengine::writePng(document, arquivoSaida.chopped(4) + QStringLiteral("-%1.png"));
    else
        complete = reportengine::print(document, true, this, defaultFileName(layout, QDate::currentDate()), progress.pages());
    if (!complete)
        throw ui::Abort();
}

} // namespace report
