// Pages produced from small layouts and in-memory rows, checked on the
// document: texts, places and page breaks.

#include <optional>

#include <QRandomGenerator>
#include <QTest>

#include "documenttexts.h"
#include "reportengine/engine.h"
#include "reportengine/error.h"
#include "reportengine/layoutloader.h"
#include "reportengine/listpipeline.h"
#include "reportengine/textmeasure.h"

using namespace reportengine;

using GroupSizes = QList<QPair<QString, int>>;

namespace {

// Every layout path is built by appending a file name to this fixtures directory.
const QString fixtures = QStringLiteral(REPORTENGINE_FIXTURES);

std::unique_ptr<Report> layout(const QString& name)
{
    return loadLayout(fixtures + u'/' + name);
}

// A fixed print time, so the printed timestamp is the same in every run and pages compare equal.
const QDateTime printTime(QDate(2026, 12, 15), QTime(10, 30));

// With no threshold, the engine keeps its own default. A threshold of 0 sends every page after the
// first to the temporary file.
Document produce(Report& report, std::optional<size_t> spoolThreshold = {})
{
    Engine engine(report);
    engine.setPrintDateTime(printTime);
    if (spoolThreshold)
        engine.setSpoolThreshold(*spoolThreshold);
    engine.run();
    return engine.takeDocument();
}

// Rows of the grouped layouts: group, item, value, days.
ListPipeline groupedRows(const QList<QPair<QString, int>>& groups)
{
    // Items restart at r1 in each group. VALUE is always 1.0 and DAYS is the row number, so a
    // group's value total equals its row count.
    ListPipeline rows({QStringLiteral("GRP"), QStringLiteral("ITEM"), QStringLiteral("VALUE"), QStringLiteral("DAYS")});
    for (const auto& [group, count] : groups) {
        for (int i = 1; i <= count; ++i)
            rows.appendRow({group, QStringLiteral("r%1").arg(i), 1.0, i});
    }
    return rows;
}

QStringList firstTexts(const Document& document, int page, qsizetype count)
{
    // mid returns fewer texts when the page is shorter, so a comparison then fails on size instead
    // of reading past the end.
    return document.pageTexts(page).mid(0, count);
}

// The pages of a layout over grouped rows whose label list holds
// `labelsPerRow` lines E1, E2, ... under every row.
Document produceWithLabels(const QString& name, const QList<QPair<QString, int>>& groups, int labelsPerRow)
{
    auto report = layout(name);
    ListPipeline rows = groupedRows(groups);
    ListPipeline labels({QStringLiteral("NUMERO_CAIXA")});
    for (int i = 1; i <= labelsPerRow; ++i)
        labels.appendRow({QStringLiteral("E%1").arg(i)});
    // Both pipelines are bound by address to locals that outlive produce, which runs the whole
    // report before returning.
    report->bindPipeline(QStringLiteral("rows"), &rows);
    report->bindPipeline(QStringLiteral("labels"), &labels);
    return produce(*report);
}

} // namespace

class TestEngine : public QObject {
    Q_OBJECT
private slots:
    void groupFootersAndTotals();
    void headerOnContinuedPage_data();
    void headerOnContinuedPage();
    void pageNumbers_data();
    void pageNumbers();
    void groupOnPrintedText();
    void suppressedRepeatedValues();
    void stretchingMemoPushesSubReport();
    void handlersChangeComponents();
    void handlerErrorsNameTheComponent();
    void pictureAndCheckBoxFromHandler();
    void keepTogetherMovesTheGroup();
    void headingsKeepWithTheirFirstLine_data();
    void headingsKeepWithTheirFirstLine();
    void listHeadingsAndFootersKeepWithTheirLines_data();
    void listHeadingsAndFootersKeepWithTheirLines();
    void textsFitTheirBoxes();
    void asciiTextsFitAsShaped();
    void producesPageByPage();
    void cancelStopsProduction();
    void missingFieldIsAnError();
    void reportWithoutPipelinePrintsOnce();
};

