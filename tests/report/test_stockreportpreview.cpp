// The analytic report in the preview window when the database fails inside
// a label list: the error window shows the host's text for the database's
// error, the preview keeps the pages made before it and refuses to print,
// and the next run of the window works.

#include <QtTest>

#include "db/query.h"
#include "errors/tf_erro.h"
#include "framework/pageproducer.h"
#include "framework/pageviewer.h"
#include "framework/previewrunner.h"
#include "framework/tf_preview.h"
#include "report/reportcatalogue.h"
#include "reportengine/engine.h"
#include "reportmodule.h"
#include "stocklabels.h"
#include "ui_tf_restoquegeral.h"

using reporttest::ReportModule;

namespace {

constexpr int quebraLinha = 0;

// What the user saw of one failed preview.
struct FailedPreview {
    bool errorShown = false;
    framework::PageProducer::State state = framework::PageProducer::State::Idle;
    int pages = 0;
    QString status;
    QStringList errorTexts;  // the error window's texts, in order
    QString technical;       // the first error's raw text
};

} // namespace

class TestStockReportPreview : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportModule> m;

private slots:
    void initTestCase()
    {
        m = std::make_unique<ReportModule>(1500);
        reporttest::keepListedBoxes(*m);
    }
    void cleanupTestCase() { m.reset(); }
    void cleanup() { framework::installPreview(); }

    void listErrorEndsThePreviewInPortuguese();
};

void TestStockReportPreview::listErrorEndsThePreviewInPortuguese()
{
    report::TF_REstoqueGeral window;
    reporttest::prepare(window, quebraLinha);
    window.ui->rgTipoRelatorio->setItemIndex(0);
    const QString resumoName = window.catalogue().entry(reporttest::quebraDoItem(quebraLinha), true)->resumo;

    // A run to the end: its pages, and the products of the summary rows in order.
    int allPages = 0;
    QList<double> produtos;
    framework::setPreviewRunner([&](reportengine::Report& layout) {
        reportengine::Engine engine(layout);
        allPages = engine.run().pageCount();
        db::Query& resumo = window.catalogue().dataset(resumoName);
        resumo.close();
        for (resumo.open(); !resumo.eof(); resumo.next())
            produtos << resumo.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat();
    });
    window.Imprime_Visualiza(window.B_Visualiza);
    QVERIFY2(allPages >= 2, "the report must run past its first page");
    QVERIFY(produtos.size() >= 3);
    // The list of the last summary row fails on its box numbers, which the
    // summary never reads.
    const double failing = produtos.last();
    QCOMPARE(produtos.count(failing), 1);
    const QString view =
        m->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'ZEMRA.V_POSICAO_ETIQUETA'")).toString();
    QString failingView = view;
    failingView.replace(QStringLiteral("L.NUMERO_CAIXA,"),
                        QStringLiteral("CASE WHEN L.SEQUENCIAL_PRODUTO = %1 THEN ORA_NUMBER_VALUE('caixa ' || "
                                       "L.NUMERO_CAIXA) ELSE L.NUMERO_CAIXA END AS NUMERO_CAIXA,")
                            .arg(failing));
    QVERIFY(failingView != view);
    m->exec(QStringLiteral("DROP VIEW \"ZEMRA.V_POSICAO_ETIQUETA\";") + failingView);

    framework::installPreview();
    FailedPreview seen;
    m->dialogs.onModal([&](QDialog& shown) {
        auto& preview = static_cast<framework::TF_Preview&>(shown);
        seen.errorShown = QTest::qWaitFor([&] { return !seen.errorTexts.isEmpty(); }, 60000);
        seen.state = preview.ppViewer1->producer().state();
        seen.pages = preview.ppViewer1->pageCount();
        seen.status = preview.L_Status->text();
        preview.B_Imprime->click();
        return 0;
    });
    for (int i = 0; i < 2; ++i)
        m->dialogs.onModal([&](QDialog&) {
            if (seen.technical.isEmpty())
                seen.technical = errors::F_Erro->sMensagemTecnica;
            seen.errorTexts << errors::F_Erro->Memo1->toPlainText();
            return 0;
        });
    window.Imprime_Visualiza(window.B_Visualiza);
    m->exec(QStringLiteral("DROP VIEW \"ZEMRA.V_POSICAO_ETIQUETA\";") + view);

    QVERIFY(seen.errorShown);
    QVERIFY2(seen.technical.startsWith(QLatin1String("ORA-01722")), qPrintable(seen.technical));
    const QStringList expected{QStringLiteral("Número inválido."),
                               QStringLiteral("O relatório não foi gerado até o fim e não pode ser impresso.")};
    QCOMPARE(seen.errorTexts, expected);
    QVERIFY(m->dialogs.messages().empty());
    QCOMPARE(seen.state, framework::PageProducer::State::Failed);
    QVERIFY2(seen.pages >= 1 && seen.pages < allPages, qPrintable(QString::number(seen.pages)));
    QCOMPARE(seen.status, QStringLiteral("Página 1 de %1 - geração interrompida por erro").arg(seen.pages));

    // The window runs the same report again to its end.
    int pagesAgain = 0;
    framework::setPreviewRunner([&](reportengine::Report& layout) {
        reportengine::Engine engine(layout);
        pagesAgain = engine.run().pageCount();
    });
    window.Imprime_Visualiza(window.B_Visualiza);
    QCOMPARE(pagesAgain, allPages);
    QVERIFY(m->dialogs.messages().empty());
}

QTEST_MAIN(TestStockReportPreview)
#include "test_stockreportpreview.moc"
