// Layout files read into the model, and one small file per fault that the
// loader must report with the file, line and column.

#include <QTest>

#include "reportengine/error.h"
#include "reportengine/layoutloader.h"

using namespace reportengine;

namespace {

// Fixture directory, set at build time. Every test appends a slash and a relative file name to it.
const QString fixtures = QStringLiteral(REPORTENGINE_FIXTURES);

} // namespace

class TestLayoutLoader : public QObject {
    Q_OBJECT
private slots:
    void pageSetup_data();
    void pageSetup();
    void bandsGroupsAndComponents();
    void subReportWithColumns();
    void faults_data();
    void faults();
};

// Each row gives a file, its expected paper name, the page size as width by height, and the bottom
// margin. In the landscape row the width (297) is larger than the height (210), so pageWidth and
// pageHeight must follow the orientation.
void TestLayoutLoader::pageSetup_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QSizeF>("pageSize");
    QTest::addColumn<double>("marginBottom");
    QTest::newRow("letter paper named Carta") << "carta.xml" << "Carta" << QSizeF(215.9, 279.4) << 6.35;
    QTest::newRow("A4 landscape by default paper") << "landscape.xml" << "A4" << QSizeF(297, 210) << 19.05;
    QTest::newRow("custom paper") << "grouped.xml" << "Custom" << QSizeF(100, 100) << 10.0;
}

void TestLayoutLoader::pageSetup()
{
    QFETCH(QString, file);
    QFETCH(QString, paper);
    QFETCH(QSizeF, pageSize);
    QFETCH(double, marginBottom);
    // loadLayout returns an owning pointer to the report. If it throws, this row fails.
    const auto report = loadLayout(fixtures + u'/' + file);
    const PageSetup& page = report->pageSetup();
    QCOMPARE(page.paperName, paper);
    // Width and height are compared as one QSizeF, so a swapped orientation shows up as a single
    // mismatch.
    QCOMPARE(QSizeF(page.pageWidth(), page.pageHeight()), pageSize);
    QCOMPARE(page.marginBottom, marginBottom);
}

void TestLayoutLoader::bandsGroupsAndComponents()
{
    const auto report = loadLayout(fixtures + QStringLiteral("/numbering.xml"));
    QCOMPARE(report->name(), QStringLiteral("numbering"));
    QCOMPARE(report->pipelineName(), QStringLiteral("rows"));
    // Compared against size_t(1) because QCOMPARE needs both sides to have the same type.
    QCOMPARE(report->groups().size(), size_t(1));
    const Group& group = report->group(QStringLiteral("grpNomenclatura"));
    QCOMPARE(group.breakField(), QStringLiteral("GRP"));
    QVERIFY(group.resetPageNumber());
    QVERIFY(!group.reprintHeaderAboveFooter());
    QVERIFY(group.reprintHeader());
    QVERIFY(!group.keepTogether());
    // The addresses are compared: the band looked up by name must be the very object the group
    // holds as its footer.
    QCOMPARE(&report->bandNamed(QStringLiteral("nomenclaturaFooter")), &group.footer());
    // band() returns a pointer that is dereferenced here without a check, so this fixture must
    // contain a Footer band.
    QCOMPARE(report->band(BandType::Footer)->height(), 10.0);

    const Component& description = report->component(QStringLiteral("pageDescription"));
    QCOMPARE(description.kind(), ComponentKind::SystemVariable);
    QCOMPARE(description.systemVariable(), SystemVariableKind::PageDescription);
    QCOMPARE(description.text(), QStringLiteral("Page %1 of %2"));
    QCOMPARE(description.alignment(), Alignment::Right);
    // The QRectF is x, y, width, height: left 40, top 5, width 40, height 5.
    QCOMPARE(description.geometry(), QRectF(40, 5, 40, 5));

    const auto grouped = loadLayout(fixtures + QStringLiteral("/grouped.xml"));
    const Component& value = grouped->component(QStringLiteral("value"));
    QCOMPARE(value.field(), QStringLiteral("VALUE"));
    QCOMPARE(value.displayFormat().pattern(), QStringLiteral("#,0.000;-#,0.000"));
    QVERIFY(value.blankWhenZero());
    const Component& sum = grouped->component(QStringLiteral("grpSum"));
    QCOMPARE(sum.kind(), ComponentKind::DBCalc);
    QCOMPARE(sum.resetGroup(), QStringLiteral("grp"));
    QCOMPARE(grouped->component(QStringLiteral("grpCount")).calcFunction(), CalcFunction::Count);
    const Component& title = grouped->component(QStringLiteral("title"));
    // The braced FontStyle sits in extra parentheses so the macro does not split it at its commas.
    // Of the three flags after name and size, only the first is true.
    QCOMPARE(title.font(), (FontStyle{QStringLiteral("Arial"), 10, true, false, false}));
}