void TestEngine::groupFootersAndTotals()
{
    auto report = layout(QStringLiteral("grouped.xml"));
    // VALUE totals 10.5 + 0 + 1 + 2 + 3.25 = 16.75, printed "16,750". Five rows give the count "5"
    // in the summary.
    ListPipeline rows({QStringLiteral("GRP"), QStringLiteral("ITEM"), QStringLiteral("VALUE"), QStringLiteral("DAYS")},
                      {{"A", "a1", 10.5, 3}, {"B", "b1", 0.0, 0}, {"C", "c1", 1.0, 1}, {"C", "c2", 2.0, 2},
                       {"C", "c3", 3.25, 0}});
    report->bindPipeline(QStringLiteral("rows"), &rows);
    const Document document = produce(*report);

    QCOMPARE(document.pageCount(), 1);
    // A zero value is blank in the detail ("b1" has no value) but the days
    // column and the group footer of B print their zeros; single-row groups
    // still print their footers; the summary adds every row.
    const QStringList expected{
        "Relatório",
        "Grupo", "A", "a1", "10,500", "3", "10,500", "1",
        "Grupo", "B", "b1", "0", "0,000", "1",
        "Grupo", "C", "c1", "1,000", "1", "c2", "2,000", "2", "c3", "3,250", "0", "6,250", "3",
        "TOTAL", "16,750", "5",
        "15/12/2026 10:30", "Página 1 de 1"};
    QCOMPARE(document.pageTexts(0), expected);
    // Twelve 5 mm bands fill the body from 20 to 80 mm; the footer prints at 80 mm.
    QCOMPARE(findText(document, 0, "TOTAL").y, 75.0);
    QCOMPARE(findText(document, 0, "Página 1 de 1").y, 85.0);
    // Detail texts start at the 10 mm left edge.
    QCOMPARE(findText(document, 0, "c2").x, 10.0);
}

void TestEngine::headerOnContinuedPage_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QStringList>("secondPageStart");
    // Page 1 holds the group header and eleven rows.
    QTest::newRow("a continued group repeats its header")
        << "grouped.xml" << 15 << QStringList{"Relatório", "Grupo", "G", "r12", "1,000", "12"};
    // The footer would open page 2: the last row goes with it.
    QTest::newRow("a footer and its last row repeat their group header")
        << "grouped.xml" << 11 << QStringList{"Relatório", "Grupo", "G", "r11", "1,000", "11", "11,000", "11"};
    QTest::newRow("a footer's last row repeats the header of a group that skips it above a footer")
        << "numbering.xml" << 11 << QStringList{"Nomenclaturas", "Nomenclatura:", "G", "r11", "11", "2"};
}

void TestEngine::headerOnContinuedPage()
{
    QFETCH(QString, fixture);
    QFETCH(int, rowCount);
    QFETCH(QStringList, secondPageStart);
    auto report = layout(fixture);
    ListPipeline rows = groupedRows({{QStringLiteral("G"), rowCount}});
    report->bindPipeline(QStringLiteral("rows"), &rows);
    const Document document = produce(*report);
    QCOMPARE(document.pageCount(), 2);
    QCOMPARE(firstTexts(document, 1, secondPageStart.size()), secondPageStart);
    // Entry 1 is the repeated group header's first text. It opens the body at 20 mm, right under
    // the page header.
    QCOMPARE(placedTexts(document, 1).at(1).y, 20.0);
}

void TestEngine::pageNumbers_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("firstGroupRows");
    QTest::addColumn<int>("secondGroupRows");
    QTest::addColumn<QStringList>("descriptions");
    QTest::addColumn<bool>("spooled");
    const QStringList ofThree{"Página 1 de 3", "Página 2 de 3", "Página 3 de 3"};
    const QStringList restarting{"Page 1 of 2", "Page 2 of 2", "Page 1 of 1"};
    QTest::newRow("page X of Y on every page") << "grouped.xml" << 20 << 8 << ofThree << false;
    // N1's 15 rows take two pages and N2's 3 rows one page, and the numbering restarts for N2.
    QTest::newRow("numbering restarts with each group") << "numbering.xml" << 15 << 3 << restarting << false;
    QTest::newRow("page X of Y on pages read back from the temporary file")
        << "grouped.xml" << 20 << 8 << ofThree << true;
    QTest::newRow("restarted numbering on pages read back from the temporary file")
        << "numbering.xml" << 15 << 3 << restarting << true;
}

