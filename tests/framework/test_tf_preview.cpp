// The preview window on small in-memory reports: pages shown while later
// ones are produced, the page box keys, continuous scrolling, the zoom list
// and Ctrl+wheel, the thumbnail strip, the menu shortcuts, Esc stopping
// production, and errors of the report reaching the application's
// exception handler.

#include <cmath>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QPrintDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "framework/pageproducer.h"
#include "framework/pageviewer.h"
#include "framework/previewrunner.h"
#include "framework/tf_preview.h"
#include "framework/thumbnailstrip.h"
#include "framework/tnumedit.h"
#include "previewfixture.h"
#include "ui/application.h"
#include "ui/qttranslations.h"
#include "ui/speedbutton.h"

using framework::PageProducer;
using framework::PageViewer;
using framework::TF_Preview;

namespace {

// Collects what reaches the application's exception handler.
struct CaughtErrors {
    // Installs a handler that appends each exception's what() text, read as UTF-8, to messages in
    // the order the errors arrive. The handler captures this, so the object must stay alive for as
    // long as anything can raise an error.
    CaughtErrors()
    {
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { messages << QString::fromUtf8(e.what()); });
    }
    // Clears the handler so that an error raised after this object is gone cannot reach a dangling
    // this.
    ~CaughtErrors() { ui::setExceptionHandler({}); }
    QStringList messages;
};

// Chooses printing into the PDF file at path in the print dialog, once it is open.
void printIntoFile(const QString& path)
{
    // The timer that calls this is set before the click or key that opens the dialog, so the
    // dialog may not be the active modal widget yet. In that case it tries again every 20 ms, with
    // no limit on the tries.
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
        QTimer::singleShot(20, [path] { printIntoFile(path); });
        return;
    }
    // The file name field is found by its object name. If it is missing, the dialog is accepted
    // with whatever output it already had.
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (file)
        file->setText(path);
    // Accepting closes the modal dialog, and control goes back to the preview, which then prints.
    dialog->accept();
}

// Positions measured against one page's own scroll range; expectedPosition turns each of them into
// a scroll bar value.
enum class Scroll { Top, Bottom, OneStepDown, OneStepUp, TenStepsDown, TenStepsUpFromBottom };

// The scroll position expected on page of viewer; the pages stand one
// under the other, so a page's top and bottom are its own.
int expectedPosition(const PageViewer& viewer, int page, Scroll scroll)
{
    // Worked example: with top 1000, bottom 2500 and step 20, TenStepsDown gives 1200, OneStepUp
    // gives 980 and TenStepsUpFromBottom gives 2300.
    const int top = viewer.pageScrollTop(page);
    const int bottom = viewer.pageScrollBottom(page);
    const int step = viewer.verticalScrollBar()->singleStep();
    switch (scroll) {
    case Scroll::Top: return top;
    case Scroll::Bottom: return bottom;
    case Scroll::OneStepDown: return top + step;
    case Scroll::OneStepUp: return top - step;
    case Scroll::TenStepsDown: return top + 10 * step;
    case Scroll::TenStepsUpFromBottom: return bottom - 10 * step;
    }
    // Reached only for a value outside the listed enumerators.
    return -1;
}

// Turns the mouse wheel over the viewer's viewport at point by delta
// (120 a notch, positive away from the user), with modifiers.
void turnWheel(PageViewer& viewer, const QPoint& point, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The wheel event goes to the viewport, because a scroll area receives its wheel input there.
    // The pixel delta is left empty, so only the angle delta carries the turn. sendEvent delivers
    // the event synchronously, so its effects can be checked as soon as the call returns.
    QWidget* viewport = viewer.viewport();
    QWheelEvent wheel(point, viewport->mapToGlobal(point), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

} // namespace

// Registers Scroll with the meta-type system, which addColumn and QFETCH need in order to carry it
// in a data table.
Q_DECLARE_METATYPE(Scroll)

class TestTFPreview : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test. A slot X that has an X_data slot runs once for
    // each row of X_data.
    void firstPageWhileLaterPagesAreProduced();
    void lastPageWaitsForTheEnd();
    void pageBoxKeys_data();
    void pageBoxKeys();
    void pageDownRunsThroughThePageToTheNext();
    void enterInThePageBoxShowsThePage();
    void pageBoxValueNotAWholeNumber();
    void pageBoxRules();
    void continuousScrollingMovesThePageBox();
    void zoom_data();
    void zoom();
    void ctrlWheelZoomsAboutTheCursor_data();
    void ctrlWheelZoomsAboutTheCursor();
    void thumbnailsFollowThePages();
    void thumbnailsAreDrawnOnlyInView();
    void menuShortcutsMoveTheFocus();
    void closingStopsProduction_data();
    void closingStopsProduction();
    void reportErrorReachesTheExceptionHandler();
    void printToPdfFile();
    void printDialogSpeaksTheUsersLanguage_data();
    void printDialogSpeaksTheUsersLanguage();
    void printWindowReachesThePreview();
};