void TestLayoutLoader::subReportWithColumns()
{
    const auto report = loadLayout(fixtures + QStringLiteral("/stretch.xml"));
    // subReport() returns a raw pointer, so it is checked with QVERIFY before being dereferenced.
    Report* labels = report->component(QStringLiteral("labels")).subReport();
    QVERIFY(labels);
    // report.get() yields the raw outer pointer, so both sides compare as pointers.
    QCOMPARE(labels->parent(), report.get());
    QCOMPARE(labels->pipelineName(), QStringLiteral("labels"));
    QCOMPARE(labels->columnCount(), 4);
    QCOMPARE(labels->columnLeft(), 6.35);
    QCOMPARE(labels->columnWidth(), 49.3245);
    // Names inside the sub-report are reached from the outer report.
    QCOMPARE(report->component(QStringLiteral("labelNumber")).field(), QStringLiteral("NUMERO_CAIXA"));
    QCOMPARE(report->bandNamed(QStringLiteral("labelsDetail")).type(), BandType::Detail);
    QVERIFY(report->component(QStringLiteral("notes")).stretches());
}

// Line and column point at the end of the offending start tag (where the
// reader stands when it has read the element's attributes).
void TestLayoutLoader::faults_data()
{
    // The message contains %1, which faults() replaces with the full path it built.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    // A file that cannot be opened is reported with the path and system text only, without line or
    // column.
    QTest::newRow("missing file") << "errors/absent.xml" << "cannot open layout file %1: No such file or directory";
    QTest::newRow("malformed XML") << "errors/malformed.xml"
                                   << "%1:4:9: Opening and ending tag mismatch.";
    QTest::newRow("wrong root element") << "errors/wrong-root.xml" << "%1:1:17: the root element must be <report>, found <layout>";
    QTest::newRow("unknown component") << "errors/unknown-component.xml" << "%1:3:62: unknown component <barcode>";
    QTest::newRow("unknown attribute") << "errors/unknown-attribute.xml"
                                       << "%1:3:73: unknown attribute \"colour\" on <label>";
    QTest::newRow("data text without field") << "errors/missing-field.xml" << "%1:3:61: <dbText> needs the attribute \"field\"";
    QTest::newRow("number with a comma") << "errors/bad-number.xml" << "%1:3:62: attribute \"left\" is not a number: \"1,5\"";
    QTest::newRow("name used twice") << "errors/duplicate-name.xml" << "%1:4:60: component name \"a\" is used twice";
    QTest::newRow("reset group that does not exist") << "errors/unknown-group.xml"
                                                     << "%1:3:98: no group named \"grpLinha\"";
    QTest::newRow("alignment outside the choices")
        << "errors/bad-choice.xml" << "%1:3:75: attribute \"align\" is \"middle\", expected one of: left, center, right";
    QTest::newRow("group without a break") << "errors/group-without-break.xml"
                                           << "%1:2:18: group \"g\" needs exactly one of \"field\" and \"component\"";
    QTest::newRow("sub-report without its report") << "errors/subreport-without-report.xml"
                                                   << "%1:3:64: sub-report \"s\" needs a <report> element";
    QTest::newRow("page header inside a sub-report") << "errors/subreport-page-header.xml"
                                                     << "%1:5:49: a sub-report prints inside its band and has no page header";
}

// loadLayout must throw Error. If it returns, QFAIL ends the row. Any other exception type escapes
// the slot.
void TestLayoutLoader::faults()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    // The path is built the same way as in pageSetup, so message.arg(path) matches the loader's
    // text character for character.
    const QString path = fixtures + u'/' + file;
    try {
        loadLayout(path);
        QFAIL("the faulty layout was loaded");
    } catch (const Error& e) {
        QCOMPARE(e.message(), message.arg(path));
    }
}

// Generates main with a core application and no GUI. The moc include below is needed because the
// Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestLayoutLoader)
#include "tst_layoutloader.moc"
