// The filter rules of the stock report window that change what a run
// produces: the enabling rules between controls, the refusals with their
// messages and silent abort, the value lists a run writes, the parameters it
// binds and the product header's columns per break.

#include <QtTest>

#include <functional>

#include <QTemporaryDir>

#include "db/query.h"
#include "hostdb/clock.h"
#include "report/reportcatalogue.h"
#include "reportengine/component.h"
#include "reportengine/engine.h"
#include "reportengine/report.h"
#include "documentcolumns.h"
#include "reportmodule.h"
#include "ui/abort.h"
#include "ui_tf_restoquegeral.h"

using report::TF_REstoqueGeral;
using reporttest::ReportModule;

namespace {

using Setup = std::function<void(TF_REstoqueGeral&, ReportModule&)>;

// The box is checked and its click handler run before the dates are set, so whatever the handler
// does to the date fields, the given dates are the ones the run reads.
void checkPeriodo(TF_REstoqueGeral& w, const QDate& inicio, const QDate& fim)
{
    w.ui->Chk_Periodo->setChecked(true);
    w.Chk_PeriodoClick(w.ui->Chk_Periodo);
    w.ui->DT_Inicial->setDate(inicio);
    w.ui->DT_Final->setDate(fim);
}

// An invalid date leaves that field as the handler left it; the blank-packing-period row passes an
// invalid end date.
void checkEmbalagem(TF_REstoqueGeral& w, const QDate& inicio, const QDate& fim)
{
    w.ui->chk_dataEmbalagem->setChecked(true);
    w.chk_dataEmbalagemClick(w.ui->chk_dataEmbalagem);
    if (inicio.isValid())
        w.ui->DT_EmbalagemInicio->setDate(inicio);
    if (fim.isValid())
        w.ui->DT_EmbalagemFim->setDate(fim);
}

// The rows rely on day(15) lying after the module's today and day(1) not, since a base date of
// day(15) is refused and one of day(1) prints.
QDate day(int d) { return QDate(2026, 12, d); }

// Sets the base date to day(1), which the rows treat as valid, after the handler has enabled the
// field.
void checkDataBase(TF_REstoqueGeral& w)
{
    w.ui->ckbDataBase->setChecked(true);
    w.ckbDataBaseClick(w.ui->ckbDataBase);
    w.ui->edtDataBase->setDate(day(1));
}

// Gives every expedited or cancelled label its exit date.
void recordEveryExit(ReportModule& m)
{
    // Sets each expedited or cancelled label's exit date to the day after its label date; the
    // base-date option is refused while any such label has none, so rows that want it to pass call
    // this first.
    m.exec(QStringLiteral("UPDATE \"ZEMRA_PCP.LOTE_ENTRADA\" SET DATA_MOVIMENTACAO_SAIDA = DATA_ETIQUETA + 1"
                          " WHERE EXPEDIDO + CANCELADO > 0 AND DATA_MOVIMENTACAO_SAIDA IS NULL"));
}

} // namespace

// Lets a setup lambda travel through a QTest data column.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(ui::MessageKind)

class TestStockReportFilters : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportModule> m;
    // Owned here so that open replaces the previous window and cleanup can destroy it before the
    // module it uses.
    std::unique_ptr<TF_REstoqueGeral> window;
    QTemporaryDir dir;

    // Every test prints to this one path; init deletes it, so a refusal can be checked by the file
    // not existing.
    QString output() const { return dir.filePath(QStringLiteral("relatorio.pdf")); }

    // A fresh window on break `quebra` that prints to the test's file.
    TF_REstoqueGeral& open(int quebra)
    {
        // A new window each time, so no check box or field state carries over between calls.
        window = std::make_unique<TF_REstoqueGeral>();
        reporttest::prepare(*window, quebra);
        window->arquivoSaida = output();
        return *window;
    }

    QStringList messageTexts() const
    {
        QStringList out;
        for (const ui::Message& message : m->dialogs.messages())
            out << message.text;
        return out;
    }

