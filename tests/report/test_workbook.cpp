// The workbook of a report run, written in place of the preview as the
// headless report command writes it, read back with openpyxl: every break
// in both types opens, its label sheet listing labels in stock; the sheet of printed rows carries the header block,
// titled columns typed as the report prints them, nulls as empty cells,
// codes with their leading zeros, frozen totals and titles, a filter; the
// label sheet lists the labels of the lists.

#include <algorithm>

#include <QtTest>

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <QComboBox>
#include <QLineEdit>
#include <QPrinter>
#include <QStandardPaths>

#include "db/query.h"
#include "framework/previewrunner.h"
#include "framework/tf_preview.h"
#include "framework/tf_relatorioexportar.h"
#include "reportengine/devices.h"
#include "reportengine/engine.h"
#include "reportengine/error.h"
#include "framework/workbookreader.h"
#include "hostutils/dbutilities.h"
#include "report/reportcatalogue.h"
#include "report/stockworkbook.h"
#include "reportmodule.h"
#include "stocklabels.h"
#include "ui_tf_restoquegeral.h"

using reporttest::ReportModule;
using workbooktest::readWorkbook;
using workbooktest::rows;
using workbooktest::sheet;
using workbooktest::sheetNames;

namespace {

QJsonObject cellAt(const QJsonArray& rows, int r, int c)
{
    return rows[r].toArray()[c].toObject();
}

QString textAt(const QJsonArray& rows, int r, int c)
{
    return cellAt(rows, r, c)[QStringLiteral("v")].toVariant().toString();
}

// The row of the column titles: the one above the frozen rows ("A12": row 10).
int titlesRow(const QJsonObject& s)
{
    return s[QStringLiteral("frozen")].toString().mid(1).toInt() - 2;
}

int column(const QJsonArray& rows, int titles, const QString& title)
{
    const QJsonArray t = rows[titles].toArray();
    for (int c = 0; c < t.size(); ++c)
        if (t[c].toObject()[QStringLiteral("v")].toString() == title)
            return c;
    return -1;
}

// The lines of the header block, each as its texts.
QList<QStringList> headerLines(const QJsonArray& rows, int titles)
{
    QList<QStringList> out;
    for (int r = 1; r < titles; ++r) {
        QStringList line;
        for (const QJsonValue& c : rows[r].toArray())
            line << c.toObject()[QStringLiteral("v")].toString();
        out << line;
    }
    return out;
}

} // namespace

class TestWorkbook : public QObject {
    Q_OBJECT
    std::unique_ptr<ReportModule> m;
    QTemporaryDir dir;

    // Runs break `quebra` of the type into a workbook; its path.
    QString exportRun(report::TF_REstoqueGeral& window, int quebra, bool analitico)
    {
        reporttest::prepare(window, quebra);
        if (quebra == 11)
            reporttest::onlyTendal(window);
        window.ui->rgTipoRelatorio->setItemIndex(analitico ? 0 : 1);
        window.rgTipoRelatorioClick(window.ui->rgTipoRelatorio);
        const QString path = dir.filePath(QStringLiteral("quebra%1-%2.xlsx").arg(quebra).arg(analitico));
        framework::setPreviewRunner([&](reportengine::Report& layout) { report::writeRunWorkbook(window.catalogue(), layout, path); });
        window.Imprime_Visualiza(window.B_Visualiza);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        m = std::make_unique<ReportModule>(1500);
        reporttest::keepListedBoxes(*m);
    }
    void cleanupTestCase() { m.reset(); }
    void cleanup() { framework::installPreview(); }

