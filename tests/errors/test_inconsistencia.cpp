/*
 * Tests the window that lists accounting inconsistencies: its grid, footer count and row order,
 * the report it prints, the PDF written from that report, and how the error window opens it. Each
 * test builds an InconsistencyFixture and writes rows straight into the host's inconsistency
 * tables with SQL. It then creates the window with framework::createForm, which reads those rows
 * as it is built. The fixture fixes the server clock, so every period and date asserted below
 * comes out as 14/12/2026. Results are read back through the grid's model, the report's page texts
 * and placed texts, or pdftotext output.
 */
#include <QtTest>

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

#include "db/database.h"
#include "db/error.h"
#include "db/oracle/oracletranslator.h"
#include "db/sqlite/connection.h"
#include "errors/inconsistencyreport.h"
#include "errors/tf_erro.h"
#include "errors/tf_processarcontabilizacaoinconsistencia.h"
#include "framework/createform.h"
#include "hostdb/hostdb.h"
#include "reportengine/devices.h"
#include "reportengine/documenttexts.h"
#include "support/hostsession.h"
#include "ui/application.h"
#include "ui/scripteddialogs.h"

using errors::TF_ProcessarContabilizacaoInconsistencia;

namespace {

// A description longer than the grid shows: numbered words over three
// paragraphs, the second one empty.
QString longDescription()
{
    // Words run from "palavra001" to "palavra090", ten characters each. The first 60 joined by
    // spaces make 659 characters, so the 250-character cut falls inside the first paragraph.
    QStringList words;
    for (int i = 1; i <= 90; ++i)
        words << QStringLiteral("palavra%1").arg(i, 3, 10, QLatin1Char('0'));
    // palavra061 opens the last paragraph, and the report test uses it to find where the blank
    // line ends.
    return words.mid(0, 60).join(u' ') + QStringLiteral("\n\n") + words.mid(60).join(u' ');
}

// The inconsistency window's host session: a logged-on demo database
// adopted as "Data_Base", the server's clock fixed late in a day.
struct InconsistencyFixture {
    // Host session that the database adopts; the tests also query it directly with exec and
    // scalar.
    testsupport::HostSession host;
    // Connection named "Data_Base", to which the constructor attaches the host's handle through
    // the Oracle translator.
    db::Database database{QStringLiteral("Data_Base")};
    // Replaces modal loops: tests register an onModal callback and read modalRuns afterwards.
    ui::ScriptedDialogs dialogs;

    InconsistencyFixture()
    {
        // Every period and date assertion in the tests expects 14/12/2026, which comes from this
        // fixed clock.
        hostdb::setClock(QDateTime(QDate(2026, 12, 14), QTime(23, 59, 30)));
        // Adopts the host's own handle, so the window reads the rows the test inserted through
        // host.exec.
        database.adopt(db::sqlite::Connection::adopt(host.handle(), db::oracle::makeOracleTranslator()));
    }
    ~InconsistencyFixture()
    {
        // Detaches the connection and undoes the fixed clock, so the next fixture starts
        // unattached and on the normal clock.
        database.detach();
        hostdb::resetClock();
    }

    // Publishes `count` inconsistencies of company 1, documents 1 to count,
    // with short descriptions.
    void publish(int count)
    {
        // The recursive count yields i from 1 to count; with count 0 the "WHERE %1 > 0" leaves it
        // empty and nothing is inserted. For count 3 the rows get keys NF 1 to NF 3 and date
        // values 46371, 46372 and 46370 from 46370 + i % 3.
        host.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 WHERE %1 > 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                 "INSERT INTO \"ZEMRA_FIS.INCONSISTENCIA_CONTABILIZACAO\" "
                                 "SELECT 1, 46370 + i % 3, 'NF ' || i, 'NFE', 'DOC' || i, 'sem conta ' || i FROM n")
                      .arg(count));
    }

    // Publishes one inconsistency with the given description.
    void publishDescription(const QString& description)
    {
        // Doubles each single quote so the description stays one SQL string literal: d'x becomes
        // d''x.
        QString quoted = description;
        quoted.replace(u'\'', QStringLiteral("''"));
        // Company 2 and key LC 77 set this row apart from the company-1 rows that publish writes.
        host.exec(QStringLiteral("INSERT INTO \"ZEMRA_FIS.INCONSISTENCIA_CONTABILIZACAO\" VALUES "
                                 "(2, 46370, 'LC 77', 'LCT', 'DOC77', '%1')")
                      .arg(quoted));
    }
};

// Collects the texts of every page, page 0 first, into one list, so a search covers the whole
// report.
QStringList allTexts(const reportengine::Document& document)
{
    QStringList texts;
    for (int i = 0; i < document.pageCount(); ++i)
        texts << document.pageTexts(i);
    return texts;
}