private slots:
    // A fresh module for each test function and each data row, since several setups rewrite the
    // label table.
    void init()
    {
        m = std::make_unique<ReportModule>(120);
        QFile::remove(output());
    }
    // The window goes first, while the module it was built on still exists.
    void cleanup()
    {
        window.reset();
        m.reset();
    }

    // Unchecking the only checked product type checks the next one in the cycle, wrapping from
    // Sub-Produto back to Tendal.
    void productTypeCycle_data()
    {
        QTest::addColumn<int>("unchecked");
        QTest::addColumn<int>("checkedInstead");
        QTest::newRow("Tendal gives Desossa") << 0 << 1;
        QTest::newRow("Desossa gives Miúdos") << 1 << 2;
        QTest::newRow("Miúdos gives Sub-Produto") << 2 << 3;
        QTest::newRow("Sub-Produto gives Tendal") << 3 << 0;
    }
    void productTypeCycle()
    {
        QFETCH(int, unchecked);
        QFETCH(int, checkedInstead);
        TF_REstoqueGeral& w = open(0);
        QCheckBox* tipos[] = {w.ui->chkTendal, w.ui->chkDesossa, w.ui->chkMiudos, w.ui->chkSubProduto};
        // Only the type under test is checked, then it is unchecked, leaving none, before the
        // handler runs.
        for (int i = 0; i < 4; ++i)
            tipos[i]->setChecked(i == unchecked);
        tipos[unchecked]->setChecked(false);
        w.TipoProdutoClick(tipos[unchecked]);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(tipos[i]->isChecked(), i == checkedInstead);

        // With another type still checked, unchecking one checks nothing.
        for (int i = 0; i < 4; ++i)
            tipos[i]->setChecked(true);
        // With the other three still checked, the handler leaves the unchecked box off and changes
        // nothing else.
        tipos[unchecked]->setChecked(false);
        w.TipoProdutoClick(tipos[unchecked]);
        QVERIFY(!tipos[unchecked]->isChecked());
        QVERIFY(tipos[checkedInstead]->isChecked());
    }

    // The base-date date field is disabled until its box is checked; checking it also unchecks
    // Tendal and keeps Desossa, and unchecking it blanks the date again.
    void baseDateCheckUnchecksTendal()
    {
        TF_REstoqueGeral& w = open(0);
        QVERIFY(!w.ui->edtDataBase->isEnabled());
        w.ui->ckbDataBase->setChecked(true);
        w.ckbDataBaseClick(w.ui->ckbDataBase);
        QVERIFY(w.ui->edtDataBase->isEnabled());
        QVERIFY(!w.ui->chkTendal->isChecked());
        QVERIFY(w.ui->chkDesossa->isChecked());
        w.ui->edtDataBase->setDate(day(1));
        w.ui->ckbDataBase->setChecked(false);
        w.ckbDataBaseClick(w.ui->ckbDataBase);
        QVERIFY(!w.ui->edtDataBase->isEnabled());
        QVERIFY(w.ui->edtDataBase->isBlank());
    }

    // The box that groups addressed labels is offered only in the analytic report and withdrawn on
    // break 14; withdrawing it also unchecks it.
    void addressedLabelsRule_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("quebra");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("analytic, break 0: offered") << 0 << 0 << true;
        QTest::newRow("analytic, break 16: offered") << 0 << 16 << true;
        QTest::newRow("summary: withdrawn") << 1 << 0 << false;
        QTest::newRow("analytic, chamber and address: withdrawn") << 0 << 14 << false;
    }
    void addressedLabelsRule()
    {
        QFETCH(int, tipo);
        QFETCH(int, quebra);
        QFETCH(bool, enabled);
        // The box is checked in the analytic report first, then the break is changed, then the
        // report type, so each rule is seen acting on a checked box.
        TF_REstoqueGeral& w = open(0);
        w.ui->rgTipoRelatorio->setItemIndex(0);
        w.rgTipoRelatorioClick(w.ui->rgTipoRelatorio);
        w.ui->chkAgruparEnderecadas->setChecked(true);
        w.ui->cmbQuebra->setCurrentIndex(quebra);
        w.cmbQuebraChange(w.ui->cmbQuebra);
        w.ui->rgTipoRelatorio->setItemIndex(tipo);
        w.rgTipoRelatorioClick(w.ui->rgTipoRelatorio);
        QCOMPARE(w.ui->chkAgruparEnderecadas->isEnabled(), enabled);
        QCOMPARE(w.ui->chkAgruparEnderecadas->isChecked(), enabled);
    }

    // An empty message means the run must print without any dialog; the kind column is not read
    // for those rows.
    void refusals_data()
    {
        QTest::addColumn<int>("quebra");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("message"); // empty: the run prints
        QTest::addColumn<ui::MessageKind>("kind");
        using K = ui::MessageKind;
        const QString producao = QStringLiteral("Período de Produção inválido!");
        const QString embalagem = QStringLiteral("Período de Embalagem inválido!");
        QTest::newRow("production period inverted")
            << 0 << Setup([](TF_REstoqueGeral& w, ReportModule&) { checkPeriodo(w, day(10), day(9)); }) << producao
            << K::Error;
        // Setting both ends equal and then clearing the end leaves a blank end date, which is
        // refused like an inverted period.
        QTest::newRow("production period without its end")
            << 0 << Setup([](TF_REstoqueGeral& w, ReportModule&) {
                   checkPeriodo(w, day(10), day(10));
                   w.ui->DT_Final->clear();
               })
            << producao << K::Error;
        // Exits are recorded first so that only the blank date can cause this refusal.
        QTest::newRow("base date blank")
            << 0 << Setup([](TF_REstoqueGeral& w, ReportModule& m) {
                   recordEveryExit(m);
                   checkDataBase(w);
                   w.ui->edtDataBase->clear();
               })
            << "Data Base inválida! Informe a data base." << K::Error;
        QTest::newRow("base date after today")
            << 0 << Setup([](TF_REstoqueGeral& w, ReportModule& m) {
                   recordEveryExit(m);
                   checkDataBase(w);
                   w.ui->edtDataBase->setDate(day(15));
               })
            << "Data Base inválida! A data base não pode ser posterior a hoje." << K::Error;
        // The classification break refuses as soon as a type other than Tendal is checked, with or
        // without a production period.
        QTest::newRow("classification break with boned products and a production period")
            << 11 << Setup([](TF_REstoqueGeral& w, ReportModule&) {
                   checkPeriodo(w, day(1), day(10));
                   w.ui->chkTendal->setChecked(true);
                   w.ui->chkDesossa->setChecked(true);
               })
            << "ATENÇÃO! A quebra por Classificação Abate só é possível para produtos do tipo Tendal." << K::Warning;
        QTest::newRow("production period of one day passes")
            << 0 << Setup([](TF_REstoqueGeral& w, ReportModule&) { checkPeriodo(w, day(10), day(10)); }) << QString()
            << K::Information;
        QTest::newRow("packing period blank")
            << 0 << Setup([](TF_REstoqueGeral& w, ReportModule&) { checkEmbalagem(w, day(1), QDate()); }) << embalagem
            << K::Error;
        QTest::newRow("packing period inverted")
            << 0 << Setup([](TF_REstoqueGeral& w, ReportModule&) { checkEmbalagem(w, day(5), day(4)); }) << embalagem
            << K::Error;
        QTest::newRow("days start blank")
            << 0 << Setup([](TF_REstoqueGeral& w, ReportModule&) { w.ui->EdtDiasEstoqueIni->setText(QStringLiteral(" ")); })
            << "ATENÇÃO! É necessário informar a quantidade de Dias Estoque Inicial. Por favor verifique." << K::Warning;
        QTest::newRow("days end blank")
            << 0 << Setup([](TF_REstoqueGeral& w, ReportModule&) { w.ui->EdtDiasEstoqueFim->setText(QString()); })
            << "ATENÇÃO! É necessário informar a quantidade de Dias Estoque Final. Por favor verifique." << K::Warning;
        QTest::newRow("days end below start")
            << 0 << Setup([](TF_REstoqueGeral& w, ReportModule&) {
                   w.ui->EdtDiasEstoqueIni->setText(QStringLiteral("10"));
                   w.ui->EdtDiasEstoqueFim->setText(QStringLiteral("9"));
               })
            << "ATENÇÃO! A quantidade de Dias Estoque Final não pode ser menor que a quantidade de Dias Estoque "
               "Inicial. Por favor verifique."
            << K::Warning;
        QTest::newRow("days of one value pass")
            << 0 << Setup([](TF_REstoqueGeral& w, ReportModule&) {
                   w.ui->EdtDiasEstoqueIni->setText(QStringLiteral("10"));
                   w.ui->EdtDiasEstoqueFim->setText(QStringLiteral("10"));
               })
            << QString() << K::Information;
        QTest::newRow("mix checked without a mix")
            << 0 << Setup([](TF_REstoqueGeral& w, ReportModule&) {
                   w.ui->ckbMixProduto->setChecked(true);
                   w.ckbMixProdutoClick(w.ui->ckbMixProduto);
               })
            << "ATENÇÃO! É necessário informar o Mix de Produto. Por favor verifique." << K::Warning;
        QTest::newRow("base date with every exit recorded prints")
            << 0 << Setup([](TF_REstoqueGeral& w, ReportModule& m) {
                   recordEveryExit(m);
                   checkDataBase(w);
               })
            << QString() << K::Information;
        QTest::newRow("base date with an expedited label without exit")
            << 0 << Setup([](TF_REstoqueGeral& w, ReportModule& m) {
                   recordEveryExit(m);
                   // The most recently produced label becomes expedited with no exit date, which
                   // alone blocks the base-date option.
                   m.exec(QStringLiteral("UPDATE \"ZEMRA_PCP.LOTE_ENTRADA\" SET EXPEDIDO = 1, DATA_MOVIMENTACAO_SAIDA = NULL"
                                         " WHERE ID = (SELECT ID FROM \"ZEMRA_PCP.LOTE_ENTRADA\" ORDER BY DATA_PRODUCAO DESC LIMIT 1)"));
                   checkDataBase(w);
               })
            << "OPERAÇÃO NÃO PERMITIDA!  Não é possivel utilizar a opção de Filtro por Data Base existem etiquetas "
               "expedidas ou canceladas sem registro no campo data movimentação saída"
            << K::Warning;
        // Days 9990 to 9999 select no label: the nomenclature break refuses with a warning, break
        // 14 with an information message, and the line break still prints.
        QTest::newRow("empty nomenclature break")
            << 12 << Setup([](TF_REstoqueGeral& w, ReportModule&) {
                   w.ui->EdtDiasEstoqueIni->setText(QStringLiteral("9990"));
                   w.ui->EdtDiasEstoqueFim->setText(QStringLiteral("9999"));
               })
            << "Não existe dados para Impressão" << K::Warning;
        QTest::newRow("classification break with boned products")
            << 11 << Setup([](TF_REstoqueGeral& w, ReportModule&) {
                   w.ui->chkTendal->setChecked(true);
                   w.ui->chkDesossa->setChecked(true);
               })
            << "ATENÇÃO! A quebra por Classificação Abate só é possível para produtos do tipo Tendal." << K::Warning;
        QTest::newRow("classification break of Tendal alone prints")
            << 11 << Setup([](TF_REstoqueGeral& w, ReportModule&) { reporttest::onlyTendal(w); }) << QString() << K::Information;
        QTest::newRow("empty chamber-and-address break")
            << 14 << Setup([](TF_REstoqueGeral& w, ReportModule&) {
                   w.ui->EdtDiasEstoqueIni->setText(QStringLiteral("9990"));
                   w.ui->EdtDiasEstoqueFim->setText(QStringLiteral("9999"));
               })
            << "Atenção! Para os parâmetros informados não existe dados para ser impresso!" << K::Information;
        QTest::newRow("chamber-and-address break prints")
            << 14 << Setup([](TF_REstoqueGeral&, ReportModule&) {}) << QString() << K::Information;
        QTest::newRow("empty line break prints")
            << 0 << Setup([](TF_REstoqueGeral& w, ReportModule&) {
                   w.ui->EdtDiasEstoqueIni->setText(QStringLiteral("9990"));
                   w.ui->EdtDiasEstoqueFim->setText(QStringLiteral("9999"));
               })
            << QString() << K::Information;
    }
    // Each refusal must throw ui::Abort out of the print, show exactly one message of the expected
    // kind, change no field and write no file.
    void refusals()
    {
        QFETCH(int, quebra);
        QFETCH(Setup, setup);
        QFETCH(QString, message);
        QFETCH(ui::MessageKind, kind);
        TF_REstoqueGeral& w = open(quebra);
        setup(w, *m);
        // Rows that should pass print straight away and must leave a non-empty PDF and no dialog.
        if (message.isEmpty()) {
            w.Imprime_Visualiza(w.B_Imprime);
            QVERIFY(m->dialogs.messages().empty());
            QVERIFY(QFileInfo(output()).size() > 0);
            return;
        }
        // A refusal leaves every field as it was: the days in stock, for
        // one, are not rewritten from a production period.
        const report::RunSnapshot before = w.runSnapshot();
        // The four value lists are kept as text, since a refusal must not rewrite them either.
        const QString lists = w.ui->MemoSIF->toPlainText() + w.ui->memoLoteAbate->toPlainText() +
            w.ui->edtEspecieMovimento->toPlainText() + w.ui->edtMixProduto->text();
        QVERIFY_THROWS_EXCEPTION(ui::Abort, w.Imprime_Visualiza(w.B_Imprime));
        QVERIFY(w.runSnapshot() == before);
        QCOMPARE(w.ui->MemoSIF->toPlainText() + w.ui->memoLoteAbate->toPlainText() +
                     w.ui->edtEspecieMovimento->toPlainText() + w.ui->edtMixProduto->text(),
                 lists);
        QCOMPARE(messageTexts(), QStringList{message});
        QCOMPARE(int(m->dialogs.messages().front().kind), int(kind));
        QVERIFY(!QFileInfo::exists(output()));
    }

    // A non-numeric SIF entry raises a "Campo Inválido" warning but the run goes on with the valid
    // numbers, 12 and 15.
    void valueListsOfARun()
    {
        TF_REstoqueGeral& w = open(0);
        w.ui->MemoSIF->setPlainText(QStringLiteral("12\nabc\n 15"));
        // The blank line is dropped; " TRF " keeps its spaces in the bound list, while the header
        // prints it trimmed as "ENT, TRF".
        w.ui->edtEspecieMovimento->setPlainText(QStringLiteral("ENT\n\n TRF "));
        // A memo of blanks alone binds no list and leaves the lot filter off.
        w.ui->memoLoteAbate->setPlainText(QStringLiteral("  \n"));
        w.Imprime_Visualiza(w.B_Imprime);
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("Campo Inválido: abc")});
        QCOMPARE(int(m->dialogs.messages().front().kind), int(ui::MessageKind::Warning));
        QCOMPARE(m->clausulaIn(2, "NUMERO"), (QVariantList{12.0, 15.0}));
        const report::RunSnapshot& run = w.catalogue().run();
        QCOMPARE(run.filtros.vUtilizaFiltroSIF, 1.0);
        QCOMPARE(run.cabecalho.sif, QStringLiteral("12, 15"));
        QCOMPARE(m->clausulaIn(3, "CARACTER"), (QVariantList{QStringLiteral("ENT"), QStringLiteral(" TRF ")}));
        QCOMPARE(run.filtros.vUtilizaFiltroEspecieMovimento, 1.0);
        QCOMPARE(run.cabecalho.especieMovimento, QStringLiteral("ENT, TRF"));
        QCOMPARE(run.filtros.vUtilizaFiltroLote, 0.0);
        QVERIFY(m->clausulaIn(1, "NUMERO").isEmpty());

        // The next run with blank memos empties the lists and lifts the filters.
        w.ui->MemoSIF->setPlainText(QStringLiteral("\n   \n"));
        w.ui->edtEspecieMovimento->clear();
        w.Imprime_Visualiza(w.B_Imprime);
        // The count stays at one: the blank memos raise no new message.
        QCOMPARE(m->dialogs.messages().size(), size_t(1));
        QVERIFY(m->clausulaIn(2, "NUMERO").isEmpty());
        QVERIFY(m->clausulaIn(3, "CARACTER").isEmpty());
        QCOMPARE(run.filtros.vUtilizaFiltroSIF, 0.0);
        QCOMPARE(run.filtros.vUtilizaFiltroEspecieMovimento, 0.0);
        QCOMPARE(run.cabecalho.sif, QStringLiteral("<Todos>"));
        QCOMPARE(run.cabecalho.especieMovimento, QStringLiteral("<Todos>"));
    }

    // The base date is bound even while its box is unchecked; only FILTRA_DATA_BASE at zero keeps
    // it from filtering.
    void baseDateBoundWhileUnchecked()
    {
        TF_REstoqueGeral& w = open(0);
        w.ui->edtDataBase->setDate(day(1));
        QVERIFY(!w.ui->ckbDataBase->isChecked());
        w.Imprime_Visualiza(w.B_Imprime);
        db::Query& resumo = w.catalogue().dataset(QStringLiteral("Q_Linha"));
        QCOMPARE(resumo.paramByName(QStringLiteral("DATA_BASE")).value().toFloat(), hostdb::dayNumber(day(1)));
        QCOMPARE(resumo.paramByName(QStringLiteral("FILTRA_DATA_BASE")).value().toFloat(), 0.0);
        QCOMPARE(w.catalogue().run().filtros.vUtilizaFiltroDataBase, 0.0);
    }

    // The run reads the panel once: edits made after it started change
    // neither what its datasets bind nor what its headers print.
    void runReadsThePanelOnce()
    {
        // The run is started with chamber "-1"; the chamber and the report type are changed only
        // after it has started.
        TF_REstoqueGeral& w = open(0);
        w.ui->edCamara->setText(QStringLiteral("-1"));
        w.edCamaraExit(w.ui->edCamara);
        w.Imprime_Visualiza(w.B_Imprime);
        w.ui->edCamara->setText(QStringLiteral("0"));
        w.edCamaraExit(w.ui->edCamara);
        w.ui->rgTipoRelatorio->setItemIndex(0);
        const report::LayoutEntry* entry = w.catalogue().entry(reporttest::quebraDoItem(0), false);
        QVERIFY(entry);
        db::Query& resumo = w.catalogue().dataset(entry->resumo);
        resumo.close();
        resumo.open();
        // Reopening the summary still binds the no-chamber clause marked in its SQL, so the later
        // edit was not read.
        QVERIFY(resumo.sql().contains(QStringLiteral("/*P_SEM_CAMARA(I)*/ AND")));
        reportengine::Engine engine(w.catalogue().layout(*entry));
        const reportengine::Document& document = engine.run();
        QVERIFY(reporttest::hasText(document, QStringLiteral("-1 - <Sem Câmara>")));
        QVERIFY(reporttest::hasText(document, QStringLiteral("Estoque Físico por Linha de Produto (Sintético)")));
    }

    // Left edges of the product header's components per break, with negative meaning hidden; the
    // four day columns shift right when SIF or validity is shown, as from 104.869 on break 4 to
    // 126.558 on break 7.
    void productHeaderColumns_data()
    {
        QTest::addColumn<int>("quebra");
        QTest::addColumn<double>("sifLeft");      // < 0: hidden
        QTest::addColumn<double>("validadeLeft"); // < 0: hidden
        QTest::addColumn<QList<double>>("dias");  // ppLblQtdeDias, ppQtdeDias, ppLblDiasValidade, ppDiasValidade
        QTest::newRow("4 product and date") << 4 << -1.0 << -1.0 << QList<double>{104.869, 112.080, 126.939, 134.082};
        QTest::newRow("7 with validity") << 7 << -1.0 << 105.303 << QList<double>{126.558, 133.703, 149.911, 157.074};
        QTest::newRow("8 with SIF") << 8 << 105.037 << -1.0 << QList<double>{119.781, 126.929, 143.152, 150.297};
    }
    void productHeaderColumns()
    {
        QFETCH(int, quebra);
        QFETCH(double, sifLeft);
        QFETCH(double, validadeLeft);
        QFETCH(QList<double>, dias);
        TF_REstoqueGeral& w = open(quebra);
        w.Imprime_Visualiza(w.B_Imprime);
        const reportengine::Report& layout = w.catalogue().layout(*w.catalogue().entry(reporttest::quebraDoItem(quebra), false));
        // Compares visibility, and for visible components the left edge rounded to thousandths, so
        // 126.558 matches any x from 126.5575 up to 126.5585.
        auto check = [&](const char* name, double left) {
            const reportengine::Component& c = layout.component(QLatin1String(name));
            QCOMPARE(c.isVisible(), left >= 0);
            if (left >= 0)
                QCOMPARE(qRound(c.geometry().x() * 1000), qRound(left * 1000));
        };
        check("ppLblSIF", sifLeft);
        check("ppCodigoSIF", sifLeft);
        check("ppLabelValidade", validadeLeft);
        check("ppDBTextValidade", validadeLeft);
        const char* movable[] = {"ppLblQtdeDias", "ppQtdeDias", "ppLblDiasValidade", "ppDiasValidade"};
        for (int i = 0; i < 4; ++i)
            check(movable[i], dias[i]);
    }
};

QTEST_MAIN(TestStockReportFilters)
#include "test_stockreportfilters.moc"