    // Every break in both types: the workbook opens, its first sheet holds
    // one titled row per printed row under the report's title and its
    // totals, and the analytic type's label sheet lists labels in stock.
    void everyBreakAndTypeOpens_data()
    {
        QTest::addColumn<int>("quebra");
        QTest::addColumn<bool>("analitico");
        for (int quebra = 0; quebra < 17; ++quebra)
            for (bool analitico : {true, false})
                QTest::addRow("%d %s", quebra, analitico ? "Analítico" : "Sintético") << quebra << analitico;
    }
    void everyBreakAndTypeOpens()
    {
        QFETCH(int, quebra);
        QFETCH(bool, analitico);
        report::TF_REstoqueGeral window;
        const QString path = exportRun(window, quebra, analitico);
        QVERIFY(m->dialogs.messages().empty());
        const QJsonObject workbook = readWorkbook(path);
        QVERIFY(!workbook.isEmpty());
        const report::LayoutEntry* entry = window.catalogue().entry(reporttest::quebraDoItem(quebra), analitico);
        const bool listsLabels = analitico && entry->labelList.exists();
        QStringList sheets{QStringLiteral("Relatório")};
        if (listsLabels)
            sheets << QStringLiteral("Etiquetas");
        QCOMPARE(sheetNames(workbook), sheets);

        const QJsonArray r = rows(workbook);
        QVERIFY(textAt(r, 0, 0).endsWith(analitico ? QStringLiteral(" (Analítico)") : QStringLiteral(" (Sintético)")));
        const int titles = titlesRow(sheet(workbook, 0));
        QVERIFY(titles > 2);
        for (const QJsonValue& t : r[titles].toArray()) {
            const QString title = t.toObject()[QStringLiteral("v")].toString();
            QVERIFY2(!title.isEmpty() && !title.contains(u'_') && title != QStringLiteral("?"), qPrintable(title));
        }
        // The run closed its summary when it ended; its rows are counted again.
        db::Query& resumo = window.catalogue().dataset(entry->resumo);
        resumo.open();
        QCOMPARE(r.size(), qsizetype(titles + 1 + resumo.recordCount()));
        QCOMPARE(textAt(r, titles - 1, 0), QStringLiteral("Total"));
        if (!listsLabels)
            return;
        // Below the label sheet's totals and titles, a row per label of the
        // lists, each a label in stock.
        const QJsonArray labels = rows(workbook, 1);
        QVERIFY(labels.size() > 2);
        const int caixa = column(labels, 1, QStringLiteral("Etiqueta"));
        QSet<qint64> stock;
        for (const QVariantList& label : m->rows(QStringLiteral("SELECT L.NUMERO_CAIXA") + QLatin1String(reporttest::stockFrom)
                                                 + reporttest::stockWhere({})))
            stock.insert(label[0].toLongLong());
        for (int row = 2; row < labels.size(); ++row)
            QVERIFY(stock.contains(cellAt(labels, row, caixa)[QStringLiteral("v")].toVariant().toLongLong()));
    }