void TestTFPreview::firstPageWhileLaterPagesAreProduced()
{
    // The count in the comment implies 50 rows a page; the other tests rely on the same ratio
    // (2000 rows give 40 pages, 250 give 5).
    ListReport list(3000); // 60 pages
    TF_Preview window;
    QStringList firstStatus;
    int firstShown = 0;
    // Starts as true, so the check !firstKnown at the end passes only if the lambda actually ran
    // and recorded false.
    bool firstKnown = true;
    // Records the state only for the first pagesAdded signal, and only if that signal brings
    // exactly one page. If the first batch carries more than one page, nothing is recorded and the
    // final comparison of firstStatus fails.
    connect(&window.ppViewer1->producer(), &PageProducer::pagesAdded, this, [&](int count) {
        if (count > 1 || !firstStatus.isEmpty())
            return;
        firstStatus << window.L_Status->text();
        firstShown = window.ppViewer1->absolutePageNo();
        firstKnown = window.ppViewer1->pageCountKnown();
    });
    // The checks in the body run while the window is shown. The checks after the call run only
    // once preview has returned.
    preview(window, *list.report, [&] {
        QTRY_VERIFY(window.ppViewer1->pageCount() > 0);
        // The page is on the screen: the viewport shows white paper.
        const QImage shown = window.ppViewer1->viewport()->grab().toImage();
        // Sample taken at the horizontal middle, 40 pixels from the top, where the first page's
        // paper is expected rather than the grey background.
        QCOMPARE(shown.pixelColor(shown.width() / 2, 40), QColor(Qt::white));
        QVERIFY(waitFinished(window));
        QCOMPARE(window.ppViewer1->pageCount(), 60);
        // Once production has finished, the status carries no "generating" suffix and the total is
        // known.
        QCOMPARE(window.L_Status->text(), QStringLiteral("Página 1 de 60"));
        QCOMPARE(window.NumEdit1->value(), 1.0);
    });
    // When the first page came, it was shown with the count still unknown.
    QCOMPARE(firstStatus, QStringList{QStringLiteral("Página 1 de ? - gerando a página 2...")});
    QCOMPARE(firstShown, 1);
    QVERIFY(!firstKnown);
}

