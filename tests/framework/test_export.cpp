// The print window's exports read back from the files they write: the
// spreadsheet of exportar_excel2 and of exportar_excel (through openpyxl, by
// readxlsx.py), the PDF of exportar_pdf, the questions and messages around
// them, abrir_planilha's fallbacks, and the export dialog driven as a user
// drives it.

#include <QtTest>

#include <QComboBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

#include "db/query.h"
#include "framework/createform.h"
#include "framework/spreadsheetopeners.h"
#include "framework/textcellkind.h"
#include "framework/tf_print_form5.h"
#include "framework/tf_relatorioexportar.h"
#include "framework/workbookreader.h"
#include "reportengine/layoutloader.h"
#include "reportengine/listpipeline.h"
#include "reportengine/report.h"
#include "support/memorydatabase.h"
#include "ui/application.h"
#include "ui/scripteddialogs.h"
#include "ui/speedbutton.h"

using framework::TF_Print_Form5;
using ui::Button;
using workbooktest::readWorkbook;
using workbooktest::rows;
using workbooktest::sheetNames;

namespace {

// The form shows these exact strings, and each test compares the texts that ScriptedDialogs
// recorded against them, so any change to the wording shown must be made here too. concluido
// follows exportar_excel2 and asks whether to open the spreadsheet.
const QString concluido = QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?");
// exportar_excel2 shows erroGerar for every failure the tests cause: a missing folder, a refusing
// file system or folder, a closed query and a full disk.
const QString erroGerar =
    QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
// Only exportar_excel and exportar_pdf ask this, as a warning, when the target already exists;
// exportar_excel2 replaces a file without it.
const QString sobrescrever = QStringLiteral("O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?");
// Shown after exportar_excel or exportar_pdf has written its file.
const QString exportado = QStringLiteral("Relatório exportado com sucesso");
// abrir_planilha shows this once, after every installed opener has declined or thrown, or when no
// opener is installed.
const QString semPrograma = QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\n"
                                           "Verifique se algum destes softwares estão instalado!");

// Stock rows of every field type: a code with leading zeros, a text that
// reads as a number and one that reads as a date, a number, a date, a date
// with a time, expressions of no declared type, and a row of nulls.
const char* estoqueSql = R"(
CREATE TABLE estoque (ORDEM INTEGER, CODIGO VARCHAR(10), DESCRICAO VARCHAR(40), LOTE VARCHAR(10),
                      VENCE VARCHAR(10), PESO NUMBER, PRODUCAO DATE, SAIDA DATE);
INSERT INTO estoque VALUES (1, '00123', 'Picanha', '7', '01/02/2024', 12.5, 45000, 45000.5);
INSERT INTO estoque VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO estoque VALUES (3, '-007', 'Fraldinha com osso', '0,5', 'x', 3, 45001, NULL);
)";
// Nine columns: seven declared fields, then two expressions with no declared type. :ULTIMA bounds
// ORDEM, so Estoque(0) yields no rows and the default 3 yields all three.
const QString estoqueSelect = QStringLiteral(
    "SELECT CODIGO, DESCRICAO, LOTE, VENCE, PESO, PRODUCAO, SAIDA, PESO * 2 AS DOBRO, ORDEM + 0 AS CAIXAS "
    "FROM estoque WHERE ORDEM <= :ULTIMA ORDER BY ORDEM");

// Turns a spreadsheet day count into the text the workbook reader gives for a date cell. Day 0 is
// 1899-12-30, so isoDate(45000) is "2023-03-15T00:00:00", and isoDate(45000, "12:00:00") stands
// for SAIDA's 45000.5, where the half day is noon.
QString isoDate(int days, const QString& time = QStringLiteral("00:00:00"))
{
    return QDate(1899, 12, 30).addDays(days).toString(Qt::ISODate) + u'T' + time;
}

// Members are built in declaration order, so the database and its table exist before the
// constructor opens the query on them.
struct Estoque {
    testsupport::MemoryDatabase database{estoqueSql};
    db::Query query;

    explicit Estoque(int ultima = 3)
    {
        query.setSql(estoqueSelect);
        query.paramByName(QStringLiteral("ULTIMA")).setAsInteger(ultima);
        query.open();
    }
};