    // The summary by production date, column by column.
    void sheetOfRows()
    {
        report::TF_REstoqueGeral window;
        const QString path = exportRun(window, 2, false);
        const QJsonObject workbook = readWorkbook(path);
        const QJsonArray r = rows(workbook);
        const int titles = titlesRow(sheet(workbook, 0));

        QCOMPARE(textAt(r, 0, 0), QStringLiteral("Estoque Físico por Data de Produção (Sintético)"));
        QVERIFY(cellAt(r, 0, 0)[QStringLiteral("b")].toBool());
        const QList<QStringList> header = headerLines(r, titles);
        const auto line = [&header](const QString& caption) {
            for (const QStringList& l : header)
                if (l.contains(caption))
                    return l;
            return QStringList();
        };
        QCOMPARE(line(QStringLiteral("Empresa:")).value(1), QStringLiteral("(0) - Todas"));
        QCOMPARE(line(QStringLiteral("Linha:")).value(1), QStringLiteral("0 - <Todas>"));
        // The column headings under the filters are the sheet's titles, not header lines.
        QVERIFY(line(QStringLiteral("Cx")).isEmpty() && line(QStringLiteral("Descrição")).isEmpty());
        QCOMPARE(line(QStringLiteral("Usuário:")).value(1), hostutils::UsuarioBanco());
        QVERIFY(QDateTime::fromString(line(QStringLiteral("Usuário:")).value(3), QStringLiteral("dd/MM/yyyy HH:mm")).isValid());

        QCOMPARE(sheet(workbook, 0)[QStringLiteral("autofilter")].toString(), QStringLiteral("A%1:N1048576").arg(titles + 1));
        const QStringList expected{"Linha", "Produto", "Descrição", "Data Produção", "Não Endereçadas Cx",
                                   "Não Endereçadas Pçs", "Não Endereçadas Kg", "Endereçadas Cx", "Endereçadas Pçs",
                                   "Endereçadas Kg", "TOTAL Cx", "TOTAL Pçs", "TOTAL Kg", "Média"};
        QStringList shown;
        for (const QJsonValue& t : r[titles].toArray()) {
            shown << t.toObject()[QStringLiteral("v")].toString();
            QVERIFY(t.toObject()[QStringLiteral("b")].toBool());
        }
        QCOMPARE(shown, expected);
        const QJsonObject widths = sheet(workbook, 0)[QStringLiteral("widths")].toObject();
        for (int c = 0; c < expected.size(); ++c)
            QVERIFY(widths[QString(QChar(u'A' + c))].toDouble() >= expected[c].size());

        // type and format of each column: text, number, text, date and time, figures
        const QStringList types{"s", "n", "s", "d", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n"};
        const QStringList formats{"General", "General", "General", "dd/mm/yyyy", "#,##0", "#,##0", "#,##0.000",
                                  "#,##0", "#,##0", "#,##0.000", "#,##0", "#,##0", "#,##0.000", "#,##0.0"};
        const int last = r.size() - 1;
        bool nullSeen = false;
        double boxes = 0;
        for (int row = titles + 1; row <= last; ++row) {
            for (int c = 0; c < types.size(); ++c) {
                const QJsonObject cell = cellAt(r, row, c);
                if (cell.isEmpty()) {
                    // Only sums over no weighed label are null (a block without
                    // labels, labels without weight): nothing is written.
                    QVERIFY2(c > 4 && c < 13 && (c - 4) % 3 != 0, qPrintable(expected[c]));
                    nullSeen = true;
                    continue;
                }
                QCOMPARE(cell[QStringLiteral("t")].toString(), types[c]);
                // A date and time shows its time only when it has one, as the report prints it.
                if (c == 3)
                    QVERIFY(cell[QStringLiteral("f")].toString().startsWith(QStringLiteral("dd/mm/yyyy")));
                else
                    QCOMPARE(cell[QStringLiteral("f")].toString(), formats[c]);
            }
            const double kg = cellAt(r, row, 12)[QStringLiteral("v")].toDouble();
            QCOMPARE(std::round(kg * 1000) / 1000, kg);
            boxes += cellAt(r, row, 10)[QStringLiteral("v")].toDouble();
        }
        QVERIFY(nullSeen);
        // The totals above the titles add up the column to the sheet's end.
        QCOMPARE(textAt(r, titles - 1, 0), QStringLiteral("Total"));
        const QJsonObject total = cellAt(r, titles - 1, 10);
        QCOMPARE(total[QStringLiteral("t")].toString(), QStringLiteral("f"));
        QCOMPARE(total[QStringLiteral("v")].toString(), QStringLiteral("=SUBTOTAL(109,K%1:K1048576)").arg(titles + 2));
        QCOMPARE(boxes, m->scalar(QStringLiteral("SELECT COUNT(*)") + QLatin1String(reporttest::stockFrom)
                                  + reporttest::stockWhere({})).toDouble());
    }

    // Traceability codes are text with their leading zeros.
    void codesKeepLeadingZeros()
    {
        report::TF_REstoqueGeral window;
        const QJsonObject workbook = readWorkbook(exportRun(window, 6, false));
        const QJsonArray r = rows(workbook);
        const int titles = titlesRow(sheet(workbook, 0));
        const int c = column(r, titles, QStringLiteral("Rastreabilidade"));
        QVERIFY(c >= 0);
        int zeros = 0;
        for (int row = titles + 1; row < r.size(); ++row) {
            const QJsonObject cell = cellAt(r, row, c);
            QCOMPARE(cell[QStringLiteral("t")].toString(), QStringLiteral("s"));
            zeros += cell[QStringLiteral("v")].toString().startsWith(u'0');
        }
        QVERIFY(zeros > 0);
    }

    // The label sheet of the analytic summary by line lists every label in
    // stock once, with its row's keys, date, weight and chamber.
    void labelSheetListsTheLabels()
    {
        report::TF_REstoqueGeral window;
        window.ui->chkAgruparEnderecadas->setChecked(true);
        const QJsonObject workbook = readWorkbook(exportRun(window, 0, true));
        const QJsonArray r = rows(workbook, 1);
        const QStringList expected{"Linha", "Produto", "Descrição", "Etiqueta", "Produção", "Peso", "Câmara", "Endereço"};
        QStringList titles;
        for (const QJsonValue& t : r[1].toArray())
            titles << t.toObject()[QStringLiteral("v")].toString();
        QCOMPARE(titles, expected);
        QCOMPARE(sheet(workbook, 1)[QStringLiteral("frozen")].toString(), QStringLiteral("A3"));

        QMap<qint64, QStringList> sheetLabels;
        for (int row = 2; row < r.size(); ++row) {
            const qint64 caixa = cellAt(r, row, 3)[QStringLiteral("v")].toVariant().toLongLong();
            QVERIFY(!sheetLabels.contains(caixa));
            const QJsonObject peso = cellAt(r, row, 5);
            sheetLabels[caixa] = {textAt(r, row, 1), cellAt(r, row, 4)[QStringLiteral("v")].toString().left(10),
                                  peso.isEmpty() ? QString() : QString::number(peso[QStringLiteral("v")].toDouble(), 'f', 3),
                                  textAt(r, row, 6)};
            if (!cellAt(r, row, 5).isEmpty())
                QCOMPARE(cellAt(r, row, 5)[QStringLiteral("f")].toString(), QStringLiteral("#,##0.000"));
        }
        const QList<QVariantList> stock = m->rows(
            QStringLiteral("SELECT L.NUMERO_CAIXA, CAST(P.CODIGO_PRODUTO AS INTEGER), date(2415018.5 + L.DATA_PRODUCAO),"
                           " CASE WHEN L.PESO IS NULL THEN '' ELSE printf('%.3f', L.PESO) END,"
                           " CASE WHEN C.NUMERO_CAMARA IS NULL THEN C.DESCRICAO ELSE C.CODIGO_CAMARA || ' ' || C.DESCRICAO END")
            + QLatin1String(reporttest::stockFrom) + reporttest::stockWhere({}));
        QCOMPARE(sheetLabels.size(), stock.size());
        int inChamber = 0;
        for (const QVariantList& label : stock) {
            const QStringList got = sheetLabels.value(label[0].toLongLong());
            QCOMPARE(got, (QStringList{label[1].toString(), label[2].toString(), label[3].toString(), label[4].toString()}));
            inChamber += !label[4].isNull();
        }
        QVERIFY(inChamber > 0 && inChamber < stock.size());
    }

    // "Exportar" in the report window (Alt+X) opens the export dialog on the
    // report's title and date in the documents folder: "Excel" writes the
    // workbook, "PDF" the report, each with its own extension.
    void windowExportsBothFormats()
    {
        report::TF_REstoqueGeral window;
        reporttest::prepare(window, 0);
        QVERIFY(window.B_Exportar->isVisible());
        QCOMPARE(window.B_Exportar->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString nome = QStringLiteral("Estoque Físico por Linha de Produto (Sintético) %1")
                                 .arg(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        QString proposed;
        m->dialogs.answer(ui::Button::No); // the workbook is not opened
        m->dialogs.onModal([&](QDialog& shown) {
            auto& dialog = static_cast<framework::TF_RelatorioExportar&>(shown);
            proposed = dialog.caminho->text();
            dialog.caminho->setText(dir.filePath(QStringLiteral("janela.xlsx")));
            dialog.B_Localiza->click();
            dialog.cxComboFormaExportar->setCurrentIndex(1);
            dialog.B_Localiza->click();
            return QDialog::Accepted;
        });
        const std::size_t before = m->dialogs.messages().size();
        window.B_Exportar->click();
        QCOMPARE(proposed, QDir(documents).filePath(nome + QStringLiteral(".xlsx")));
        QCOMPARE(m->dialogs.messages().size(), before + 2);
        QCOMPARE(m->dialogs.messages()[before].text, QStringLiteral("Exportação concluída! \nDeseja visualizar a planilha?"));
        QCOMPARE(m->dialogs.messages()[before + 1].text, QStringLiteral("Relatório exportado com sucesso"));
        const QJsonObject workbook = readWorkbook(dir.filePath(QStringLiteral("janela.xlsx")));
        QCOMPARE(textAt(rows(workbook), 0, 0), QStringLiteral("Estoque Físico por Linha de Produto (Sintético)"));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("janela.pdf"))).size() > 0);
    }

    // Printing to a file named as a workbook is refused: it would hold a PDF.
    void printToFileRefusesAWorkbookName()
    {
        report::TF_REstoqueGeral window;
        reportengine::Report* printed = nullptr;
        reporttest::prepare(window, 0);
        framework::setPreviewRunner([&printed](reportengine::Report& layout) { printed = &layout; });
        window.Imprime_Visualiza(window.B_Visualiza);
        reportengine::Engine engine(*printed);
        QPrinter printer;
        printer.setOutputFileName(dir.filePath(QStringLiteral("impresso.xlsx")));
        QVERIFY_THROWS_EXCEPTION(reportengine::Error, reportengine::printDocument(engine.run(), printer));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("impresso.xlsx"))));
    }
};

QTEST_MAIN(TestWorkbook)
#include "test_workbook.moc"
