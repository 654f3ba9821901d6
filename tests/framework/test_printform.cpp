#include <QtTest>

#include <stdexcept>

#include <QScreen>
#include <QStyle>

#include "framework/createform.h"
#include "framework/tf_print_form5.h"
#include "framework/toolbarstrip.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/languagedispatcher.h"
#include "ui/scripteddialogs.h"

using framework::TF_Print_Form5;

namespace {

// A report window as a derived layout makes it: its own caption and its own
// preview and print handler on both buttons.
class ReportWindow : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit ReportWindow(std::function<void(QObject*)> handler)
    {
        setWindowTitle(QStringLiteral("Relatório de teste"));
        B_Visualiza->setOnClick(handler);
        B_Imprime->setOnClick(handler);
    }
};

// A report window whose show handler sets its size, as the stock report's does.
class ResizedOnShow : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit ResizedOnShow(QSize size) : size_(size) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        TF_Print_Form5::showEvent(event);
        resize(size_);
    }

private:
    QSize size_;
};

} // namespace

class TestPrintForm : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::setExceptionHandler({}); }

    void aClickDuringTheHandlerIsIgnored_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("print") << QStringLiteral("B_Imprime");
        QTest::newRow("preview") << QStringLiteral("B_Visualiza");
    }
    void aClickDuringTheHandlerIsIgnored()
    {
        QFETCH(QString, button);
        QList<QObject*> senders;
        ui::SpeedButton* pressed = nullptr;
        auto form = framework::createForm<ReportWindow>([&](QObject* sender) {
            senders << sender;
            if (senders.size() == 1)
                pressed->click(); // the second click of a double click, while the first runs
        });
        pressed = form->findChild<ui::SpeedButton*>(button);
        QStringList routed;
        ui::setExceptionHandler([&](QObject*, const std::exception& e) { routed << e.what(); });

        QTest::mouseDClick(pressed, Qt::LeftButton); // press, release, double press, release
        pressed->click();
        QCOMPARE(senders.size(), 1);
        QCOMPARE(senders.first(), pressed);
        QVERIFY(routed.isEmpty()); // the dropped click is a silent abort
        QVERIFY(!form->BotaoClicado);
        pressed->click();
        QCOMPARE(senders.size(), 2);
    }

    void aFailingHandlerReleasesTheGuard()
    {
        int runs = 0;
        auto form = framework::createForm<ReportWindow>([&](QObject*) {
            ++runs;
            throw std::runtime_error("falhou");
        });
        QStringList routed;
        ui::setExceptionHandler([&](QObject*, const std::exception& e) { routed << e.what(); });
        form->B_Imprime->click();
        form->B_Imprime->click();
        QCOMPARE(runs, 2);
        QCOMPARE(routed, (QStringList{QStringLiteral("falhou"), QStringLiteral("falhou")}));
        QVERIFY(!form->BotaoClicado);
    }

    void toolBar()
    {
        auto form = framework::createForm<TF_Print_Form5>();
        form->show();
        const QStringList visible{QStringLiteral("B_Visualiza"), QStringLiteral("B_Imprime"), QStringLiteral("B_Sair")};
        for (auto* button : form->findChildren<ui::SpeedButton*>())
            QCOMPARE(button->isVisible(), visible.contains(button->objectName()));
        QVERIFY(form->isVisible());
        form->B_Sair->click();
        QVERIFY(!form->isVisible());
    }

    void languageOfTheDispatcher_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("texts"); // window, view caption, view hint, exit, export, warning, Yes, Ignore
        QTest::newRow("Portuguese") << 1
            << QStringList{"Relatorio", "&Visualiza", "Exibir o relatório em vídeo", "&Sair", "E&xportar", "Aviso", "&Sim", "&Ignorar"};
        QTest::newRow("Spanish") << 2
            << QStringList{"Reporte", "&Ver", "Vea el informe en video", "&Salir", "E&xportar", "Advertencia", "&Sí", "&Pasar por alto"};
        QTest::newRow("English") << 3
            << QStringList{"Report", "&View", "View the report on video", "E&xit", "E&xportar", "Warning", "&Yes", "&Ignore"};
    }
    void languageOfTheDispatcher()
    {
        QFETCH(int, language);
        QFETCH(QStringList, texts);
        ui::LanguageDispatcher dispatcher(QStringLiteral("siLangDispatcher_Main"),
                                          {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")});
        dispatcher.setActiveLanguage(language);
        ui::ScriptedDialogs dialogs;
        {
            auto form = framework::createForm<TF_Print_Form5>();
            const QStringList shown{form->windowTitle(), form->B_Visualiza->text(), form->B_Visualiza->toolTip(),
                                    form->B_Sair->text(), form->B_Exportar->text()};
            QCOMPARE(shown, texts.mid(0, 5));
            ui::dialogs().message(ui::MessageKind::Warning, QStringLiteral("x"), ui::Button::OK);
            QCOMPARE(dialogs.messages().back().title, texts[5]);
            QCOMPARE(ui::dialogCaptions().button(ui::Button::Yes), texts[6]);
            QCOMPARE(ui::dialogCaptions().button(ui::Button::Ignore), texts[7]);
        }
        // No translated window left: the message boxes speak Portuguese, as built.
        QCOMPARE(ui::dialogCaptions().title(ui::MessageKind::Warning), QStringLiteral("Aviso"));
        QCOMPARE(ui::dialogCaptions().button(ui::Button::Cancel), QStringLiteral("Cancelar"));
    }

    void aLanguageChangeReachesOpenWindowsButNotADerivedCaption()
    {
        ui::LanguageDispatcher dispatcher(QStringLiteral("siLangDispatcher_Main"),
                                          {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")});
        auto form = framework::createForm<ReportWindow>([](QObject*) {});
        dispatcher.setActiveLanguage(3);
        QCOMPARE(form->B_Imprime->text(), QStringLiteral("&Print"));
        QCOMPARE(form->B_Sair->toolTip(), QStringLiteral("Close the window"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Relatório de teste"));
    }

    // The report window stands centred on the screen when first shown, at
    // the size its own show handler gives it; a window taller than the
    // screen keeps its top, and so its title bar, on the screen.
    void centredOnTheScreenWhenFirstShown_data()
    {
        QTest::addColumn<QSize>("sizeOnShow");
        QTest::newRow("a window smaller than the screen") << QSize(481, 199);
        QTest::newRow("a window resized by its show handler") << QSize(500, 420);
        QTest::newRow("a window taller than the screen") << QSize(400, 5000);
    }
    void centredOnTheScreenWhenFirstShown()
    {
        QFETCH(QSize, sizeOnShow);
        auto form = framework::createForm<ResizedOnShow>(sizeOnShow);
        form->move(0, 12);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QRect area = form->screen()->availableGeometry();
        const QRect frame = form->frameGeometry();
        const QRect client = form->geometry();
        QCOMPARE(client.size(), sizeOnShow);
        QVERIFY(qAbs((frame.left() - area.left()) - (area.right() - frame.right())) <= 1);
        // The window manager may or may not draw a title bar above the client area.
        const int titleBar = form->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        if (client.height() + 40 < area.height()) {
            // As much room above as below, but for the title bar.
            const int above = frame.top() - area.top();
            const int below = area.bottom() - frame.bottom();
            QVERIFY2(qAbs(above - below) <= titleBar + 1, qPrintable(QStringLiteral("%1 above, %2 below").arg(above).arg(below)));
        } else {
            QVERIFY(frame.top() >= area.top());
            QVERIFY(client.top() <= area.top() + titleBar);
        }
        // Shown again after the user moved it, it stays where it was put.
        form->hide();
        form->move(area.left() + 3, area.top() + 40);
        form->show();
        QCOMPARE(form->pos(), QPoint(area.left() + 3, area.top() + 40));
    }

    // A caption wider than the button's 65 pixels widens it, whatever the language.
    void captionsAreNeverCut_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::newRow("short") << QStringLiteral("&Sair");
        QTest::newRow("long, with its mnemonic") << QStringLiteral("Selecionar &Tudo");
        QTest::newRow("longer still") << QStringLiteral("Pasar por alto todo");
    }
    void captionsAreNeverCut()
    {
        QFETCH(QString, caption);
        auto form = framework::createForm<TF_Print_Form5>();
        ui::SpeedButton* button = form->Panel_ToolBar->addButton(QStringLiteral("B_Teste"), caption, QString());
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QString drawn = QString(caption).remove(u'&');
        QVERIFY(button->width() >= 65);
        QCOMPARE(button->height(), 26);
        QVERIFY2(button->fontMetrics().horizontalAdvance(drawn) + 4 <= button->width(),
                 qPrintable(QStringLiteral("%1 pixels for \"%2\"").arg(button->width()).arg(drawn)));
    }

    void screenshot()
    {
        const QString path = qEnvironmentVariable("EST03_SCREENSHOT");
        auto form = framework::createForm<TF_Print_Form5>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        const QImage shot = form->grab().toImage();
        // The tool bar strip is white across the window's top.
        QCOMPARE(QColor(shot.pixel(shot.width() - 5, 2)), QColor(Qt::white));
        QCOMPARE(QColor(shot.pixel(shot.width() - 5, 20)), QColor(Qt::white));
        if (!path.isEmpty())
            QVERIFY(shot.save(path));
    }
};

QTEST_MAIN(TestPrintForm)
#include "test_printform.moc"
