// The report run as the window plays it: the validations that show their
// messages, the corrections the panel takes, the panel read once, the run
// (reportrun.h) and the output to screen, printer or file.

#include <cmath>

#include <QComboBox>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScopeGuard>

#include "db/formatsettings.h"
#include "db/value.h"
#include "framework/printprogress.h"
#include "hostutils/dbutilities.h"
#include "report/reportrun.h"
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

[[noreturn]] void refuse(ui::MessageKind kind, const QString& text)
{
    ui::dialogs().message(kind, text, ui::Button::OK);
    throw ui::Abort();
}

// The non-blank lines of a memo as the values of its list: numbers for
// lots and inspection numbers, the line as typed for species. A line that
// cannot be converted is reported and left out.
ListaValores readList(const QPlainTextEdit& memo, bool numeric)
{
    ListaValores lista;
    for (const QString& line : memo.toPlainText().split(u'\n')) {
        if (line.trimmed().isEmpty())
            continue;
        lista.informada = true;
        try {
            lista.valores.push_back(numeric ? QVariant(db::format::parseFloat(line)) : QVariant(line));
        } catch (const std::exception&) {
            ui::dialogs().message(ui::MessageKind::Warning, QStringLiteral("Campo Inválido: ") + line, ui::Button::OK);
            continue;
        }
        lista.linhas << line;
    }
    return lista;
}

} // namespace

void TF_REstoqueGeral::Imprime_Visualiza(QObject* Sender)
{
    ui->edtEspecieMovimento->setFocus();
    // A field that refused to be left (an impossible date) has said why.
    if (ui::focusBeingKept())
        throw ui::Abort();

    // The fields the run corrects keep their new text only when the run goes
    // ahead: a refused or failed run leaves the panel as it was.
    const QString diasEstoqueFim = ui->EdtDiasEstoqueFim->text();
    const QString almoxarifado = ui->Edt_Almoxarifado->text();
    auto restore = qScopeGuard([&] {
        ui->EdtDiasEstoqueFim->setText(diasEstoqueFim);
        ui->Edt_Almoxarifado->setText(almoxarifado);
    });

    if (ui->ckbMixProduto->isChecked() && ui->edtMixProduto->text().isEmpty())
        refuse(ui::MessageKind::Warning,
               QStringLiteral("ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique."));

    // The days from the production date need a production period that holds.
    ValidaPeriodos();
    if (ui->Chk_Periodo->isChecked()) {
        const double hoje = std::trunc(hostutils::DataHoraServidor());
        const double inicio = db::Value::date(ui->DT_Inicial->date()).toFloat();
        ui->EdtDiasEstoqueFim->setText(QString::number(static_cast<long long>(std::trunc(hoje - inicio))));
    }

    const std::optional<datasets::Quebra> quebra = quebraEscolhida();
    if (quebra == datasets::Quebra::ClassificacaoAbate &&
        !(ui->chkTendal->isChecked() && !ui->chkDesossa->isChecked() && !ui->chkMiudos->isChecked() &&
          !ui->chkSubProduto->isChecked()))
        refuse(ui::MessageKind::Warning,
               QStringLiteral("ATENÇÃO! A quebra por Classificação Abate só é possível para produtos do tipo Tendal."));

    ValidaDiasEstoque();

    // The base-date check reads every warehouse for a blank field, and for
    // one that is not a number.
    if (ui->ckbDataBase->isChecked()) {
        if (ui->Edt_Almoxarifado->text().trimmed().isEmpty())
            ui->Edt_Almoxarifado->setText(QStringLiteral("0"));
        try {
            db::format::parseFloat(ui->Edt_Almoxarifado->text());
        } catch (const std::exception&) {
            ui->Edt_Almoxarifado->setText(QStringLiteral("0"));
        }
    }

    RunSnapshot snapshot = runSnapshot();
    snapshot.lotes = readList(*ui->memoLoteAbate, true);
    snapshot.sif = readList(*ui->MemoSIF, true);
    snapshot.especies = readList(*ui->edtEspecieMovimento, false);
    if (!quebra)
        return;

    ReportRun run(catalogue(), [this](const QString& what, const std::function<void()>& work) {
        ui::WorkProgress progress(this, what);
        progress.run(work);
    });
    reportengine::Report* layout = nullptr;
    try {
        layout = run.prepare(std::move(snapshot));
    } catch (const Recusa& recusa) {
        refuse(recusa.kind, recusa.texto);
    }
    restore.dismiss();
    if (!layout)
        return;
    const auto exportar = [this, layout] {
        exportar_relatorio(
            *layout, [this, layout](const QString& caminho) { writeRunWorkbook(catalogue(), *layout, caminho); },
            defaultFileName(*layout, QDate::currentDate()));
    };
    if (Sender == B_Exportar)
        exportar();
    else if (Sender == B_Visualiza)
        Preview(Sender, *layout, exportar);
    else
        printLayout(*layout);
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