void TestEngine::pageNumbers()
{
    QFETCH(QString, fixture);
    QFETCH(int, firstGroupRows);
    QFETCH(int, secondGroupRows);
    QFETCH(QStringList, descriptions);
    QFETCH(bool, spooled);
    auto report = layout(fixture);
    ListPipeline rows = groupedRows({{QStringLiteral("N1"), firstGroupRows}, {QStringLiteral("N2"), secondGroupRows}});
    report->bindPipeline(QStringLiteral("rows"), &rows);
    // Spooled, the first page stays in memory and the others go to the file.
    const Document document = produce(*report, spooled ? std::optional<size_t>(0) : std::nullopt);
    QCOMPARE(document.pageCount(), descriptions.size());
    // Spooled, every page but the first is in the temporary file.
    QCOMPARE(document.spooledPageCount(), spooled ? descriptions.size() - 1 : 0);
    // A second, unspooled production from the same report is the reference each spooled page must
    // match.
    const Document held = produce(*report);
    // Read out of order, so that a page is read back after another.
    for (int page = document.pageCount() - 1; page >= 0; --page) {
        QCOMPARE(document.pageTexts(page).last(), descriptions.at(page));
        QCOMPARE(document.pageTexts(page), held.pageTexts(page));
    }
}

void TestEngine::groupOnPrintedText()
{
    // textbreak.xml groups on the printed text of the date, not on the stored value.
    auto report = layout(QStringLiteral("textbreak.xml"));
    ListPipeline rows({QStringLiteral("WHEN"), QStringLiteral("ITEM")},
                      {{QDateTime(QDate(2024, 3, 1), QTime(8, 0)), "a"},
                       {QDateTime(QDate(2024, 3, 1), QTime(17, 30)), "b"},
                       {QDateTime(QDate(2024, 3, 2), QTime(9, 0)), "c"}});
    report->bindPipeline(QStringLiteral("rows"), &rows);
    const Document document = produce(*report);
    // The first two rows differ in value but print the same day: one group.
    QCOMPARE(document.pageTexts(0), (QStringList{"01/03/2024", "a", "b", "2", "02/03/2024", "c", "1"}));
}

void TestEngine::suppressedRepeatedValues()
{
    auto report = layout(QStringLiteral("suppress.xml"));
    ListPipeline rows({QStringLiteral("LINHA"), QStringLiteral("PRODUTO"), QStringLiteral("DESCRICAO"), QStringLiteral("PESO")});
    const auto add = [&rows](const char* linha, const char* produto, const char* descricao, int times) {
        for (int i = 0; i < times; ++i)
            rows.appendRow({linha, produto, descricao, 1.0});
    };
    add("L1", "P1", "D1", 3);
    add("L1", "P2", "D2", 1);
    add("L2", "P2", "D2", 2);
    // There are 3 + 1 + 2 + 8 = 14 rows in all. P3's 8 rows are split four on each page.
    add("L2", "P3", "D3", 8);
    report->bindPipeline(QStringLiteral("rows"), &rows);
    const Document document = produce(*report);
    QCOMPARE(document.pageCount(), 2);
    // P2 prints again after the line changes (its reprint group); the
    // description, which has no reprint group, does not.
    QCOMPARE(document.pageTexts(0),
             (QStringList{"Produtos", "L1", "P1", "D1", "1,000", "1,000", "1,000", "P2", "D2", "1,000",
                          "L2", "P2", "1,000", "1,000", "P3", "D3", "1,000", "1,000", "1,000", "1,000"}));
    // The product prints again on the first row of the new page; the
    // description does not reprint at a new page.
    QCOMPARE(document.pageTexts(1), (QStringList{"Produtos", "L2", "P3", "1,000", "1,000", "1,000", "1,000"}));
    QCOMPARE(findText(document, 1, "P3").y, 25.0);
}