// Reads each cell's "v" as text, which turns a header row into its field names; a null cell has no
// "v" and gives an empty string.
QStringList texts(const QJsonArray& row)
{
    QStringList out;
    for (const QJsonValue& c : row)
        out << c.toObject()[QStringLiteral("v")].toVariant().toString();
    return out;
}

// One cell as "type:value", "" for an empty one.
QString cellAt(const QJsonArray& rows, int row, int column)
{
    // A cell past the end of its row, or one stored as JSON null, counts as empty, so a null field
    // reads "" rather than "s:".
    const QJsonArray r = rows[row].toArray();
    if (column >= r.size() || r[column].isNull())
        return {};
    const QJsonObject c = r[column].toObject();
    // Gives, for example, "n:12.5" for a number, "s:00123" for text and "d:" plus an ISO date for
    // a date.
    return c[QStringLiteral("t")].toString() + u':' + c[QStringLiteral("v")].toVariant().toString();
}

// Gives an empty array when the file can't be opened, so a missing file never equals "antigo" and
// never starts with "%PDF" or "PK".
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing QVERIFY here returns from this helper only; the calling test records the failure and
// carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Texts of the recorded message boxes in the order they were shown; tests compare whole lists, so
// both the count and the order matter.
QStringList messageTexts(const ui::ScriptedDialogs& dialogs)
{
    QStringList out;
    for (const ui::Message& m : dialogs.messages())
        out << m.text;
    return out;
}

// Openers that record the files they were given and answer as told.
struct RecordingOpeners {
    QStringList opened;
    std::vector<framework::SpreadsheetOpener> previous;

    // Each lambda captures this, so the object must stay where it is while its openers are
    // installed. With no answers an empty list is installed, so abrir_planilha finds no program.
    explicit RecordingOpeners(std::vector<std::function<bool()>> answers = {})
    {
        std::vector<framework::SpreadsheetOpener> openers;
        for (auto& answer : answers)
            openers.push_back([this, answer](const QString& path) {
                opened << path;
                return answer();
            });
        // setSpreadsheetOpeners hands back the list it replaces; the destructor puts that list
        // back, so one test's openers never reach the next.
        previous = framework::setSpreadsheetOpeners(std::move(openers));
    }
    ~RecordingOpeners() { framework::setSpreadsheetOpeners(std::move(previous)); }
};

// A list report of two fields over `rows` rows.
struct ListReport {
    std::unique_ptr<reportengine::Report> report{
        reportengine::loadLayout(QStringLiteral(FRAMEWORK_FIXTURES "/preview.xml"))};
    reportengine::ListPipeline rows{{QStringLiteral("ITEM"), QStringLiteral("KG")}};