void TestTFPreview::lastPageWaitsForTheEnd()
{
    ListReport list(2000); // 40 pages
    TF_Preview window;
    preview(window, *list.report, [&] {
        QTRY_VERIFY(window.ppViewer1->pageCount() > 0);
        QVERIFY(!window.ppViewer1->pageCountKnown());
        // Ctrl+End is pressed while the count is still unknown. The jump to the last page can
        // therefore land only when production ends, which is why the wait is long (30 s).
        QTest::keyClick(window.NumEdit1, Qt::Key_End, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(window.ppViewer1->absolutePageNo(), 40, 30000);
        QVERIFY(window.ppViewer1->pageCountKnown());
        QCOMPARE(window.NumEdit1->value(), 40.0);
        QCOMPARE(window.L_Status->text(), QStringLiteral("Página 40 de 40"));
    });
}

// Every row starts on a 5-page report at 150% zoom. startAtBottom chooses which edge of startPage
// is shown first, and page/scroll give the expected page and its position.
void TestTFPreview::pageBoxKeys_data()
{
    QTest::addColumn<int>("startPage");
    QTest::addColumn<bool>("startAtBottom");
    QTest::addColumn<int>("key");
    // Modifiers are held as an int and cast back to Qt::KeyboardModifiers in pageBoxKeys.
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("page");
    QTest::addColumn<Scroll>("scroll");
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("page down scrolls ten steps")
        << 2 << false << int(Qt::Key_PageDown) << none << 2 << Scroll::TenStepsDown;
    QTest::newRow("page down at the bottom: top of the next page")
        << 2 << true << int(Qt::Key_PageDown) << none << 3 << Scroll::Top;
    // Page 5 is the last page of the 5-row report used by pageBoxKeys, so no next page exists.
    QTest::newRow("page down at the bottom of the last page stays")
        << 5 << true << int(Qt::Key_PageDown) << none << 5 << Scroll::Bottom;
    QTest::newRow("page up scrolls ten steps") << 2 << true << int(Qt::Key_PageUp) << none << 2
                                               << Scroll::TenStepsUpFromBottom;
    QTest::newRow("page up at the top: bottom of the previous page")
        << 2 << false << int(Qt::Key_PageUp) << none << 1 << Scroll::Bottom;
    QTest::newRow("page up at the top of the first page stays") << 1 << false << int(Qt::Key_PageUp) << none << 1
                                                                << Scroll::Top;
    QTest::newRow("ctrl+home: first page") << 3 << true << int(Qt::Key_Home) << ctrl << 1 << Scroll::Top;
    QTest::newRow("ctrl+end: last page") << 3 << false << int(Qt::Key_End) << ctrl << 5 << Scroll::Top;
    QTest::newRow("home scrolls to the top") << 3 << true << int(Qt::Key_Home) << none << 3 << Scroll::Top;
    QTest::newRow("end scrolls to the bottom") << 3 << false << int(Qt::Key_End) << none << 3 << Scroll::Bottom;
    QTest::newRow("down: one step") << 3 << false << int(Qt::Key_Down) << none << 3 << Scroll::OneStepDown;
    QTest::newRow("up at the top of the first page stays")
        << 1 << false << int(Qt::Key_Up) << none << 1 << Scroll::Top;
    // The view moves one step above page 3's top, into the gap or the previous page's foot. The
    // page number is still expected to read 3.
    QTest::newRow("up at the top of a page shows the foot of the previous one")
        << 3 << false << int(Qt::Key_Up) << none << 3 << Scroll::OneStepUp;
}

void TestTFPreview::pageBoxKeys()
{
    QFETCH(int, startPage);
    QFETCH(bool, startAtBottom);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, page);
    QFETCH(Scroll, scroll);
    ListReport list(250); // 5 pages
    TF_Preview window;
    preview(window, *list.report, [&] {
        QVERIFY(waitFinished(window));
        PageViewer* viewer = window.ppViewer1;
        // 150% makes a page taller than ten single steps. The check after gotoPage confirms this,
        // because the ten-step rows could not happen otherwise.
        viewer->setZoom({framework::ZoomSetting::Percentage, 150});
        viewer->gotoPage(startPage, startAtBottom ? PageViewer::Edge::Bottom : PageViewer::Edge::Top);
        QScrollBar* v = viewer->verticalScrollBar();
        // At 150% the page is more than twice the height of the window.
        QVERIFY(viewer->pageScrollBottom(1) - viewer->pageScrollTop(1) > 10 * v->singleStep());
        // The key goes to the page box, not the viewer; the box must pass the navigation keys on
        // to the viewer.
        QTest::keyClick(window.NumEdit1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(viewer->absolutePageNo(), page);
        // The expected value is computed after the key press, from the viewer's geometry at that
        // moment.
        QCOMPARE(v->value(), expectedPosition(*viewer, page, scroll));
        QCOMPARE(window.NumEdit1->value(), double(page));
    });
}

void TestTFPreview::pageDownRunsThroughThePageToTheNext()
{
    ListReport list(150);
    TF_Preview window;
    preview(window, *list.report, [&] {
        QVERIFY(waitFinished(window));
        window.ppViewer1->setZoom({framework::ZoomSetting::Percentage, 150});
        QScrollBar* v = window.ppViewer1->verticalScrollBar();
        const int tenSteps = 10 * v->singleStep();
        const int pageRange = window.ppViewer1->pageScrollBottom(1) - window.ppViewer1->pageScrollTop(1);
        // This is a ceiling division. Example: a page range of 2500 and ten steps of 200 give
        // (2500 + 199) / 200 = 13 presses to reach the bottom.
        const int pressesThroughThePage = (pageRange + tenSteps - 1) / tenSteps;
        QVERIFY(pressesThroughThePage > 1);
        int presses = 0;
        // The bound of 100 presses keeps the loop from running forever if the page never changes.
        while (window.ppViewer1->absolutePageNo() == 1 && presses < 100) {
            QTest::keyClick(window.NumEdit1, Qt::Key_PageDown);
            ++presses;
        }
        // Through the page to its bottom, then one more press for the next page.
        QCOMPARE(presses, pressesThroughThePage + 1);
        QCOMPARE(window.ppViewer1->absolutePageNo(), 2);
        QCOMPARE(v->value(), window.ppViewer1->pageScrollTop(2));
    });
}

void TestTFPreview::enterInThePageBoxShowsThePage()
{
    ListReport list(500); // 10 pages
    TF_Preview window;
    preview(window, *list.report, [&] {
        QVERIFY(waitFinished(window));
        window.NumEdit1->setFocus();
        // Focusing the box selects its whole number, so the digits typed afterwards replace it
        // instead of being appended.
        QCOMPARE(window.NumEdit1->selectedText(), QStringLiteral("1"));
        // The first focus has the pages produced again.
        QVERIFY(waitFinished(window));
        QTest::keyClicks(window.NumEdit1, QStringLiteral("7"));
        QTest::keyClick(window.NumEdit1, Qt::Key_Return);
        QCOMPARE(window.ppViewer1->absolutePageNo(), 7);
        QCOMPARE(window.L_Status->text(), QStringLiteral("Página 7 de 10"));

        // The box follows the page however it changes.
        window.SpeedButton5->click();
        // Clicking SpeedButton5 from page 7 leads to page 8. The box text follows the change even
        // though it was never typed into.
        QCOMPARE(window.ppViewer1->absolutePageNo(), 8);
        QCOMPARE(window.NumEdit1->text(), QStringLiteral("8"));
        window.SpeedButton3->click();
        QCOMPARE(window.NumEdit1->text(), QStringLiteral("1"));

        // A number past the end shows the last page.
        window.NumEdit1->selectAll();
        QTest::keyClicks(window.NumEdit1, QStringLiteral("99"));
        // The keypad Enter key is accepted as well as Return.
        QTest::keyClick(window.NumEdit1, Qt::Key_Enter);
        QCOMPARE(window.ppViewer1->absolutePageNo(), 10);
        QCOMPARE(window.NumEdit1->text(), QStringLiteral("10"));
    });
}

void TestTFPreview::pageBoxValueNotAWholeNumber()
{
    ListReport list(200);
    TF_Preview window;
    // Set up here so that the conversion error from the box reaches messages, not the default
    // handler.
    CaughtErrors errors;
    preview(window, *list.report, [&] {
        QVERIFY(waitFinished(window));
        window.ppViewer1->gotoPage(2);
        // Pasted text is taken as it stands.
        window.NumEdit1->setText(QStringLiteral("3,5"));
        QTest::keyClick(window.NumEdit1, Qt::Key_Return);
        // The bad value is reported through the exception handler. The page stays at 2 and the
        // window stays open.
        QCOMPARE(errors.messages, QStringList{QStringLiteral("'3,5' não é um número inteiro válido")});
        QCOMPARE(window.ppViewer1->absolutePageNo(), 2);
        QVERIFY(window.isVisible());
    });
}

// A click into the box selects its number, so typing replaces it; a number
// past either end is brought back to the page shown; the buttons lead only
// to pages that exist; the first focus of a showing produces the pages
// again, later ones do not.
void TestTFPreview::pageBoxRules()
{
    ListReport list(250); // 5 pages
    TF_Preview window;
    // The spy is attached before preview so that it sees every state change, including the first
    // production.
    QSignalSpy states(&window.ppViewer1->producer(), &PageProducer::stateChanged);
    preview(window, *list.report, [&] {
        QVERIFY(waitFinished(window));
        // Counts how many times the producer entered Producing among all the state changes
        // recorded so far.
        const auto productions = [&] {
            return std::count_if(states.begin(), states.end(), [](const QList<QVariant>& change) {
                return change.front().value<PageProducer::State>() == PageProducer::State::Producing;
            });
        };
        // The box takes the focus when the window opens: its first focus.
        QVERIFY(window.Executed());
        const auto before = productions();
        // Two productions: the first one, and the one started by the box's first focus when the
        // window opens.
        QCOMPARE(before, 2);
        const auto buttons = [&] {
            return QList<bool>{window.SpeedButton3->isEnabled(), window.SpeedButton4->isEnabled(),
                               window.SpeedButton5->isEnabled(), window.SpeedButton6->isEnabled()};
        };
        // On page 1 the first two buttons are disabled and the last two are enabled. On page 3 all
        // four are enabled; on the last page only the first two are.
        QCOMPARE(buttons(), (QList<bool>{false, false, true, true}));

        // Moving the focus away first makes the following click a real re-entry into the box,
        // which selects its text again.
        window.AdrockComboBox1->setFocus();
        QTest::mouseClick(window.NumEdit1, Qt::LeftButton);
        QVERIFY(window.NumEdit1->hasFocus());
        QCOMPARE(window.NumEdit1->selectedText(), QStringLiteral("1"));
        QTest::keyClicks(window.NumEdit1, QStringLiteral("3"));
        QCOMPARE(window.NumEdit1->text(), QStringLiteral("3"));
        QTest::keyClick(window.NumEdit1, Qt::Key_Return);
        QCOMPARE(window.ppViewer1->absolutePageNo(), 3);
        QCOMPARE(buttons(), (QList<bool>{true, true, true, true}));

        window.SpeedButton6->click();
        QCOMPARE(window.ppViewer1->absolutePageNo(), 5);
        QCOMPARE(buttons(), (QList<bool>{true, true, false, false}));
        struct Typed {
            const char* text;
            const char* shown;
        };
        // Each row gives the typed text and the number shown afterwards. For example, 1800 on a
        // 5-page report comes back as 5, 0 comes back as 1, and 4 stays 4. The status line shows
        // the same page.
        for (const Typed& typed : {Typed{"1800", "5"}, Typed{"0", "1"}, Typed{"4", "4"}}) {
            window.NumEdit1->selectAll();
            QTest::keyClicks(window.NumEdit1, QString::fromLatin1(typed.text));
            QTest::keyClick(window.NumEdit1, Qt::Key_Return);
            QCOMPARE(window.NumEdit1->text(), QString::fromLatin1(typed.shown));
            QCOMPARE(window.L_Status->text(), QStringLiteral("Página %1 de 5").arg(QLatin1String(typed.shown)));
        }

        // Coming back to the box produces nothing again in this showing.
        window.AdrockComboBox1->setFocus();
        QTest::mouseClick(window.NumEdit1, Qt::LeftButton);
        QCOMPARE(window.NumEdit1->selectedText(), QStringLiteral("4"));
        // The count of productions is unchanged, so the later focus did not start production
        // again.
        QCOMPARE(productions(), before);
    });
}

// The wheel runs through the pages one under the other; the page box, the
// status line and the thumbnail strip follow the page that fills the view.
void TestTFPreview::continuousScrollingMovesThePageBox()
{
    ListReport list(500); // 10 pages
    TF_Preview window;
    preview(window, *list.report, [&] {
        QVERIFY(waitFinished(window));
        PageViewer* viewer = window.ppViewer1;
        const QPoint middle = viewer->viewport()->rect().center();
        int notches = 0;
        // A delta of -120 is one notch toward the user, which scrolls down. The loop stops at the
        // first page change, or after 200 notches.
        while (viewer->absolutePageNo() == 1 && notches < 200) {
            turnWheel(*viewer, middle, -120);
            ++notches;
        }
        QCOMPARE(viewer->absolutePageNo(), 2);
        // More than one notch is needed, so a single notch scrolls within the page and does not
        // jump a whole page.
        QVERIFY(notches > 1);
        QCOMPARE(window.NumEdit1->value(), 2.0);
        QCOMPARE(window.L_Status->text(), QStringLiteral("Página 2 de 10"));
        // Thumbnail rows are zero-based, so row 1 is page 2.
        QCOMPARE(window.Thumbnails->currentIndex().row(), 1);
        // Page 2 has more of the view than page 1 now.
        const QRect first = viewer->viewportRect(0, QRectF(0, 0, 210, 297)) & viewer->viewport()->rect();
        const QRect second = viewer->viewportRect(1, QRectF(0, 0, 210, 297)) & viewer->viewport()->rect();
        QVERIFY(second.height() > first.height());

        // Where two pages meet, the foot of one, the gap and the head of the next are on the screen.
        QScrollBar* v = viewer->verticalScrollBar();
        const int half = viewer->viewport()->height() / 2;
        // This puts page 7's scroll top at the middle of the view. Page 6 fills the upper half, so
        // it is the page reported.
        v->setValue(viewer->pageScrollTop(7) - half);
        QCOMPARE(viewer->absolutePageNo(), 6);
        QCOMPARE(window.NumEdit1->value(), 6.0);
        const QImage shown = viewer->viewport()->grab().toImage();
        const int x = shown.width() / 2;
        // Samples taken from the middle row downward: 5 pixels above it is page 6's white foot, 15
        // below is the non-white gap, and 35 below is page 7's white head.
        QCOMPARE(shown.pixelColor(x, half - 5), QColor(Qt::white));
        QVERIFY(shown.pixelColor(x, half + 15) != QColor(Qt::white));
        QCOMPARE(shown.pixelColor(x, half + 35), QColor(Qt::white));
    });
}

void TestTFPreview::zoom_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("percentage"); // 0: fitted to the viewer
    QTest::newRow("normal size") << "Tamanho Normal" << 100;
    QTest::newRow("ten per cent") << "10%" << 10;
    QTest::newRow("half") << "50%" << 50;
    QTest::newRow("one and a half") << "150%" << 150;
    QTest::newRow("whole page") << "Página Inteira" << 0;
    QTest::newRow("page width") << "Largura da Página" << 0;
}