void TestEngine::stretchingMemoPushesSubReport()
{
    auto report = layout(QStringLiteral("stretch.xml"));
    const QString notes = QStringLiteral("Observação longa que ocupa várias linhas na coluna estreita do relatório");
    ListPipeline products({QStringLiteral("NOTES")}, {{notes}});
    ListPipeline labels({QStringLiteral("NUMERO_CAIXA")}, {{"E1"}, {"E2"}, {"E3"}, {"E4"}, {"E5"}});
    report->bindPipeline(QStringLiteral("products"), &products);
    report->bindPipeline(QStringLiteral("labels"), &labels);
    const Document document = produce(*report);

    TextMeasure measure;
    // The notes are wrapped at a 40 mm width, and lines counts the wrapped lines.
    const int lines = static_cast<int>(measure.lines(FontStyle(), notes, 40, true).size());
    QVERIFY2(lines >= 3, "the notes must wrap for this check to mean anything");
    // The band grows by the height the wrapped lines need beyond the memo's 5 mm. For example, 3
    // lines of 4 mm would give 12 - 5 = 7 mm.
    const double growth = lines * measure.lineHeight(FontStyle()) - 5;
    // The tolerance is 0.011 mm, so rounding of the placed values does not fail the checks.
    const auto near = [](double actual, double expected) { return std::abs(actual - expected) < 0.011; };

    QVERIFY(near(findText(document, 0, "abaixo").y, 10 + 6 + growth));
    const double listTop = 10 + 12 + growth;
    QVERIFY(near(findText(document, 0, "Etiquetas").y, listTop));
    // Labels start 6.35 mm in from the 10 mm margin. Four of them share a line, 49.3245 mm apart.
    const double columnLeft = 10 + 6.35;
    for (int i = 0; i < 4; ++i) {
        const PlacedText entry = findText(document, 0, QStringLiteral("E%1").arg(i + 1));
        QVERIFY(near(entry.y, listTop + 5));
        QVERIFY(near(entry.x, columnLeft + i * 49.3245));
    }
    // The fifth label opens the second line, in the first column.
    const PlacedText fifth = findText(document, 0, "E5");
    QVERIFY(near(fifth.y, listTop + 10));
    QVERIFY(near(fifth.x, columnLeft));
    // The closing label keeps its 2 mm below the list, wherever the list ends.
    QVERIFY(near(findText(document, 0, "depois").y, listTop + 15 + 2));
}

void TestEngine::handlersChangeComponents()
{
    auto report = layout(QStringLiteral("grouped.xml"));
    ListPipeline rows({QStringLiteral("GRP"), QStringLiteral("ITEM"), QStringLiteral("VALUE"), QStringLiteral("DAYS")},
                      {{"A", "a1", 1.0, 1}, {"B", "b1", 2.0, 2}, {"B", "b2", 3.0, 3}});
    report->bindPipeline(QStringLiteral("rows"), &rows);
    // The caption is rewritten for each group from the row the header sees, giving "Grupo de A"
    // and then "Grupo de B".
    report->onBeforePrint(QStringLiteral("grpHeader"), [](BandEvent& e) {
        e.report().component(QStringLiteral("grpCaption")).setText(QStringLiteral("Grupo de ") + e.value("GRP").toString());
    });
    report->onBeforePrint(QStringLiteral("detail"), [](BandEvent& e) {
        // Only b1 hides its days, so the expected texts show b1 and "2,000" with no "2" after
        // them.
        e.report().component(QStringLiteral("days")).setVisible(e.value("ITEM") != QStringLiteral("b1"));
    });
    // A group footer sees its group's last row, not the row that broke it.
    report->onBeforePrint(QStringLiteral("grpFooter"), [](BandEvent& e) { e.band().setVisible(e.value("GRP") != "A"); });
    const Document document = produce(*report);
    QCOMPARE(firstTexts(document, 0, 16),
             (QStringList{"Relatório", "Grupo de A", "A", "a1", "1,000", "1", "Grupo de B", "B", "b1", "2,000",
                          "b2", "3,000", "3", "5,000", "2", "TOTAL"}));
}

void TestEngine::handlerErrorsNameTheComponent()
{
    auto report = layout(QStringLiteral("grouped.xml"));
    const QString file = fixtures + QStringLiteral("/grouped.xml");
    try {
        // Looking up an absent component throws an Error that names the layout and its file path.
        report->component(QStringLiteral("ppLabelAusente"));
        QFAIL("an absent component was found");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("layout grouped (%1) has no component named \"ppLabelAusente\"").arg(file));
    }
    try {
        // Registering a handler on an absent band is refused when it is registered, not later
        // while printing.
        report->onBeforePrint(QStringLiteral("ppHeaderBand99"), [](BandEvent&) {});
        QFAIL("a handler was registered on an absent band");
    } catch (const Error& e) {
        QCOMPARE(e.message(), QStringLiteral("layout grouped (%1) has no band named \"ppHeaderBand99\"").arg(file));
    }
}