// Reads the display value of one cell through the grid's model, which is what the grid shows.
QString gridText(const QTableView& grid, int row, int column)
{
    return grid.model()->index(row, column).data().toString();
}

} // namespace

class TestInconsistencia : public QObject {
    Q_OBJECT
private slots:
    // The 1234 row checks that the footer groups thousands with a dot.
    void theFooterCountsTheRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("footer");
        // Zero published rows still give a footer, with a count of 0.
        QTest::newRow("no rows") << 0 << QStringLiteral("Total:0");
        QTest::newRow("ten rows") << 10 << QStringLiteral("Total:10");
        QTest::newRow("thousands separated") << 1234 << QStringLiteral("Total:1.234");
    }
    void theFooterCountsTheRows()
    {
        QFETCH(int, rows);
        QFETCH(QString, footer);
        InconsistencyFixture f;
        f.publish(rows);
        auto window = framework::createForm<TF_ProcessarContabilizacaoInconsistencia>();
        // The model holds one row per published inconsistency.
        QCOMPARE(window->cxGrid1DBTableView1->model()->rowCount(), rows);
        QCOMPARE(window->cxGrid1DBTableView1Footer->text(), footer);

        // Shown, the count stands under the "Empresa" column, also after the
        // column moved. The window is destroyed while shown, as the grid's
        // last geometry changes must not reach the half-destroyed window.
        window->show();
        QHeaderView* header = window->cxGrid1DBTableView1->horizontalHeader();
        // Widening section 0 to 150 and moving it to visual position 2 makes the footer's place
        // depend on the header's current geometry rather than the column's first slot.
        header->resizeSection(0, 150);
        header->moveSection(0, 2);
        const auto footerLeft = [&] {
            return window->cxGrid1DBTableView1Footer->mapTo(window->cxGrid1, QPoint(0, 0)).x();
        };
        // Left edge of logical section 0 in grid coordinates: the viewport's offset plus the
        // section's position inside it after the move.
        const int columnLeft = window->cxGrid1DBTableView1->viewport()->mapTo(window->cxGrid1, QPoint(0, 0)).x()
                             + header->sectionViewportPosition(0);
        // The footer's left edge must fall within the 150 pixels of the Empresa column.
        QVERIFY2(footerLeft() >= columnLeft && footerLeft() < columnLeft + 150,
                 qPrintable(QStringLiteral("%1 not in %2").arg(footerLeft()).arg(columnLeft)));
    }

    void theGridShowsItsColumnsAndTheFirst250Characters()
    {
        InconsistencyFixture f;
        const QString description = longDescription();
        f.publishDescription(description);
        auto window = framework::createForm<TF_ProcessarContabilizacaoInconsistencia>();
        const QTableView& grid = *window->cxGrid1DBTableView1;
        QStringList headings;
        for (int c = 0; c < grid.model()->columnCount(); ++c) {
            headings << grid.model()->headerData(c, Qt::Horizontal).toString();
            // Every heading is centred.
            QCOMPARE(grid.model()->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>(),
                     Qt::Alignment(Qt::AlignCenter));
        }
        QCOMPARE(headings, (QStringList{QStringLiteral("Empresa"), QStringLiteral("Data"), QStringLiteral("Chave"),
                                        QStringLiteral("Espécie"), QStringLiteral("Documento"),
                                        QStringLiteral("Descrição")}));
        QCOMPARE(gridText(grid, 0, 0), QStringLiteral("2"));
        // The stored date value is shown as day/month/year.
        QCOMPARE(gridText(grid, 0, 1), QStringLiteral("14/12/2026"));
        QCOMPARE(gridText(grid, 0, 2), QStringLiteral("LC 77"));
        QCOMPARE(gridText(grid, 0, 3), QStringLiteral("LCT"));
        QCOMPARE(gridText(grid, 0, 4), QStringLiteral("DOC77"));
        // The description column holds only the first 250 characters.
        QCOMPARE(gridText(grid, 0, 5), description.left(250));
        // Makes sure the cut is exercised: the description is 990 characters long.
        QVERIFY(description.size() > 250);
    }

    void theRowsComeByDateThenSpecies()
    {
        InconsistencyFixture f;
        // Inserted in reverse order. D3 has the latest date value, and D2's species ZZZ sorts
        // after D1's MMM on the same date.
        f.host.exec(QStringLiteral("INSERT INTO \"ZEMRA_FIS.INCONSISTENCIA_CONTABILIZACAO\" VALUES "
                                   "(1, 46371, 'C', 'AAA', 'D3', 'x'), (1, 46370, 'B', 'ZZZ', 'D2', 'x'), "
                                   "(1, 46370, 'A', 'MMM', 'D1', 'x')"));
        auto window = framework::createForm<TF_ProcessarContabilizacaoInconsistencia>();
        const QTableView& grid = *window->cxGrid1DBTableView1;
        // Both 46370 rows come first, MMM before ZZZ, then the 46371 row, even though its species
        // AAA sorts first alphabetically.
        QCOMPARE((QStringList{gridText(grid, 0, 4), gridText(grid, 1, 4), gridText(grid, 2, 4)}),
                 (QStringList{QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3")}));
    }

    void theHeaderNamesTheCompanyAndTheDayOfTheRun_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("name");
        // The host returns company 1's name in capitals.
        QTest::newRow("a company, in capitals") << QStringLiteral("1") << QStringLiteral("FRIGORíFICO ZEMRA LTDA");
        // SET_EMPRESA(NULL) leaves no company set, and the window names all companies.
        QTest::newRow("no company") << QStringLiteral("NULL") << QStringLiteral("<Todas>");
    }
    void theHeaderNamesTheCompanyAndTheDayOfTheRun()
    {
        QFETCH(QString, company);
        QFETCH(QString, name);
        InconsistencyFixture f;
        // The argument goes unquoted into the SQL, so the "NULL" row passes a real NULL.
        f.host.exec(QStringLiteral("SELECT \"ZEMRA.PKG_ZEMRA.SET_EMPRESA\"(%1)").arg(company));
        f.publish(1);
        auto window = framework::createForm<TF_ProcessarContabilizacaoInconsistencia>();
        QCOMPARE(window->sEmpresaContabil, name);
        // Both ends of the period are the clock's day.
        QCOMPARE(window->sPeriodoContabil, QStringLiteral("14/12/2026 a 14/12/2026"));

        // The header is checked on page 0 of the report.
        const QStringList texts = window->RelatorioPages().pageTexts(0);
        QVERIFY2(texts.contains(name), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("14/12/2026 a 14/12/2026")));
        // No text on the page is a bare dash.
        QVERIFY(!texts.contains(QStringLiteral("-")));
    }

    void theReportPrintsEveryDescriptionInFull()
    {
        InconsistencyFixture f;
        const QString description = longDescription();
        f.publishDescription(description);
        // Two more short rows, so the report holds three inconsistencies.
        f.publish(2);
        auto window = framework::createForm<TF_ProcessarContabilizacaoInconsistencia>();
        const reportengine::Document document = window->RelatorioPages();
        const QStringList texts = allTexts(document);

        // The title, header labels, the long row's key and document, both short descriptions and
        // the page label must all appear somewhere in the report.
        for (const QString& text : {QStringLiteral("Relação Inconsistências Contabilização"), QStringLiteral("Empresa:"),
                                    QStringLiteral("Período:"), QStringLiteral("Descrição"), QStringLiteral("LC 77"),
                                    QStringLiteral("DOC77"), QStringLiteral("sem conta 1"), QStringLiteral("sem conta 2"),
                                    QStringLiteral("Pag.:")})
            QVERIFY2(texts.contains(text), qPrintable(text));
        // The memo's lines, joined back, are the description: nothing cut,
        // the empty paragraph kept as an empty line.
        const auto first = std::find_if(texts.begin(), texts.end(), [](const QString& t) {
                               // The memo's first line starts with the first word and a space.
                               // When nothing matches, find_if gives texts.size() as the index.
                               return t.startsWith(QStringLiteral("palavra001 "));
                           }) - texts.begin();
        const auto last = std::find_if(texts.begin(), texts.end(), [](const QString& t) {
                              // The memo's last line ends with the last word.
                              return t.endsWith(QStringLiteral("palavra090"));
                          }) - texts.begin();
        // last < size means the last line was found; last > first means the memo spans several
        // lines.
        QVERIFY2(last < texts.size() && last > first, qPrintable(texts.join(u'|')));
        // Joins the memo's lines in order, from the first to the last inclusive.
        const QString printed = texts.mid(first, last - first + 1).join(u'\n');
        // simplified folds newlines and runs of spaces on both sides, so only the words and their
        // order are compared.
        QCOMPARE(QString(printed).replace(u'\n', u' ').simplified(), QString(description).simplified());

        // The empty paragraph keeps its line: the second paragraph starts two
        // line steps below the end of the first.
        QList<PlacedText> lines;
        // Positioned texts of page 0, keeping only memo lines, which start with "palavra".
        for (const PlacedText& placed : placedTexts(document, 0))
            if (placed.text.startsWith(QStringLiteral("palavra")))
                lines << placed;
        const auto second = std::find_if(lines.begin(), lines.end(), [](const PlacedText& t) {
                                return t.text.startsWith(QStringLiteral("palavra061"));
                            }) - lines.begin();
        // At least two lines come before palavra061, so lines[0] and lines[1] both lie in the
        // first paragraph and give the step.
        QVERIFY(second > 1 && second < lines.size());
        // Vertical distance between two consecutive lines of the first paragraph.
        const double step = lines[1].y - lines[0].y;
        QVERIFY(step > 0);
        // The gap from the first paragraph's last line to palavra061 must equal two steps within
        // 0.05, which holds only if the empty line took its own place.
        QVERIFY2(qAbs(lines[second].y - lines[second - 1].y - 2 * step) < 0.05,
                 qPrintable(QStringLiteral("step %1, gap %2").arg(step).arg(lines[second].y - lines[second - 1].y)));
    }

    void thePdfHoldsTheTitleTheHeaderAndTheWholeDescription()
    {
        // Looks up pdftotext on the PATH; the test fails rather than skips when it is missing.
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is needed");
        InconsistencyFixture f;
        f.host.exec(QStringLiteral("SELECT \"ZEMRA.PKG_ZEMRA.SET_EMPRESA\"(1)"));
        const QString description = longDescription();
        f.publishDescription(description);
        auto window = framework::createForm<TF_ProcessarContabilizacaoInconsistencia>();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("inconsistencias.pdf"));
        // Writes the same document that RelatorioPages gives into a PDF inside the temporary
        // directory.
        reportengine::writePdf(window->RelatorioPages(), pdf);

        QProcess process;
        // -raw keeps the text in content order, -enc UTF-8 keeps the accents, and "-" sends the
        // text to standard output.
        process.start(pdftotext, {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                  QStringLiteral("-")});
        // Waits up to 30 seconds for pdftotext to finish.
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        const QString text = QString::fromUtf8(process.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("Relação Inconsistências Contabilização")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("FRIGORíFICO ZEMRA LTDA")));
        QVERIFY(text.contains(QStringLiteral("14/12/2026 a 14/12/2026")));
        // Turns line breaks from the PDF's wrapping into spaces, so the description matches as one
        // run of words.
        const QString words = QString(text).replace(u'\n', u' ').simplified();
        const QString expected = QString(description).simplified();
        QVERIFY2(words.contains(expected), qPrintable(words));
    }

    void theErrorWindowShowsTheWindowOnlyWithRows_data()
    {
        QTest::addColumn<int>("pending");
        // Three pending rows must open the window and give a footer of Total:3.
        QTest::newRow("inconsistencies recorded") << 3;
        QTest::newRow("nothing recorded") << 0;
    }
    void theErrorWindowShowsTheWindowOnlyWithRows()
    {
        QFETCH(int, pending);
        InconsistencyFixture f;
        // The error window is called directly through Translate, without ui::guard.
        errors::TF_Erro erro;
        // Installs the real inconsistency report as the hook that Translate calls for an
        // accounting error.
        errors::registerInconsistencyReport();
        // Writes into the pending table, not the published one; with 0 the same WHERE guard as in
        // publish inserts nothing.
        f.host.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 WHERE %1 > 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                   "INSERT INTO \"ZEMRA_FIS.INCONSISTENCIA_PENDENTE\" "
                                   "SELECT 1, 46370, 'NF ' || i, 'NFE', 'DOC' || i, 'sem conta' FROM n")
                        .arg(pending));
        QString footer;
        // While the window is shown, reads its footer label, then ends the run with Rejected.
        f.dialogs.onModal([&](QDialog& window) {
            footer = window.findChild<QLabel*>(QStringLiteral("cxGrid1DBTableView1Footer"))->text();
            return int(QDialog::Rejected);
        });
        // The CTB_ONLINE text marks the error as an accounting one.
        erro.Translate(nullptr, db::Error(QStringLiteral("ORA-20100: CTB_ONLINE: lançamento sem conta")));
        // Clears the global hook so the registered report does not outlive this test.
        errors::setInconsistencyReport({});

        // One modal run with pending rows, none without.
        QCOMPARE(f.dialogs.modalRuns().size(), std::size_t(pending > 0 ? 1 : 0));
        if (pending > 0) {
            QCOMPARE(f.dialogs.modalRuns()[0].className,
                     QStringLiteral("errors::TF_ProcessarContabilizacaoInconsistencia"));
            QCOMPARE(f.dialogs.modalRuns()[0].caption, QStringLiteral("Inconsistências Contábeis"));
            QCOMPARE(footer, QStringLiteral("Total:3"));
            QVERIFY(f.dialogs.modalRuns()[0].window.isNull()); // released after the showing
        }
        // In both cases the published table is empty after Translate returns.
        QCOMPARE(f.host.scalar(QStringLiteral("select count(*) from \"ZEMRA_FIS.INCONSISTENCIA_CONTABILIZACAO\"")),
                 QVariant(qlonglong(0)));
    }
};

QTEST_MAIN(TestInconsistencia)
#include "test_inconsistencia.moc"