void TestTFPreview::zoom()
{
    QFETCH(QString, item);
    QFETCH(int, percentage);
    ListReport list(60);
    TF_Preview window;
    preview(window, *list.report, [&] {
        QVERIFY(waitFinished(window));
        // Index 0 is the page-width item, which the window starts with.
        QCOMPARE(window.AdrockComboBox1->currentIndex(), 0);
        PageViewer* viewer = window.ppViewer1;
        // Leave page width first, so that choosing it again is a change.
        window.AdrockComboBox1->setCurrentIndex(window.AdrockComboBox1->findText(QStringLiteral("75%")));
        window.AdrockComboBox1->setCurrentIndex(window.AdrockComboBox1->findText(item));
        QCOMPARE(window.AdrockComboBox1->currentText(), item);
        // After a choice in the list, the focus goes back to the page box.
        QVERIFY(window.NumEdit1->hasFocus());
        const QSizeF pageMm(210, 297);
        const QSize pagePixels = (pageMm * viewer->pixelsPerMm()).toSize();
        // The fitted modes are checked against the viewport less 60 pixels in each direction.
        const QSize room = viewer->viewport()->size() - QSize(60, 60);
        if (percentage > 0)
            QCOMPARE(viewer->pixelsPerMm(), percentage / 100.0 * viewer->logicalDpiX() / 25.4);
        else if (item == QStringLiteral("Página Inteira"))
            // The page fits, and fills the room in one direction.
            QVERIFY(pagePixels.height() <= room.height() && pagePixels.width() <= room.width() &&
                    (pagePixels.height() >= room.height() - 1 || pagePixels.width() >= room.width() - 1));
        else
            QVERIFY(pagePixels.width() <= room.width() && pagePixels.width() >= room.width() - 1);
    });
}