void TestEngine::pictureAndCheckBoxFromHandler()
{
    auto report = layout(QStringLiteral("grouped.xml"));
    // 30 rows of one group give three pages, so the header handler runs three times.
    ListPipeline rows = groupedRows({{QStringLiteral("G"), 30}});
    report->bindPipeline(QStringLiteral("rows"), &rows);
    int headers = 0;
    report->onBeforePrint(QStringLiteral("pageHeader"), [&headers](BandEvent& e) {
        // A logo loaded afresh for every page, as the header handler does.
        QImage logo(8, 4, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        e.report().component(QStringLiteral("logo")).setPicture(logo);
        // The checkbox is checked on odd-numbered calls (1 and 3), which are pages 0 and 2.
        e.report().component(QStringLiteral("available")).setChecked(++headers % 2 == 1);
    });
    const Document document = produce(*report);
    QCOMPARE(document.pageCount(), 3);
    // A new but identical QImage is set on each page, and the document still stores only one
    // image.
    QCOMPARE(document.imageCount(), 1);
    for (int page = 0; page < document.pageCount(); ++page) {
        int images = 0;
        bool checked = false;
        for (const DrawItem& item : document.page(page).items()) {
            if (item.kind == DrawKind::Image) {
                ++images;
                // The logo sits at 70 mm, 10 mm, and is 20 × 9 mm, the same box the PDF test
                // scales to 945 × 425 pixels.
                QCOMPARE(Document::rect(item), QRectF(70, 10, 20, 9));
            }
            if (item.kind == DrawKind::CheckBox)
                checked = item.flags & DrawItem::Checked;
        }
        QCOMPARE(images, 1);
        QCOMPARE(checked, page % 2 == 0);
    }
}

void TestEngine::keepTogetherMovesTheGroup()
{
    auto report = layout(QStringLiteral("keeptogether.xml"));
    // A takes 8 of the 12 bands of page 1; B needs 7 and moves whole to page 2.
    ListPipeline rows = groupedRows({{QStringLiteral("A"), 6}, {QStringLiteral("B"), 5}});
    report->bindPipeline(QStringLiteral("rows"), &rows);
    const Document document = produce(*report);
    QCOMPARE(document.pageCount(), 2);
    QCOMPARE(document.pageTexts(0).last(), QStringLiteral("6"));
    QCOMPARE(firstTexts(document, 1, 3), (QStringList{"Grupos", "B", "r1"}));
    // B's group header opens page 2 at the top of the body, 20 mm.
    QCOMPARE(findText(document, 1, "B").y, 20.0);
}

void TestEngine::headingsKeepWithTheirFirstLine_data()
{
    QTest::addColumn<GroupSizes>("groups");
    QTest::addColumn<int>("labelsPerRow");
    QTest::addColumn<QString>("firstPageEnd");
    QTest::addColumn<QStringList>("secondPageStart");
    // A's header, 11 rows and footer end at 85 mm: B's header would fit, its first row would not.
    QTest::newRow("a group header goes to the page of its first row")
        << GroupSizes{{"A", 11}, {"B", 3}} << 0 << "11"
        << QStringList{"Cabeçalho", "Grupo", "B", "r1"};
    // Rows of 20 mm: the fourth row's line fits at 85 mm, its list's title would not.
    QTest::newRow("a row goes to the page of its label list's first line")
        << GroupSizes{{"G", 4}} << 2 << "E2"
        << QStringList{"Cabeçalho", "Grupo", "G", "r4", "Etiquetas", "E1", "E2"};
}

void TestEngine::headingsKeepWithTheirFirstLine()
{
    QFETCH(GroupSizes, groups);
    QFETCH(int, labelsPerRow);
    QFETCH(QString, firstPageEnd);
    QFETCH(QStringList, secondPageStart);
    // labelsPerRow of 0 means the label list prints no lines under any row.
    const Document document = produceWithLabels(QStringLiteral("keepwithnext.xml"), groups, labelsPerRow);
    QCOMPARE(document.pageCount(), 2);
    QCOMPARE(document.pageTexts(0).last(), firstPageEnd);
    QCOMPARE(firstTexts(document, 1, secondPageStart.size()), secondPageStart);
}

void TestEngine::listHeadingsAndFootersKeepWithTheirLines_data()
{
    QTest::addColumn<GroupSizes>("groups");
    QTest::addColumn<int>("labelsPerRow");
    QTest::addColumn<QString>("firstPageEnd");
    QTest::addColumn<QStringList>("secondPage");
    // Rows of 20 mm: the fourth row fits at 85 mm, its heading and first line would not.
    QTest::newRow("a row whose list moves to a new page brings no heading of its own")
        << GroupSizes{{"G", 4}} << 2 << "E2"
        << QStringList{"Cabeçalho", "Grupo", "G", "r4", "N.", "E1", "E2", "4", "TOTAL", "4"};
    // Sixteen lines cannot fit under the group on page 1. The list continues on page 2 under a
    // repeated "N." heading, starting at E12.
    QTest::newRow("a list continued on a new page prints its heading again")
        << GroupSizes{{"G", 1}} << 16 << "E11"
        << QStringList{"Cabeçalho", "Grupo", "G", "N.", "E12", "E13", "E14", "E15", "E16", "1", "TOTAL", "1"};
    // The header and thirteen rows fill page 1.
    QTest::newRow("a footer that would open a page takes its group's last row along")
        << GroupSizes{{"G", 13}} << 0 << "r12" << QStringList{"Cabeçalho", "Grupo", "G", "r13", "13", "TOTAL", "13"};
    // The list's eleventh line ends page 1 at 90 mm.
    QTest::newRow("a footer takes the last line of a list along, under the list's heading")
        << GroupSizes{{"G", 1}} << 11 << "E10"
        << QStringList{"Cabeçalho", "Grupo", "G", "N.", "E11", "1", "TOTAL", "1"};
    // B's footer ends page 1 at 90 mm.
    QTest::newRow("the grand total takes the last footer and row along")
        << GroupSizes{{"A", 1}, {"B", 9}} << 0 << "r8"
        << QStringList{"Cabeçalho", "Grupo", "B", "r9", "9", "TOTAL", "10"};
}

void TestEngine::listHeadingsAndFootersKeepWithTheirLines()
{
    QFETCH(GroupSizes, groups);
    QFETCH(int, labelsPerRow);
    QFETCH(QString, firstPageEnd);
    QFETCH(QStringList, secondPage);
    const Document document = produceWithLabels(QStringLiteral("lists.xml"), groups, labelsPerRow);
    QCOMPARE(document.pageCount(), 2);
    QCOMPARE(document.pageTexts(0).last(), firstPageEnd);
    QCOMPARE(document.pageTexts(1), secondPage);
}

void TestEngine::textsFitTheirBoxes()
{
    auto report = layout(QStringLiteral("fitting.xml"));
    ListPipeline rows({QStringLiteral("TEXT"), QStringLiteral("NUMBER")},
                      {{"Descrição muito longa do produto congelado", 1234567890.123}, {"Curta", 1.0}});
    report->bindPipeline(QStringLiteral("rows"), &rows);
    const Document document = produce(*report);
    const Page& page = document.page(0);
    TextMeasure measure;
    QStringList texts;
    for (const DrawItem& item : page.items()) {
        const QString text = document.text(page, item);
        const FontStyle& font = document.font(item.font);
        // Each text must fit the width of its box, within 0.01 mm.
        QVERIFY2(measure.width(font, text) <= Document::rect(item).width() + 0.01, qPrintable(text));
        texts << text;
        // Only the long number shrinks, to a size from 5 up to but not including 8. Every other
        // text keeps the 8 point font.
        if (text == "1.234.567.890,123")
            QVERIFY(font.size < 8 && font.size >= 5);
        else
            QCOMPARE(font.size, 8.0);
    }
    // A caption and a text are cut at their box; a number that shrinks to
    // fit prints whole in a smaller font, one that does not is cut; what
    // fits prints as it is.
    QCOMPARE(texts.size(), 8);
    // Two rows of four texts each. In each row the fourth text is a number that is cut rather than
    // shrunk.
    const QStringList expectedStarts{"Contrato de", "Descrição", "1.234.567.890,123", "1.234.567",
                                     "Contrato de", "Curta", "1,000", "1.234.567"};
    for (int i = 0; i < texts.size(); ++i)
        QVERIFY2(texts[i].startsWith(expectedStarts[i]), qPrintable(texts[i]));
    // U+2026 is the ellipsis that marks a text cut at its box.
    for (int i : {0, 1, 3, 4, 7})
        QVERIFY2(texts[i].endsWith(QChar(0x2026)), qPrintable(texts[i]));
    for (int i : {2, 5, 6})
        QVERIFY2(!texts[i].contains(QChar(0x2026)), qPrintable(texts[i]));
}

void TestEngine::asciiTextsFitAsShaped()
{
    // An ASCII text is measured by adding up its characters; in every face
    // it must fit exactly the width the shaped text takes, no narrower.
    QStringList texts{"fi", "fl", "ffi", "Office", "AVATAR", "To.", "Wa", "1.234.567,890", "-0,001",
                      "22/11/2026", "(01) - Todas", "LOMBO SUINO CONGELADO CX 20KG"};
    // The fixed seed gives the same 200 strings in every run.
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        QString text;
        for (int n = 1 + random.bounded(24); n > 0; --n)
            text += QChar(0x20 + random.bounded(0x7f - 0x20));
        texts << text;
    }
    TextMeasure measure;
    for (const bool bold : {false, true}) {
        for (const bool italic : {false, true}) {
            for (const double size : {6.0, 8.0, 11.0}) {
                FontStyle font;
                font.size = size;
                font.bold = bold;
                font.italic = italic;
                for (const QString& text : std::as_const(texts)) {
                    const double width = measure.width(font, text);
                    QVERIFY2(measure.fits(font, text, width), qPrintable(text));
                    // Taking 0.001 mm off the measured width must make the text overflow, so the
                    // measured width is not wider than the shaped text.
                    QVERIFY2(!measure.fits(font, text, width - 0.001), qPrintable(text));
                }
            }
        }
    }
}

