// The preview's find box: what a typed text or box number matches, a box
// number found on a late page of a long report while the pages are still
// produced, stepping with F3 and Shift+F3 round the report, a text that
// no page holds, and Esc, which closes the box and leaves the preview open.

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "framework/findbox.h"
#include "framework/pagefinder.h"
#include "framework/pageproducer.h"
#include "framework/pagesearch.h"
#include "framework/thumbnailstrip.h"
#include "framework/tnumedit.h"
#include "previewfixture.h"
#include "reportengine/document.h"

using framework::PageViewer;
using framework::TF_Preview;

namespace {

// The text of the item the find box found last.
QString hitText(const TF_Preview& window)
{
    const framework::PageHit& hit = window.Find->finder().hit();
    const reportengine::Document& document = *window.ppViewer1->producer().document();
    const reportengine::Page& page = document.page(hit.pageIndex);
    return document.text(page, page.items().at(hit.item));
}

// The viewport's pixels of the rectangle mm on page pageIndex.
QRect onScreen(const TF_Preview& window, int pageIndex, const QRectF& mm)
{
    return window.ppViewer1->viewportRect(pageIndex, mm);
}

} // namespace

class TestTFPreviewFind : public QObject {
    Q_OBJECT
private slots:
    void textShows_data();
    void textShows();
    void boxNumberOnALatePageIsFoundMarkedAndShown();
    void f3AndShiftF3StepAndWrap();
    void textNoPageHoldsIsNotFound();
    void escClosesTheBoxOnly_data();
    void escClosesTheBoxOnly();
};

void TestTFPreviewFind::textShows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("shows");
    QTest::newRow("a text anywhere, in any case") << "Maminha Congelada" << "CONGEL" << true;
    QTest::newRow("a text not there") << "Maminha Congelada" << "Picanha" << false;
    QTest::newRow("a box number") << "Caixa 1825" << "1825" << true;
    QTest::newRow("a number standing alone in a figure") << "1.825,500" << "825" << true;
    QTest::newRow("not the head of a longer number") << "Caixa 18250" << "1825" << false;
    QTest::newRow("not the tail of a longer number") << "Caixa 31825" << "1825" << false;
    QTest::newRow("a cut text by its whole text") << "Maminha Con…" << "Maminha Congelada" << true;
    QTest::newRow("a cut text by a word running past the cut") << "Maminha Con…" << "congelada" << true;
    QTest::newRow("a cut text sharing too little before the cut") << "Maminha C…" << "Congelada" << false;
    QTest::newRow("an uncut text is not completed") << "Maminha Con" << "Congelada" << false;
    QTest::newRow("an empty query finds nothing") << "Caixa 1" << "" << false;
}

void TestTFPreviewFind::textShows()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(bool, shows);
    QCOMPARE(framework::textShows(text, query), shows);
}