void TestTFPreview::ctrlWheelZoomsAboutTheCursor_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("item"); // the zoom list's item afterwards; empty: none
    // Whether the page is wider than the view at both zooms, so that the
    // horizontal scroll bar can keep the spot under the cursor.
    QTest::addColumn<bool>("wide");
    // A notch away from the user multiplies the zoom by 1.25: 100 becomes 125, and one notch back
    // gives 100 / 1.25 = 80.
    QTest::newRow("a notch away zooms in by a quarter") << 100 << 120 << 125 << "" << true;
    QTest::newRow("a notch back zooms out") << 100 << -120 << 80 << "" << false;
    // 240 counts as two notches: 100 × 1.25 × 1.25 = 156.25, which shows as 156.
    QTest::newRow("two notches at once") << 100 << 240 << 156 << "" << true;
    // 80 × 1.25 = 100 is a listed percentage, so the list shows its item. Where the result has no
    // item, the list text is expected to be empty.
    QTest::newRow("onto a listed percentage selects its item") << 80 << 120 << 100 << "100%" << false;
    // The zoom is clamped to the range 10 to 400. At either end the wheel leaves it unchanged.
    QTest::newRow("never below ten per cent") << 10 << -120 << 10 << "10%" << false;
    QTest::newRow("never above four hundred per cent") << 400 << 120 << 400 << "" << true;
}