void TestEngine::producesPageByPage()
{
    auto report = layout(QStringLiteral("grouped.xml"));
    ListPipeline rows = groupedRows({{QStringLiteral("G"), 30}});
    report->bindPipeline(QStringLiteral("rows"), &rows);
    Engine engine(*report);
    QList<int> finished;
    engine.setPageFinished([&finished](int page) { finished.append(page); });
    // step lays out one page and returns true while there is more to do.
    QVERIFY(engine.step());
    QCOMPARE(engine.document().pageCount(), 1);
    QVERIFY(!engine.document().isComplete());
    QVERIFY(engine.rowsDone() < 30);
    // The total is not yet known after one page, so the page number reads "Página 1 de ?" until
    // the run ends.
    QCOMPARE(engine.document().pageTexts(0).last(), QStringLiteral("Página 1 de ?"));
    while (engine.step()) {
    }
    QVERIFY(engine.isFinished());
    QVERIFY(engine.document().isComplete());
    // pageFinished gets page indices from 0, once per page, in order.
    QCOMPARE(finished, (QList<int>{0, 1, 2}));
    QCOMPARE(engine.document().pageTexts(0).last(), QStringLiteral("Página 1 de 3"));
}

void TestEngine::cancelStopsProduction()
{
    auto report = layout(QStringLiteral("grouped.xml"));
    // 300 rows ensure that the report is far from finished after one page.
    ListPipeline rows = groupedRows({{QStringLiteral("G"), 300}});
    report->bindPipeline(QStringLiteral("rows"), &rows);
    Engine engine(*report);
    QVERIFY(engine.step());
    engine.cancel();
    // After cancel, the next step does no work and reports false. The document keeps its single,
    // incomplete page.
    QVERIFY(!engine.step());
    QVERIFY(engine.isCancelled());
    QCOMPARE(engine.document().pageCount(), 1);
    QVERIFY(!engine.document().isComplete());
}

void TestEngine::missingFieldIsAnError()
{
    auto report = layout(QStringLiteral("grouped.xml"));
    ListPipeline rows({QStringLiteral("GRP"), QStringLiteral("ITEM"), QStringLiteral("VALUE")}, {{"A", "a1", 1.0}});
    report->bindPipeline(QStringLiteral("rows"), &rows);
    Engine engine(*report);
    try {
        // The missing DAYS field is reported when the engine runs. The message names the layout
        // file, the pipeline and the field.
        engine.run();
        QFAIL("a layout field missing from the pipeline was accepted");
    } catch (const Error& e) {
        QCOMPARE(e.message(),
                 QStringLiteral("layout %1/grouped.xml: pipeline \"rows\" has no field \"DAYS\"").arg(fixtures));
    }
}

void TestEngine::reportWithoutPipelinePrintsOnce()
{
    // With no pipeline bound, the detail band prints once, between the title and the summary.
    auto report = layout(QStringLiteral("nopipeline.xml"));
    const Document document = produce(*report);
    QCOMPARE(document.pageCount(), 1);
    QCOMPARE(document.pageTexts(0), (QStringList{"título", "detalhe", "nota", "resumo"}));
}

QTEST_MAIN(TestEngine)
#include "tst_engine.moc"