// Box 1825 prints on page 37 (fifty boxes a page). It is asked for before
// that page exists (whether the search reaches the end of the produced
// pages before production does depends on the machine): it is found,
// marked and shown.
void TestTFPreviewFind::boxNumberOnALatePageIsFoundMarkedAndShown()
{
    ListReport list(3000); // 60 pages
    TF_Preview window;
    preview(window, *list.report, [&] {
        QTRY_VERIFY(window.ppViewer1->pageCount() > 0);
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(window.Find->isVisible());
        QVERIFY(window.Find->queryEdit->hasFocus());
        QTest::keyClicks(window.Find->queryEdit, QStringLiteral("1825"));
        const int producedWhenAsked = window.ppViewer1->pageCount();
        QTest::keyClick(window.Find->queryEdit, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(window.Find->finder().hit().isValid(), 30000);
        QVERIFY2(producedWhenAsked < 37, qPrintable(QString::number(producedWhenAsked)));

        const framework::PageHit hit = window.Find->finder().hit();
        QCOMPARE(hit.pageIndex, 36);
        QCOMPARE(hitText(window), QStringLiteral("Caixa 1825"));
        QCOMPARE(window.ppViewer1->absolutePageNo(), 37);
        QCOMPARE(window.NumEdit1->value(), 37.0);
        QVERIFY(window.L_Status->text().startsWith(QStringLiteral("Página 37 de ")));
        // The strip takes new pages a few times a second.
        QTRY_COMPARE(window.Thumbnails->currentIndex().row(), 36);
        QCOMPARE(window.Find->messageLabel->text(), QString());

        // The hit is on the screen, marked: its box is tinted where the
        // text leaves it blank, and the same place on the next row is not.
        const reportengine::Page& page = window.ppViewer1->producer().document()->page(hit.pageIndex);
        const QRectF box = reportengine::Document::rect(page.items().at(hit.item));
        const QRect marked = onScreen(window, hit.pageIndex, box);
        QVERIFY(window.ppViewer1->viewport()->rect().contains(marked));
        const QImage shown = window.ppViewer1->viewport()->grab().toImage();
        const QPoint blank(marked.right() - 4, marked.center().y());
        const QPoint nextRow = onScreen(window, hit.pageIndex, box.translated(0, 5)).topLeft() +
                               (blank - marked.topLeft());
        QVERIFY(shown.pixelColor(blank) != QColor(Qt::white));
        QCOMPARE(shown.pixelColor(nextRow), QColor(Qt::white));

        const QString screenshots = qEnvironmentVariable("EST03_SCREENSHOTS");
        if (!screenshots.isEmpty()) {
            QVERIFY(waitFinished(window));
            QTest::qWait(200);
            window.grab().save(QDir(screenshots).filePath(QStringLiteral("preview-find.png")));
        }
        window.close();
    });
}

// "Costela" prints on pages 1, 2 and 4 of five. F3 steps forward and
// Shift+F3 back, each wrapping round the ends, from any control.
void TestTFPreviewFind::f3AndShiftF3StepAndWrap()
{
    ListReport list(250, [](int i) {
        return i == 20 || i == 90 || i == 180 ? QStringLiteral("Costela %1").arg(i) : QStringLiteral("Caixa %1").arg(i);
    });
    TF_Preview window;
    preview(window, *list.report, [&] {
        QVERIFY(waitFinished(window));
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(window.Find->queryEdit, QStringLiteral("costela"));
        struct Step {
            Qt::KeyboardModifiers modifiers;
            int key;
            const char* hit;
            int page;
        };
        const Step steps[] = {
            {Qt::NoModifier, Qt::Key_Return, "Costela 20", 1}, {Qt::NoModifier, Qt::Key_F3, "Costela 90", 2},
            {Qt::NoModifier, Qt::Key_F3, "Costela 180", 4},   {Qt::NoModifier, Qt::Key_F3, "Costela 20", 1},
            {Qt::ShiftModifier, Qt::Key_F3, "Costela 180", 4}, {Qt::ShiftModifier, Qt::Key_F3, "Costela 90", 2},
        };
        for (const Step& step : steps) {
            QTest::keyClick(window.Find->queryEdit, Qt::Key(step.key), step.modifiers);
            QTRY_VERIFY(!window.Find->finder().isSearching());
            QCOMPARE(hitText(window), QString::fromLatin1(step.hit));
            QCOMPARE(window.ppViewer1->absolutePageNo(), step.page);
        }
        // From the page box too.
        window.NumEdit1->setFocus();
        QTest::keyClick(window.NumEdit1, Qt::Key_F3);
        QTRY_COMPARE(hitText(window), QStringLiteral("Costela 180"));
        QCOMPARE(window.NumEdit1->value(), 4.0);
    });
}

// Said only once every page is produced and read; nothing moves, and the
// mark of an earlier hit goes.
void TestTFPreviewFind::textNoPageHoldsIsNotFound()
{
    ListReport list(3000);
    TF_Preview window;
    bool producedAllWhenSaid = false;
    connect(&window.Find->finder(), &framework::PageFinder::notFound, this,
            [&] { producedAllWhenSaid = window.ppViewer1->pageCountKnown(); });
    preview(window, *list.report, [&] {
        QTRY_VERIFY(window.ppViewer1->pageCount() > 0);
        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(window.Find->queryEdit, QStringLiteral("Caixa 3"));
        QTest::keyClick(window.Find->queryEdit, Qt::Key_Return);
        QTRY_VERIFY(window.ppViewer1->hasHit());
        QCOMPARE(window.ppViewer1->absolutePageNo(), 1);
        window.Find->queryEdit->selectAll();
        QTest::keyClicks(window.Find->queryEdit, QStringLiteral("Picanha"));
        QTest::keyClick(window.Find->queryEdit, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(window.Find->messageLabel->text(), QStringLiteral("Texto não encontrado."), 30000);
        QVERIFY(producedAllWhenSaid);
        QCOMPARE(window.ppViewer1->pageCount(), 60);
        QVERIFY(!window.Find->finder().hit().isValid());
        QVERIFY(!window.ppViewer1->hasHit());
        QCOMPARE(window.ppViewer1->absolutePageNo(), 1);
        // Typing again clears the message.
        QTest::keyClicks(window.Find->queryEdit, QStringLiteral("s"));
        QCOMPARE(window.Find->messageLabel->text(), QString());
    });
}

void TestTFPreviewFind::escClosesTheBoxOnly_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("boxShown");
    QTest::addColumn<bool>("previewShown");
    QTest::newRow("Esc while typing closes the box only") << QStringList{"Ctrl+F", "caixa 3", "Esc"} << false << true;
    QTest::newRow("Esc after a search closes the box only") << QStringList{"Ctrl+F", "caixa 90", "Enter", "Esc"} << false
                                                            << true;
    QTest::newRow("Esc once the box is closed closes the preview") << QStringList{"Ctrl+F", "Esc", "Esc"} << false << false;
    QTest::newRow("Ctrl+F opens the box again") << QStringList{"Ctrl+F", "Esc", "Ctrl+F"} << true << true;
}

// The keys are pressed one after the other on the control that has the
// focus, as the user's keyboard sends them.
void TestTFPreviewFind::escClosesTheBoxOnly()
{
    QFETCH(QStringList, keys);
    QFETCH(bool, boxShown);
    QFETCH(bool, previewShown);
    ListReport list(120);
    TF_Preview window;
    preview(window, *list.report, [&] {
        QVERIFY(waitFinished(window));
        int shownBefore = -1;
        for (const QString& key : keys) {
            QTRY_VERIFY(!window.Find->finder().isSearching());
            shownBefore = window.ppViewer1->verticalScrollBar()->value();
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
            if (key == QLatin1String("Ctrl+F"))
                QTest::keyClick(focus, Qt::Key_F, Qt::ControlModifier);
            else if (key == QLatin1String("Esc"))
                QTest::keyClick(focus, Qt::Key_Escape);
            else if (key == QLatin1String("Enter"))
                QTest::keyClick(focus, Qt::Key_Return);
            else
                QTest::keyClicks(focus, key);
        }
        QTRY_VERIFY(!window.Find->finder().isSearching());
        QCOMPARE(window.Find->isVisible(), boxShown);
        QCOMPARE(window.isVisible(), previewShown);
        if (previewShown && !boxShown) {
            QVERIFY(window.ppViewer1->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == window.ppViewer1);
            // The pages stay where the search left them.
            QCOMPARE(window.ppViewer1->verticalScrollBar()->value(), shownBefore);
        }
        if (boxShown)
            QCOMPARE(QApplication::focusWidget(), window.Find->queryEdit);
    });
}

QTEST_MAIN(TestTFPreviewFind)
#include "test_tf_preview_find.moc"