void TestTFPreview::ctrlWheelZoomsAboutTheCursor()
{
    QFETCH(int, from);
    QFETCH(int, delta);
    QFETCH(int, to);
    QFETCH(QString, item);
    QFETCH(bool, wide);
    ListReport list(500);
    TF_Preview window;
    preview(window, *list.report, [&] {
        QVERIFY(waitFinished(window));
        PageViewer* viewer = window.ppViewer1;
        viewer->setZoom({framework::ZoomSetting::Percentage, from});
        viewer->gotoPage(3);
        // The cursor is set at one third of the width and half of the height, off-centre, so that
        // keeping the spot needs real scroll adjustment.
        const QPoint cursor(viewer->viewport()->width() / 3, viewer->viewport()->height() / 2);
        // spotAt maps a viewport point to a page index and a position on that page in millimetres.
        const PageViewer::Spot before = viewer->spotAt(cursor);
        turnWheel(*viewer, cursor, delta, Qt::ControlModifier);
        QCOMPARE(viewer->zoom().percentage, to);
        QCOMPARE(viewer->pixelsPerMm(), to / 100.0 * viewer->logicalDpiX() / 25.4);
        QCOMPARE(window.AdrockComboBox1->currentText(), item);
        QCOMPARE(viewer->absolutePageNo(), 3);
        // The spot of the page under the cursor stays under it (to a pixel).
        const PageViewer::Spot after = viewer->spotAt(cursor);
        // The tolerance is one pixel measured in millimetres at the coarser of the two zooms.
        // Example: going from 100% to 80% at 96 dpi gives min(3.02, 3.78) px/mm, so about 0.33 mm.
        const double pixel = 1 / std::min(viewer->pixelsPerMm(), from / 100.0 * viewer->logicalDpiX() / 25.4);
        QCOMPARE(after.pageIndex, before.pageIndex);
        QVERIFY2(std::abs(after.mm.y() - before.mm.y()) <= pixel, qPrintable(QString::number(after.mm.y() - before.mm.y())));
        // The horizontal position is checked only when the page is wider than the view at both
        // zooms, because otherwise there is no horizontal scroll to keep it.
        if (wide)
            QVERIFY2(std::abs(after.mm.x() - before.mm.x()) <= pixel,
                     qPrintable(QString::number(after.mm.x() - before.mm.x())));
    });
}

// One thumbnail per page; a click shows its page, and the page shown has
// its thumbnail selected.
void TestTFPreview::thumbnailsFollowThePages()
{
    ListReport list(500); // 10 pages
    TF_Preview window;
    preview(window, *list.report, [&] {
        QVERIFY(waitFinished(window));
        framework::ThumbnailStrip* strip = window.Thumbnails;
        QCOMPARE(strip->model()->rowCount(), 10);
        // Row 5 displays "6", so each thumbnail's text is its one-based page number.
        QCOMPARE(strip->model()->index(5, 0).data().toString(), QStringLiteral("6"));
        const QModelIndex sixth = strip->model()->index(5, 0);
        // Scrolling the strip first places the sixth thumbnail inside the viewport, so its visual
        // rectangle can be clicked.
        strip->scrollTo(sixth);
        QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, strip->visualRect(sixth).center());
        QCOMPARE(window.ppViewer1->absolutePageNo(), 6);
        QCOMPARE(window.NumEdit1->value(), 6.0);
        window.SpeedButton3->click();
        QCOMPARE(strip->currentIndex().row(), 0);
        // A thumbnail is the page drawn small: white paper with the page's dark texts.
        const QImage picture = strip->model()->index(0, 0).data(Qt::DecorationRole).value<QImage>();
        // Thumbnails are 100 pixels wide. The centre sample expects paper, not text.
        QCOMPARE(picture.width(), 100);
        QCOMPARE(picture.pixelColor(50, picture.height() / 2), QColor(Qt::white));
        bool ink = false;
        // Searches the top quarter, skipping two pixels at each side, for any pixel darker than
        // lightness 160.
        for (int y = 0; y < picture.height() / 4 && !ink; ++y)
            for (int x = 2; x < picture.width() - 2 && !ink; ++x)
                ink = picture.pixelColor(x, y).lightness() < 160;
        QVERIFY(ink);
    });
}

