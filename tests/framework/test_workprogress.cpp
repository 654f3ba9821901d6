// Long work with the window kept alive: the progress box comes after a
// short delay, and its "Cancelar" interrupts a running database statement
// or a PDF being written (after the layout or while it goes on), returning
// at once and leaving no file.

#include <QtTest>

#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include "db/query.h"
#include "framework/printprogress.h"
#include "reportengine/engine.h"
#include "reportengine/layoutloader.h"
#include "reportengine/layouttopdf.h"
#include "reportengine/listpipeline.h"
#include "support/memorydatabase.h"
#include "ui/abort.h"
#include "ui/workprogress.h"

namespace {

// Presses "Cancelar" of the progress box once it is up; records when the
// box showed and when it was pressed, from the start of the work.
struct CancelWhenShown {
    explicit CancelWhenShown(const QElapsedTimer& clock) : clock(clock) { poll(); }
    void poll()
    {
        auto* box = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            QTimer::singleShot(10, [this] { poll(); });
            return;
        }
        shownAt = clock.elapsed();
        const QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
        for (QPushButton* button : buttons)
            cancelCaption = button->text();
        label = box->labelText();
        const QString screenshots = qEnvironmentVariable("EST03_SCREENSHOTS");
        if (!screenshots.isEmpty() && !screenshot.isEmpty())
            box->grab().save(QDir(screenshots).filePath(screenshot));
        pressedAt = clock.elapsed();
        if (!buttons.isEmpty())
            buttons.front()->click();
    }
    const QElapsedTimer& clock;
    qint64 shownAt = -1;
    qint64 pressedAt = -1;
    QString cancelCaption;
    QString label;
    // The file the box is saved to under $EST03_SCREENSHOTS, when set.
    QString screenshot;
};

// A report of `count` rows: from 40,000 on, long enough for the progress box to show.
struct LongReport {
    explicit LongReport(int count) : layout(reportengine::loadLayout(QStringLiteral(PREVIEW_FIXTURES "/preview.xml")))
    {
        for (int i = 1; i <= count; ++i)
            rows.appendRow({QStringLiteral("Caixa %1").arg(i), i * 1.5});
        layout->bindPipeline(QStringLiteral("rows"), &rows);
    }
    reportengine::ListPipeline rows{{QStringLiteral("ITEM"), QStringLiteral("KG")}};
    std::unique_ptr<reportengine::Report> layout;
};

// A shown window, a folder for the PDF and a "Cancelar" pressed as soon as
// the progress box is up.
struct PdfCancelled {
    PdfCancelled()
    {
        window.show();
        clock.start();
    }
    // The box said label, the work returned within half a second of the
    // press and left no file.
    void checkStopped(const QString& label) const
    {
        const qint64 returnedAt = clock.elapsed();
        QCOMPARE(cancel.label, label);
        QVERIFY2(returnedAt - cancel.pressedAt < 500, qPrintable(QString::number(returnedAt - cancel.pressedAt)));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("estoque.pdf"));
    QWidget window;
    QElapsedTimer clock;
    CancelWhenShown cancel{clock};
};

} // namespace

class TestWorkProgress : public QObject {
    Q_OBJECT
private slots:
    void cancelInterruptsALongQuery()
    {
        testsupport::MemoryDatabase memory;
        db::Query slow;
        // Counts to a billion: minutes of work unless interrupted.
        slow.setSql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000000) "
                                   "SELECT COUNT(*) FROM n"));
        QWidget window;
        window.show();
        QElapsedTimer clock;
        clock.start();
        CancelWhenShown cancel(clock);
        cancel.screenshot = QStringLiteral("progress-dialog.png");
        bool aborted = false;
        {
            ui::WorkProgress progress(&window, QStringLiteral("Consultando o estoque..."));
            try {
                progress.run([&] { slow.open(); });
            } catch (const ui::Abort&) {
                aborted = true;
            }
        }
        const qint64 returnedAt = clock.elapsed();
        QVERIFY(aborted);
        QVERIFY(!slow.isActive());
        QCOMPARE(cancel.cancelCaption, QStringLiteral("Cancelar"));
        QCOMPARE(cancel.label, QStringLiteral("Consultando o estoque..."));
        QVERIFY2(cancel.shownAt >= ui::WorkProgress::showAfterMs, qPrintable(QString::number(cancel.shownAt)));
        QVERIFY2(returnedAt - cancel.pressedAt < 500, qPrintable(QString::number(returnedAt - cancel.pressedAt)));
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // The connection serves the next statement.
        db::Query next;
        next.setSql(QStringLiteral("SELECT 7"));
        next.open();
        QCOMPARE(next.field(0).asInteger(), 7);
    }

    void cancelStopsAPdfAndLeavesNoFile()
    {
        LongReport report(40000);
        reportengine::Engine engine(*report.layout);
        const reportengine::Document& document = engine.run();
        PdfCancelled scene;
        bool complete = true;
        {
            framework::PrintProgress progress(&scene.window);
            complete = reportengine::writePdf(document, scene.path, progress.pages());
        }
        QVERIFY(!complete);
        scene.checkStopped(QStringLiteral("Imprimindo o relatório..."));
    }

    void cancelStopsAPdfWrittenWhileLaidOut()
    {
        // Seconds of layout, so that stopping it shows.
        LongReport report(200000);
        reportengine::Engine engine(*report.layout);
        PdfCancelled scene;
        bool aborted = false;
        {
            ui::WorkProgress progress(&scene.window, QStringLiteral("Gerando o relatório..."));
            try {
                progress.run([&] {
                    reportengine::layOutToPdf(engine, scene.path, [&progress](int pages) {
                        progress.setProgress(pages, 0);
                        return !progress.breathe();
                    });
                });
            } catch (const ui::Abort&) {
                aborted = true;
            }
        }
        QVERIFY(aborted);
        QVERIFY(engine.isCancelled());
        scene.checkStopped(QStringLiteral("Gerando o relatório..."));
    }
};

QTEST_MAIN(TestWorkProgress)
#include "test_workprogress.moc"