    // For count 3 the rows are Caixa 1 to 3 at 1.5, 3.0 and 4.5 kg, bound to the layout under the
    // name "rows".
    explicit ListReport(int count = 3)
    {
        for (int i = 1; i <= count; ++i)
            rows.appendRow({QStringLiteral("Caixa %1").arg(i), i * 1.5});
        report->bindPipeline(QStringLiteral("rows"), &rows);
    }
};

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function, so a handler that captured a test's local list is never
    // called once that list is gone.
    void cleanup() { ui::setExceptionHandler({}); }

    void excel2WritesCellsByFieldType()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("estoque.xlsx"));
        Estoque estoque;
        RecordingOpeners openers;
        ui::ScriptedDialogs dialogs;
        // No declines viewing the spreadsheet, which is why no opener is asked.
        dialogs.answer(Button::No);
        auto form = framework::createForm<TF_Print_Form5>();
        form->exportar_excel2(estoque.query, path);

        QCOMPARE(messageTexts(dialogs), QStringList{concluido});
        QCOMPARE(dialogs.messages()[0].title, QStringLiteral(".:: Processo Concluído ::."));
        QCOMPARE(dialogs.messages()[0].buttons, Button::Yes | Button::No);
        QVERIFY(openers.opened.isEmpty());
        // The export reads the query through to its end.
        QVERIFY(estoque.query.eof());

        const QJsonObject workbook = readWorkbook(path);
        // The workbook holds a second sheet, and it is left empty.
        QCOMPARE(sheetNames(workbook), (QStringList{QStringLiteral("Relatório"), QStringLiteral("Sheet2")}));
        QVERIFY(rows(workbook, 1).isEmpty());
        const QJsonArray r = rows(workbook);
        // A header row plus the three stock rows.
        QCOMPARE(r.size(), 4);
        QCOMPARE(texts(r[0].toArray()), (QStringList{"CODIGO", "DESCRICAO", "LOTE", "VENCE", "PESO", "PRODUCAO",
                                                     "SAIDA", "DOBRO", "CAIXAS"}));
        // Text fields stay text, whatever they read as; numbers and dates keep their type.
        const QStringList first{"s:00123", "s:Picanha", "s:7", "s:01/02/2024", "n:12.5", "d:" + isoDate(45000),
                                "d:" + isoDate(45000, "12:00:00"), "n:25", "n:1"};
        for (int c = 0; c < first.size(); ++c)
            QCOMPARE(cellAt(r, 1, c), first[c]);
        // Date cells carry a display format: a date alone gets day, month and year, and a date
        // with a time also gets hours, minutes and seconds.
        QCOMPARE(r[1].toArray()[5].toObject()[QStringLiteral("f")].toString(), QStringLiteral("dd/mm/yyyy"));
        QCOMPARE(r[1].toArray()[6].toObject()[QStringLiteral("f")].toString(), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
        // A null is an empty cell, not 0 nor the zero date.
        for (int c = 0; c < 8; ++c)
            QCOMPARE(cellAt(r, 2, c), QString());
        // Row 2 is all nulls except ORDEM, so CAIXAS, which is ORDEM + 0, still gives 2.
        QCOMPARE(cellAt(r, 2, 8), QStringLiteral("n:2"));
        QCOMPARE(cellAt(r, 3, 0), QStringLiteral("s:-007"));
        // Row 3 has a null SAIDA, which again gives an empty cell.
        QCOMPARE(cellAt(r, 3, 6), QString());
    }

    void excel2OfAnEmptyQueryWritesTheHeaderOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("vazio.xlsx"));
        // With ULTIMA 0 no ORDEM is <= 0, so the query opens with fields and no rows.
        Estoque estoque(0);
        ui::ScriptedDialogs dialogs;
        dialogs.answer(Button::No);
        framework::createForm<TF_Print_Form5>()->exportar_excel2(estoque.query, path);
        const QJsonArray r = rows(readWorkbook(path));
        // Only the header row, and the completion question is still asked.
        QCOMPARE(r.size(), 1);
        QCOMPARE(texts(r[0].toArray()).size(), 9);
        QCOMPARE(messageTexts(dialogs), QStringList{concluido});
    }

    void excel2ReplacesAFileWithoutAskingAndYesOpensIt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("estoque.xlsx"));
        writeFile(path, "antigo");
        Estoque estoque;
        // The first opener declines and the second opens, so the path reaches both: Yes leads into
        // abrir_planilha, which tries each opener in turn.
        RecordingOpeners openers({[] { return false; }, [] { return true; }});
        ui::ScriptedDialogs dialogs;
        dialogs.answer(Button::Yes);
        framework::createForm<TF_Print_Form5>()->exportar_excel2(estoque.query, path);
        // The old file is replaced without the overwrite question; only the completion question
        // appears.
        QCOMPARE(messageTexts(dialogs), QStringList{concluido});
        QCOMPARE(openers.opened, (QStringList{path, path}));
        QCOMPARE(rows(readWorkbook(path)).size(), 4);
    }

    void excel2FailureShowsItsMessageAndLeavesNoFile_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("openQuery");
        QTest::newRow("folder that does not exist") << QStringLiteral("nao-existe/estoque.xlsx") << true;
        // An absolute path is used as given, outside the temporary folder.
        QTest::newRow("read-only file system") << QStringLiteral("/proc/est03-estoque.xlsx") << true;
        if (::geteuid() != 0) // root writes into a read-only folder
            QTest::newRow("read-only folder") << QStringLiteral("somente-leitura/estoque.xlsx") << true;
        // A valid path, but the query is closed before the export.
        QTest::newRow("closed query") << QStringLiteral("estoque.xlsx") << false;
    }
    void excel2FailureShowsItsMessageAndLeavesNoFile()
    {
        QFETCH(QString, path);
        QFETCH(bool, openQuery);
        QTemporaryDir dir;
        // Every row creates the read-only folder, including rows that never write to it.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("somente-leitura")));
        const QString readOnly = dir.filePath(QStringLiteral("somente-leitura"));
        // Owner may read and enter but not write, so creating a file inside fails for anyone but
        // root.
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
        // Absolute paths stay as they are; relative ones are placed in the temporary folder.
        const QString target = path.startsWith(u'/') ? path : dir.filePath(path);
        Estoque estoque;
        if (!openQuery)
            estoque.query.close();
        ui::ScriptedDialogs dialogs;
        framework::createForm<TF_Print_Form5>()->exportar_excel2(estoque.query, target);
        QCOMPARE(messageTexts(dialogs), QStringList{erroGerar});
        QCOMPARE(dialogs.messages()[0].kind, ui::MessageKind::Information);
        // Nothing is left at the target, not even a partial file.
        QVERIFY(!QFileInfo::exists(target));
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A full disk while the workbook is written over an older one: the
    // failure is shown and the older file is left as it was, with nothing
    // half-written beside it.
    void excel2OnAFullDiskKeepsTheOlderFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("estoque.xlsx"));
        writeFile(path, "antigo");
        Estoque estoque;
        ui::ScriptedDialogs dialogs;
        // The current limits are saved so that both can be restored exactly.
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // test process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Files may grow to 512 bytes; the hard maximum is kept, so the saved soft limit can be
        // set back without privilege.
        const rlimit full{512, saved.rlim_max};
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &full), 0);
        framework::createForm<TF_Print_Form5>()->exportar_excel2(estoque.query, path);
        // Limit and handler are restored right after the export, before any check can return early
        // and leave them in place.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(messageTexts(dialogs), QStringList{erroGerar});
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("antigo"));
        // Hidden names are listed too, so a temporary file left beside the target would show up.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("estoque.xlsx")});
    }

    void excelTypesCellsByTheirText()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("estoque.xlsx"));
        Estoque estoque;
        ui::ScriptedDialogs dialogs;
        // With 0 columns every field is exported; the file is new, so only the success message
        // follows.
        framework::createForm<TF_Print_Form5>()->exportar_excel(estoque.query, path, 0);
        QCOMPARE(messageTexts(dialogs), QStringList{exportado});

        const QJsonObject workbook = readWorkbook(path);
        // Unlike exportar_excel2, only one sheet.
        QCOMPARE(sheetNames(workbook).size(), 1);
        const QJsonArray r = rows(workbook);
        QCOMPARE(r.size(), 4);
        QCOMPARE(texts(r[0].toArray()).first(), QStringLiteral("CODIGO"));
        // A code of leading zeros stays text; a text that reads as a number
        // or a date becomes one.
        const QStringList first{"s:00123", "s:Picanha", "n:7", "d:2024-02-01T00:00:00", "n:12.5",
                                "d:" + isoDate(45000), "d:" + isoDate(45000, "12:00:00"), "n:25", "n:1"};
        for (int c = 0; c < first.size(); ++c)
            QCOMPARE(cellAt(r, 1, c), first[c]);
        for (int c = 0; c < 8; ++c)
            QCOMPARE(cellAt(r, 2, c), QString());
        QCOMPARE(cellAt(r, 3, 0), QStringLiteral("s:-007"));
        // "0,5" reads with a decimal comma as 0.5.
        QCOMPARE(cellAt(r, 3, 2), QStringLiteral("n:0.5"));
        QCOMPARE(cellAt(r, 3, 3), QStringLiteral("s:x"));
        // Widths: a header wider than the default gets 3 more characters, a
        // value wider than its column 10 more (the file stores them with the
        // cell padding, a fraction above).
        const QJsonObject widths =
            workbook[QStringLiteral("sheets")].toArray()[0].toObject()[QStringLiteral("widths")].toObject();
        // Worked numbers: "Fraldinha com osso" has 18 characters, so 18 + 10 = 28; the int cast
        // drops the padding fraction.
        QCOMPARE(int(widths[QStringLiteral("B")].toDouble()), 28); // "Fraldinha com osso"
        // A 10-character date gives 10 + 10 = 20.
        QCOMPARE(int(widths[QStringLiteral("F")].toDouble()), 20); // "15/03/2023"
        // A 19-character date with time gives 19 + 10 = 29.
        QCOMPARE(int(widths[QStringLiteral("G")].toDouble()), 29); // "15/03/2023 12:00:00"
        // Column A keeps the default width, so no width is stored for it.
        QVERIFY(!widths.contains(QStringLiteral("A")));
    }

    void excelColumnCountAndEmptyQuery_data()
    {
        QTest::addColumn<int>("ultima");
        QTest::addColumn<int>("colunas");
        QTest::addColumn<int>("rowsWritten");
        QTest::addColumn<int>("columnsWritten");
        QTest::newRow("0 exports every field") << 3 << 0 << 4 << 9;
        // Two columns export only CODIGO and DESCRICAO, on every row.
        QTest::newRow("fewer than the fields exports the first") << 3 << 2 << 4 << 2;
        // No rows means no header either, yet the file is saved and the success message shown.
        QTest::newRow("no rows, no header, still saved") << 0 << 0 << 0 << 0;
    }
    void excelColumnCountAndEmptyQuery()
    {
        QFETCH(int, ultima);
        QFETCH(int, colunas);
        QFETCH(int, rowsWritten);
        QFETCH(int, columnsWritten);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("estoque.xlsx"));
        Estoque estoque(ultima);
        ui::ScriptedDialogs dialogs;
        framework::createForm<TF_Print_Form5>()->exportar_excel(estoque.query, path, colunas);
        QCOMPARE(messageTexts(dialogs), QStringList{exportado});
        const QJsonArray r = rows(readWorkbook(path));
        QCOMPARE(r.size(), rowsWritten);
        // The width is checked only when there is a row, since r[0] of an empty array holds no
        // row.
        if (rowsWritten)
            QCOMPARE(r[0].toArray().size(), columnsWritten);
    }

    void excelAndPdfAskBeforeReplacing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        for (const char* op : {"excel", "pdf"}) {
            // Answer 0 scripts no answer, because no question is expected when the file is new.
            QTest::addRow("%s: new file, no question", op) << QString(op) << false << 0 << true;
            QTest::addRow("%s: Yes replaces", op) << QString(op) << true << int(Button::Yes) << true;
            QTest::addRow("%s: No leaves the file", op) << QString(op) << true << int(Button::No) << false;
        }
    }
    void excelAndPdfAskBeforeReplacing()
    {
        QFETCH(QString, operation);
        QFETCH(bool, exists);
        QFETCH(int, answer);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("relatorio.") + (operation == "pdf" ? "pdf" : "xlsx"));
        if (exists)
            writeFile(path, "antigo");
        Estoque estoque;
        ListReport list;
        ui::ScriptedDialogs dialogs;
        // The answer is scripted only when a question will be asked.
        if (answer)
            dialogs.answer(Button(answer));
        auto form = framework::createForm<TF_Print_Form5>();
        if (operation == QStringLiteral("pdf"))
            form->exportar_pdf(*list.report, path);
        else
            form->exportar_excel(estoque.query, path, 0);

        // The overwrite question comes first, and the success message only when the file was
        // written.
        QStringList expected;
        if (exists)
            expected << sobrescrever;
        if (written)
            expected << exportado;
        QCOMPARE(messageTexts(dialogs), expected);
        if (exists)
            QCOMPARE(dialogs.messages()[0].kind, ui::MessageKind::Warning);
        const QByteArray bytes = contents(path);
        if (!written)
            QCOMPARE(bytes, QByteArray("antigo"));
        else
            QVERIFY(bytes.startsWith(operation == QStringLiteral("pdf") ? "%PDF" : "PK"));
    }

    void excelFailurePropagatesAndWritesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("estoque.xlsx"));
        Estoque estoque;
        ui::ScriptedDialogs dialogs;
        auto form = framework::createForm<TF_Print_Form5>();
        // More columns than fields: the missing field fails the export.
        QVERIFY_THROWS_EXCEPTION(std::exception, form->exportar_excel(estoque.query, path, 12));
        QVERIFY(!QFileInfo::exists(path));
        // A missing folder also throws here, while exportar_excel2 shows erroGerar for the same
        // case.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 form->exportar_excel(estoque.query, dir.filePath(QStringLiteral("x/y.xlsx")), 0));
        QVERIFY(messageTexts(dialogs).isEmpty());
        // The busy cursor is removed even though the export threw.
        QVERIFY(!QApplication::overrideCursor());
    }

    void textCellKind_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        using framework::TextCellKind;
        QTest::newRow("whole number") << "123" << int(TextCellKind::Number);
        QTest::newRow("decimal comma") << "-12,5" << int(TextCellKind::Number);
        QTest::newRow("zero") << "0" << int(TextCellKind::Number);
        // "0" and "0,5" are numbers, while leading zeros elsewhere keep a text a text.
        QTest::newRow("zero point five") << "0,5" << int(TextCellKind::Number);
        QTest::newRow("leading zeros") << "00123" << int(TextCellKind::Text);
        QTest::newRow("signed leading zeros") << "-007" << int(TextCellKind::Text);
        // A dot is read neither as a decimal mark nor as a thousands separator, so "1.234" stays
        // text.
        QTest::newRow("thousands separator") << "1.234" << int(TextCellKind::Text);
        QTest::newRow("date") << "15/03/2023" << int(TextCellKind::Date);
        QTest::newRow("date and time") << "15/03/2023 12:00:00" << int(TextCellKind::Date);
        // A date that doesn't exist on the calendar stays text.
        QTest::newRow("not a date") << "31/02/2023" << int(TextCellKind::Text);
        QTest::newRow("empty") << "" << int(TextCellKind::Text);
    }
    void textCellKind()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QCOMPARE(int(framework::textCellKind(text)), kind);
    }

    void abrirPlanilhaTriesEachProgramThenWarnsOnce_data()
    {
        QTest::addColumn<QList<int>>("answers"); // 1 opens, 0 declines, -1 throws
        QTest::addColumn<int>("tried");
        QTest::addColumn<bool>("warned");
        QTest::newRow("no program at all") << QList<int>{} << 0 << true;
        // The first program opens, so the second is never tried.
        QTest::newRow("the desktop's program") << QList<int>{1, 1} << 1 << false;
        QTest::newRow("LibreOffice after the desktop declines") << QList<int>{0, 1} << 2 << false;
        // A throwing opener counts as a decline: the next one is tried and the exception doesn't
        // escape.
        QTest::newRow("LibreOffice after the desktop fails") << QList<int>{-1, 1} << 2 << false;
        QTest::newRow("both decline") << QList<int>{0, 0} << 2 << true;
        QTest::newRow("both fail") << QList<int>{-1, -1} << 2 << true;
    }
    void abrirPlanilhaTriesEachProgramThenWarnsOnce()
    {
        QFETCH(QList<int>, answers);
        QFETCH(int, tried);
        QFETCH(bool, warned);
        std::vector<std::function<bool()>> behaviours;
        for (int a : answers)
            behaviours.push_back([a]() -> bool {
                if (a < 0)
                    throw std::runtime_error("sem programa");
                return a == 1;
            });
        RecordingOpeners openers(behaviours);
        ui::ScriptedDialogs dialogs;
        // The path need not exist, since the openers only record it.
        framework::createForm<TF_Print_Form5>()->abrir_planilha(QStringLiteral("/tmp/estoque.xlsx"));
        QCOMPARE(openers.opened.size(), tried);
        QCOMPARE(messageTexts(dialogs), warned ? QStringList{semPrograma} : QStringList{});
        if (warned) {
            QCOMPARE(dialogs.messages()[0].title, QStringLiteral(".:: Advertência ::."));
            QCOMPARE(dialogs.messages()[0].kind, ui::MessageKind::Warning);
        }
    }

    void officeSuiteOpenerStartsLibreOfficeFromThePath()
    {
        QTemporaryDir bin;
        const QString marker = bin.filePath(QStringLiteral("aberto"));
        const QString script = bin.filePath(QStringLiteral("soffice"));
        // The fake soffice writes its first argument into the marker file, which shows that the
        // file path was passed to it.
        writeFile(script, QStringLiteral("#!/bin/sh\necho \"$1\" > '%1'\n").arg(marker).toUtf8());
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        // PATH holds only the fake program's folder, so it is the one found.
        qputenv("PATH", bin.path().toLocal8Bit());
        const bool started = framework::openInOfficeSuite(QStringLiteral("/tmp/estoque.xlsx"));
        // An empty PATH finds no program, so the second call must report false.
        qputenv("PATH", QByteArray());
        const bool none = framework::openInOfficeSuite(QStringLiteral("/tmp/estoque.xlsx"));
        // PATH is restored before any check, so a failure can't leave it changed for later tests.
        qputenv("PATH", path);
        QVERIFY(started);
        // QTRY_VERIFY waits, because the started process writes the marker after the call has
        // returned.
        QTRY_VERIFY(QFileInfo::exists(marker) && contents(marker) == "/tmp/estoque.xlsx\n");
        QVERIFY(!none);
    }

    void exportDialogSavesEitherFormat_data()
    {
        QTest::addColumn<QString>("format"); // typed into the combo box; empty keeps "Excel"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QStringList>("messages");
        // Two saves each ask the completion question, answered No, and ask no overwrite question.
        QTest::newRow("Excel: the path as typed") << "" << "estoque.xlsx" << "estoque.xlsx"
                                                  << QStringList{concluido, concluido};
        // The first save reports success; the second asks to overwrite, Yes replaces the file, and
        // success is reported again.
        QTest::newRow("PDF: a path ending in .pdf keeps it") << "PDF" << "estoque.pdf" << "estoque.pdf"
                                                        << QStringList{exportado, sobrescrever, exportado};
        // The .xlsx extension is replaced by .pdf, not added to.
        QTest::newRow("PDF: a path ending in .xlsx takes .pdf") << "PDF" << "estoque.xlsx" << "estoque.pdf"
                                                                << QStringList{exportado, sobrescrever, exportado};
        // Text that matches no item in the combo box is exported as PDF, and a bare name gets
        // ".pdf".
        QTest::newRow("no item matches: PDF") << "Word" << "estoque" << "estoque.pdf"
                                              << QStringList{exportado, sobrescrever, exportado};
    }
    void exportDialogSavesEitherFormat()
    {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QStringList, messages);
        QTemporaryDir dir;
        Estoque estoque;
        ListReport list;
        ui::ScriptedDialogs dialogs;
        for (int i = 0; i < 3; ++i)
            dialogs.answer(format.isEmpty() ? Button::No : Button::Yes);
        QPointer<TF_Print_Form5> printForm;
        // Runs when the export dialog is shown modally. The checks sit in a lambda called at once,
        // so a failing QCOMPARE only returns from that lambda and the dialog is still accepted.
        dialogs.onModal([&](QDialog& shown) {
            auto& dialog = static_cast<framework::TF_RelatorioExportar&>(shown);
            // Held in a QPointer, so the check after the call can see whether that form has been
            // destroyed.
            printForm = framework::F_Print_Form5;
            [&] {
                QCOMPARE(framework::F_RelatorioExportar.data(), &dialog);
                QVERIFY(printForm);
                QCOMPARE(dialog.cxComboFormaExportar->currentText(), QStringLiteral("Excel"));
                if (!format.isEmpty())
                    dialog.cxComboFormaExportar->setEditText(format);
                dialog.caminho->setText(dir.filePath(typed));
                // Saving twice: the spreadsheet is replaced without a question.
                dialog.B_Localiza->click();
                dialog.B_Localiza->click();
                // Saving leaves the dialog open; only the modal answer closes it.
                QVERIFY(dialog.isVisible());
            }();
            return QDialog::Accepted;
        });
        framework::createForm<TF_Print_Form5>()->exportar_relatorio(estoque.query, *list.report, 0);

        QCOMPARE(dialogs.modalRuns().size(), std::size_t(1));
        QCOMPARE(dialogs.modalRuns()[0].className, QStringLiteral("framework::TF_RelatorioExportar"));
        QCOMPARE(dialogs.modalRuns()[0].caption, QStringLiteral("Exportar"));
        QCOMPARE(messageTexts(dialogs), messages);
        QVERIFY(QFileInfo::exists(dir.filePath(written)));
        // Only the written file exists, so a PDF row leaves no .xlsx behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
        QVERIFY(!framework::F_RelatorioExportar);
        // Both the dialog's global pointer and the print form are gone once exportar_relatorio's
        // statement ends.
        QVERIFY(!printForm);
    }

    void exportDialogRefusesAnEmptyPathAndTakesTheSaveDialogsName()
    {
        QTemporaryDir dir;
        Estoque estoque;
        ListReport list;
        ui::ScriptedDialogs dialogs;
        auto dialog = framework::createForm<framework::TF_RelatorioExportar>();
        // The dialog is built on its own here, so the query and report it exports are wired in by
        // hand.
        dialog->Q_Registro = &estoque.query;
        dialog->ppRelatorio = list.report.get();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->B_Localiza->text(), QStringLiteral("&Salvar"));
        QVERIFY(!dialog->b_detalhe->isVisible());
        QVERIFY(!dialog->b_imprime->isVisible());

        dialog->B_Localiza->click();
        QCOMPARE(messageTexts(dialogs),
                 QStringList{QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!")});
        // After the empty-path message, focus goes to the path field and nothing is written.
        QCOMPARE(dialog->focusWidget(), dialog->caminho);
        QVERIFY(QDir(dir.path()).isEmpty());

        // A name without an extension takes the save dialog's "xlsx"; PDF then puts ".pdf" in its place.
        dialogs.onModal([&](QDialog& shown) {
            auto& save = static_cast<QFileDialog&>(shown);
            save.setOption(QFileDialog::DontUseNativeDialog);
            save.setDirectory(dir.path());
            save.selectFile(QStringLiteral("estoque"));
            return QDialog::Accepted;
        });
        dialog->b_arquivo->click();
        // The name without an extension gets "xlsx" from the save dialog.
        QCOMPARE(dialog->caminho->text(), dir.filePath(QStringLiteral("estoque.xlsx")));
        // Index 1 is PDF; choosing it changes the path's extension at once.
        dialog->cxComboFormaExportar->setCurrentIndex(1);
        QCOMPARE(dialog->caminho->text(), dir.filePath(QStringLiteral("estoque.pdf")));
        dialog->B_Localiza->click();
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("estoque.pdf"))));
        // The extension is replaced, not appended.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("estoque.xlsx.pdf"))));
        // A cancelled save dialog keeps the path.
        dialog->b_arquivo->click();
        QCOMPARE(dialog->caminho->text(), dir.filePath(QStringLiteral("estoque.pdf")));
    }

    void exportDialogPdfFailureReachesTheExceptionHandler()
    {
        QTemporaryDir dir;
        Estoque estoque;
        ListReport list;
        ui::ScriptedDialogs dialogs;
        QStringList routed;
        ui::setExceptionHandler([&](QObject*, const std::exception& e) { routed << e.what(); });
        auto dialog = framework::createForm<framework::TF_RelatorioExportar>();
        dialog->Q_Registro = &estoque.query;
        dialog->ppRelatorio = list.report.get();
        // PDF, with a path into a folder that does not exist.
        dialog->cxComboFormaExportar->setCurrentIndex(1);
        dialog->caminho->setText(dir.filePath(QStringLiteral("nao-existe/estoque")));
        dialog->B_Localiza->click();
        QCOMPARE(routed.size(), 1);
        // The exception reaches the handler with the missing folder in its text, and no message
        // box is shown.
        QVERIFY(routed[0].contains(QStringLiteral("nao-existe")));
        QVERIFY(messageTexts(dialogs).isEmpty());
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn, calling cleanup after
// each one.
QTEST_MAIN(TestExport)
#include "test_export.moc"