// Of a long report only the thumbnails in the strip's view are drawn.
void TestTFPreview::thumbnailsAreDrawnOnlyInView()
{
    ListReport list(100000); // 2,000 pages
    TF_Preview window;
    preview(window, *list.report, [&] {
        framework::ThumbnailStrip* strip = window.Thumbnails;
        // Waits up to 60 s for at least 200 thumbnails, which is more than the strip can show at
        // once.
        QTRY_VERIFY_WITH_TIMEOUT(strip->model()->rowCount() >= 200, 60000);
        // Grabbing forces the viewport to paint, so the thumbnails in view are drawn before they
        // are counted.
        strip->viewport()->grab();
        const QModelIndex top = strip->indexAt(QPoint(10, 10));
        const QModelIndex bottom = strip->indexAt(QPoint(10, strip->viewport()->height() - 10));
        // If no item sits near the bottom edge, the strip is not full, and the count runs to the
        // last row.
        const int inView = (bottom.isValid() ? bottom.row() : strip->model()->rowCount() - 1) - top.row() + 1;
        QVERIFY(strip->thumbnailsDrawn() > 0);
        // One thumbnail beyond the count in view is allowed.
        QVERIFY2(strip->thumbnailsDrawn() <= inView + 1,
                 qPrintable(QStringLiteral("%1 drawn, %2 in view").arg(strip->thumbnailsDrawn()).arg(inView)));
        // Closing ends the showing without waiting for all 2,000 pages.
        window.close();
    });
}

void TestTFPreview::menuShortcutsMoveTheFocus()
{
    ListReport list(60);
    TF_Preview window;
    preview(window, *list.report, [&] {
        QVERIFY(waitFinished(window));
        window.NumEdit1->setFocus();
        // Ctrl+Z is the zoom, not the box's undo.
        QTest::keyClick(window.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(window.AdrockComboBox1->hasFocus());
        QTest::keyClick(window.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
        QVERIFY(window.NumEdit1->hasFocus());
        QStringList captions;
        for (QAction* action : window.PopupMenu1->actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        QCOMPARE(captions, (QStringList{"Imprime", "-", "Ir para página ...", "Zoom", "-", "Sair"}));
    });
}

void TestTFPreview::closingStopsProduction_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("close box") << false;
}

void TestTFPreview::closingStopsProduction()
{
    QFETCH(bool, escape);
    ListReport list(100000); // 2,000 pages
    TF_Preview window;
    // The spy records every state the producer goes through during the showing, for the checks
    // made after preview returns.
    QSignalSpy states(&window.ppViewer1->producer(), &PageProducer::stateChanged);
    preview(window, *list.report, [&] {
        QTRY_VERIFY(window.ppViewer1->pageCount() > 0);
        if (escape)
            QTest::keyClick(window.NumEdit1, Qt::Key_Escape);
        else
            window.close();
        // Right after the key or close, the window is hidden and production is already cancelled,
        // with fewer pages than the full 2,000.
        QVERIFY(!window.isVisible());
        QCOMPARE(window.ppViewer1->producer().state(), PageProducer::State::Cancelled);
        QVERIFY(window.ppViewer1->pageCount() < 2000);
    });
    QList<PageProducer::State> seen;
    for (const QList<QVariant>& change : states)
        seen << change.front().value<PageProducer::State>();
    // The recorded states contain Cancelled and no Finished, so production never ran to the end.
    QVERIFY(seen.contains(PageProducer::State::Cancelled));
    QVERIFY(!seen.contains(PageProducer::State::Finished));
    // Execute has let go of the report.
    QCOMPARE(window.ppViewer1->producer().state(), PageProducer::State::Idle);
}

void TestTFPreview::reportErrorReachesTheExceptionHandler()
{
    ListReport list(500);
    // Throws while the detail band is being prepared for the row whose ITEM is "Caixa 120", so
    // production stops partway through.
    list.report->onBeforePrint(QStringLiteral("detail"), [](reportengine::BandEvent& event) {
        if (event.value(QStringLiteral("ITEM")) == QLatin1String("Caixa 120"))
            throw std::runtime_error("leitura da caixa 120 falhou");
    });
    TF_Preview window;
    CaughtErrors errors;
    preview(window, *list.report, [&] {
        // QTRY_COMPARE waits, because the error arrives while production is still running.
        QTRY_COMPARE(errors.messages.size(), 1);
        QVERIFY2(errors.messages.front().contains(QLatin1String("leitura da caixa 120 falhou")),
                 qPrintable(errors.messages.front()));
        // The window stays with the pages produced before the error.
        QVERIFY(window.isVisible());
        QCOMPARE(window.ppViewer1->producer().state(), PageProducer::State::Failed);
        // The pages produced before the error remain available, and the test expects two of them.
        QCOMPARE(window.ppViewer1->pageCount(), 2);
        window.SpeedButton6->click();
        QCOMPARE(window.ppViewer1->absolutePageNo(), 2);
        QCOMPARE(window.L_Status->text(), QStringLiteral("Página 2 de 2 - geração interrompida por erro"));
        // An incomplete report is not printed.
        window.B_Imprime->click();
        // The refusal to print comes as a second message through the same handler.
        QCOMPARE(errors.messages.size(), 2);
    });
}

void TestTFPreview::printToPdfFile()
{
    ListReport list(120); // 3 pages
    TF_Preview window;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("estoque.pdf"));
    preview(window, *list.report, [&] {
        QVERIFY(waitFinished(window));
        // The timer is set before Ctrl+P because the key opens a modal dialog; the timer fires
        // inside the dialog's event loop and fills it in.
        QTimer::singleShot(0, [path] { printIntoFile(path); });
        QTest::keyClick(window.NumEdit1, Qt::Key_P, Qt::ControlModifier);
    });
    QFile pdf(path);
    QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray content = pdf.readAll();
    QVERIFY(content.startsWith("%PDF"));
    // Adding each form followed by a newline, a carriage return or a space counts the page objects
    // without also counting "/Type /Pages".
    QCOMPARE(content.count("/Type /Page\n") + content.count("/Type /Page\r") + content.count("/Type /Page "), 3);
}

void TestTFPreview::printDialogSpeaksTheUsersLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("cancel");
    // The language codes 1 to 3 are passed to loadQtTranslations. Portuguese and Spanish expect
    // the same title and the same cancel text.
    QTest::newRow("Portuguese") << 1 << QStringLiteral("Imprimir") << QStringLiteral("Cancelar");
    QTest::newRow("Spanish") << 2 << QStringLiteral("Imprimir") << QStringLiteral("Cancelar");
    QTest::newRow("English") << 3 << QStringLiteral("Print") << QStringLiteral("Cancel");
}

