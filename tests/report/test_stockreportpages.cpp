// Every break in both report types run through the real window on a plant
// of several pages a break, its pages read back by band: no list heading
// prints without a line of its list below it on the same page, and no group
// footer or grand total without a row of its group above it.

#include <QtTest>

#include <QTemporaryDir>

#include "db/query.h"
#include "report/reportcatalogue.h"
#include "reportengine/engine.h"
#include "reportmodule.h"
#include "stocklabels.h"
#include "ui_tf_restoquegeral.h"

using namespace reportengine;

namespace {

// The font family the pages carry for what a band prints (every family
// prints in the one shipped font, so the pages break as before): "row" for
// the report's rows, "footer" for its group footers and grand total, and
// for each label list "heading NAME" and "line NAME".
const QString row = QStringLiteral("row");
const QString footer = QStringLiteral("footer");

void tagBand(Band* band, const QString& family)
{
    if (!band)
        return;
    for (const auto& c : band->components()) {
        FontStyle font = c->font();
        font.family = family;
        c->setFont(font);
    }
}

void tagLists(Band* band)
{
    if (!band)
        return;
    for (const auto& c : band->components()) {
        Report* list = c->subReport();
        if (!list)
            continue;
        for (BandType heading : {BandType::Title, BandType::ColumnHeader})
            tagBand(list->band(heading), QStringLiteral("heading ") + c->name());
        tagBand(list->band(BandType::Detail), QStringLiteral("line ") + c->name());
    }
}

void tagByBand(Report& report)
{
    tagBand(report.band(BandType::Detail), row);
    tagLists(report.band(BandType::Detail));
    tagBand(report.band(BandType::Summary), footer);
    for (const auto& group : report.groups()) {
        tagBand(&group->footer(), footer);
        tagLists(&group->header());
    }
}

struct Placed {
    QString family;
    double y;
};

} // namespace

class TestStockReportPages : public QObject {
    Q_OBJECT
    std::unique_ptr<reporttest::ReportModule> m;
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        m = std::make_unique<reporttest::ReportModule>(1500);
        reporttest::keepListedBoxes(*m);
        QVERIFY(dir.isValid());
    }
    void cleanupTestCase() { m.reset(); }

    void headingsAndFootersKeepWithTheirLines_data()
    {
        QTest::addColumn<int>("quebra");
        QTest::addColumn<bool>("analitico");
        for (int quebra = 0; quebra < 17; ++quebra)
            for (bool analitico : {true, false})
                QTest::addRow("%d %s", quebra, analitico ? "Analítico" : "Sintético") << quebra << analitico;
    }
    void headingsAndFootersKeepWithTheirLines()
    {
        QFETCH(int, quebra);
        QFETCH(bool, analitico);
        report::TF_REstoqueGeral window;
        reporttest::prepare(window, quebra);
        if (quebra == 11)
            reporttest::onlyTendal(window);
        window.ui->rgTipoRelatorio->setItemIndex(analitico ? 0 : 1);
        window.rgTipoRelatorioClick(window.ui->rgTipoRelatorio);
        window.arquivoSaida = dir.filePath(QStringLiteral("p%1%2.pdf").arg(quebra).arg(analitico));
        window.Imprime_Visualiza(window.B_Imprime);
        QVERIFY(m->dialogs.messages().empty());
        const report::LayoutEntry* entry = window.catalogue().entry(reporttest::quebraDoItem(quebra), analitico);
        QVERIFY(entry);
        // The run closed its summary when it ended; the pages are laid out again over it.
        window.catalogue().dataset(entry->resumo).open();
        Report& layout = window.catalogue().layout(*entry);
        tagByBand(layout);
        Engine engine(layout);
        const Document& document = engine.run();
        QStringList problems;
        int footers = 0;
        int listLines = 0;
        for (int p = 0; p < document.pageCount(); ++p) {
            QList<Placed> placed;
            const Page& page = document.page(p);
            for (const DrawItem& item : page.items())
                if (item.kind == DrawKind::Text)
                    placed.append({document.font(item.font).family, Document::rect(item).y()});
            for (const Placed& a : placed) {
                if (a.family.startsWith(QLatin1String("heading "))) {
                    // What prints next below the heading is its list's
                    // heading or line.
                    const QString list = a.family.mid(8);
                    const Placed* below = nullptr;
                    for (const Placed& b : placed)
                        if (b.y > a.y + 0.01 && (!below || b.y < below->y))
                            below = &b;
                    if (!below || (below->family != a.family && below->family != QStringLiteral("line ") + list))
                        problems << QStringLiteral("page %1: %2 without a line below it").arg(p + 1).arg(a.family);
                } else if (a.family == footer) {
                    ++footers;
                    const auto isLine = [&](const Placed& b) {
                        return (b.family == row || b.family.startsWith(QLatin1String("line "))) && b.y < a.y;
                    };
                    if (!std::any_of(placed.begin(), placed.end(), isLine))
                        problems << QStringLiteral("page %1: a footer without a row above it").arg(p + 1);
                } else if (a.family.startsWith(QLatin1String("line "))) {
                    ++listLines;
                }
            }
        }
        problems.removeDuplicates();
        QVERIFY2(problems.isEmpty(), qPrintable(entry->layout + u'\n' + problems.mid(0, 10).join(u'\n')));
        // Tendal alone fills one page of this plant.
        QVERIFY2(quebra == 11 || document.pageCount() > 1, "the plant fills several pages");
        QVERIFY(footers > 0);
        // The analytic reports list labels below their rows, but for the
        // chamber-and-address one, whose rows are the labels.
        QCOMPARE(listLines > 0, analitico && quebra != 14);
    }
};

QTEST_MAIN(TestStockReportPages)
#include "test_stockreportpages.moc"