// Qt's print dialog in the user's language, its file output offered in the
// documents folder under the report's name.
void TestTFPreview::printDialogSpeaksTheUsersLanguage()
{
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, cancel);
    QVERIFY(ui::loadQtTranslations(language));
    ListReport list(60);
    TF_Preview window;
    QString shownTitle, fileName;
    QStringList buttons;
    preview(window, *list.report, [&] {
        QVERIFY(waitFinished(window));
        // Runs inside the modal loop of the print dialog that the click below opens. Its results
        // are kept in captured variables and compared after preview returns.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            shownTitle = dialog->windowTitle();
            for (const QPushButton* button : dialog->findChildren<QPushButton*>())
                buttons << button->text();
            if (const auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                fileName = file->text();
            // When the variable is set, the Portuguese dialog is saved as an image into that
            // folder.
            const QString screenshots = qEnvironmentVariable("EST03_SCREENSHOTS");
            if (!screenshots.isEmpty() && language == 1)
                dialog->grab().save(QDir(screenshots).filePath(QStringLiteral("print-dialog.png")));
            // Rejecting closes the dialog without printing.
            dialog->reject();
        });
        window.B_Imprime->click();
    });
    // The language is restored before the comparisons, because a failing QCOMPARE returns at once
    // and would otherwise leave later tests in another language.
    ui::loadQtTranslations(1);
    QCOMPARE(shownTitle, title);
    QVERIFY2(buttons.contains(cancel), qPrintable(buttons.join(u'|')));
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // The file offered is preview.pdf, in the documents folder if it exists and in the home folder
    // otherwise.
    QCOMPARE(fileName, (documents.exists() ? documents : QDir::home()).filePath(QStringLiteral("preview.pdf")));
}

void TestTFPreview::printWindowReachesThePreview()
{
    ListReport list(60);
    // Makes runPreview open the TF_Preview window, which the scripted dialogs below then answer.
    framework::installPreview();
    ui::ScriptedDialogs dialogs;
    QString caption;
    bool shownAsFPreview = false;
    // Answers the first modal run with 0. It records the caption and whether F_Preview points at
    // the dialog being shown.
    dialogs.onModal([&](QDialog& shown) {
        caption = shown.windowTitle();
        shownAsFPreview = framework::F_Preview == &shown;
        return 0;
    });
    // A preview whose run fails is released all the same.
    dialogs.onModal([](QDialog&) -> int { throw std::runtime_error("falhou"); });
    framework::runPreview(*list.report);
    // The first run records exactly one modal dialog of class framework::TF_Preview.
    QCOMPARE(dialogs.modalRuns().size(), size_t(1));
    QCOMPARE(dialogs.modalRuns().front().className, QStringLiteral("framework::TF_Preview"));
    QVERIFY(shownAsFPreview);
    QCOMPARE(caption, QStringLiteral("Visualização"));
    // After the run, F_Preview is cleared and the recorded window no longer exists.
    QVERIFY(!framework::F_Preview);
    QVERIFY(!dialogs.modalRuns().front().window);
    // The throwing answer makes runPreview throw. Even so, F_Preview is cleared and the window is
    // gone afterwards.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, framework::runPreview(*list.report));
    // Resets the preview runner so that later tests do not inherit the one installed here.
    framework::setPreviewRunner({});
    QVERIFY(!framework::F_Preview);
    QVERIFY(!dialogs.modalRuns().back().window);
}

QTEST_MAIN(TestTFPreview)
#include "test_tf_preview.moc"
