/*
 * Tests the UI layer: how ui::guard hands exceptions to the installed handler or to the error box,
 * how scripted dialogs answer, how the localizer picks a language, and how exit handlers,
 * conversion errors and the date edit react to bad input. The ThreeFields fixture gives a shown,
 * active window. The ModalErrors fixture opens a real modal dialog for each routed error, so the
 * focus leaves the field as it would for a message box. cleanup clears the handler after each test
 * function, so no handler outlives the fixture that set it.
 */
#include <QtTest>

#include <stdexcept>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "db/error.h"
#include "db/formatsettings.h"
#include "ui/abort.h"
#include "ui/application.h"
#include "ui/controlevents.h"
#include "ui/dateedit.h"
#include "ui/localizer.h"
#include "ui/scripteddialogs.h"


namespace {

// A window of three fields in tab order, shown and active.
struct ThreeFields {
    ThreeFields()
    {
        auto* column = new QVBoxLayout(&window);
        // Widgets join the focus chain in creation order, so first, second and third follow each
        // other on Tab.
        for (QLineEdit** field : {&first, &second, &third}) {
            *field = new QLineEdit(&window);
            column->addWidget(*field);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
    }
    // Once the focus is settled, activates the window again (the offscreen
    // platform leaves that to the test when a modal box closes).
    bool backInTheWindow()
    {
        // Returning false makes the caller's QTRY_VERIFY poll again until the focus handling has
        // settled.
        if (ui::focusBeingKept())
            return false;
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    QWidget window;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    QLineEdit* third = nullptr;
};

// Shows every routed error in a real modal window, which takes the focus
// from the field as a message box does, and closes it once it is up.
struct ModalErrors {
    ModalErrors()
    {
        // The handler returns only after the box has closed. box.exec() runs a nested event loop,
        // and the zero-delay timer fires inside it. It waits for the box to become active, which
        // means the focus has really left the field, and then accepts it. The box lives on the
        // handler's stack, so capturing it by reference holds only during exec.
        ui::setExceptionHandler([this](QObject*, const std::exception& e) {
            shown << QString::fromUtf8(e.what());
            QDialog box;
            QTimer::singleShot(0, &box, [&box] {
                if (QTest::qWaitForWindowActive(&box))
                    box.accept();
            });
            box.exec();
        });
    }
    // Every routed message in order; tests count these entries to prove an error was shown once
    // per attempt.
    QStringList shown;
};

} // namespace

class TestUi : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls cleanup after each test function. An empty handler keeps ModalErrors'
    // this-capturing lambda from outliving its object.
    void cleanup() { ui::setExceptionHandler({}); }

    void guardRoutesWhatHandlersThrow_data()
    {
        // kind 0 throws a db::Error, 1 throws an int (not a std::exception) and 2 throws
        // ui::Abort; an empty routed means the handler must not be called at all.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("routed");
        QTest::newRow("database error reaches the handler") << 0 << QStringLiteral("ORA-00942: tabela não existe");
        QTest::newRow("anything else reaches it as an unknown error") << 1 << QStringLiteral("Unknown error");
        QTest::newRow("the silent abort reaches nobody") << 2 << QString();
    }
    void guardRoutesWhatHandlersThrow()
    {
        QFETCH(int, kind);
        QFETCH(QString, routed);
        QStringList seen;
        QObject sender;
        QObject* seenSender = nullptr;
        ui::setExceptionHandler([&](QObject* s, const std::exception& e) {
            seenSender = s;
            seen << QString::fromUtf8(e.what());
        });
        ui::guard(&sender, [&] {
            if (kind == 0)
                throw db::Error(QStringLiteral("ORA-00942: tabela não existe"));
            if (kind == 1)
                throw 42;
            throw ui::Abort();
        });
        // For the abort row, nothing is recorded and seenSender stays null; otherwise the handler
        // received the guard's own sender pointer.
        QCOMPARE(seen, routed.isEmpty() ? QStringList() : QStringList{routed});
        QCOMPARE(seenSender, routed.isEmpty() ? nullptr : &sender);
    }

    void withoutHandlerOrWhenItFailsTheErrorBoxShowsTheMessage()
    {
        ui::ScriptedDialogs dialogs;
        // No handler is installed here, so the error box shows "primeiro". The second guard's
        // handler throws, and the box shows the original message "segundo", not the handler's.
        ui::guard(nullptr, [] { throw std::runtime_error("primeiro"); });
        ui::setExceptionHandler([](QObject*, const std::exception&) { throw std::runtime_error("handler broke"); });
        ui::guard(nullptr, [] { throw std::runtime_error("segundo"); });
        QCOMPARE(dialogs.messages().size(), std::size_t(2));
        QCOMPARE(dialogs.messages()[0].text, QStringLiteral("primeiro"));
        QCOMPARE(dialogs.messages()[1].text, QStringLiteral("segundo"));
        QCOMPARE(dialogs.messages()[1].kind, ui::MessageKind::Error);
        QCOMPARE(dialogs.messages()[1].title, QStringLiteral("Erro"));
    }

    void scriptedDialogsAnswerFromTheQueueAndRefuseUnscriptedQuestions()
    {
        ui::ScriptedDialogs dialogs;
        // With only OK offered, the call returns OK without a queued answer. The queued No answers
        // the first confirmation. The second confirmation finds the queue empty and throws
        // std::logic_error.
        QCOMPARE(ui::dialogs().message(ui::MessageKind::Information, QStringLiteral("ok"), ui::Button::OK), ui::Button::OK);
        dialogs.answer(ui::Button::No);
        QCOMPARE(ui::dialogs().message(ui::MessageKind::Confirmation, QStringLiteral("?"), ui::Button::Yes | ui::Button::No),
                 ui::Button::No);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ui::dialogs().message(ui::MessageKind::Confirmation, QStringLiteral("?"),
                                                                         ui::Button::Yes | ui::Button::No));
        QCOMPARE(dialogs.messages()[1].title, QStringLiteral("Confirmação"));
    }

    void localizerTakesTheSecondLanguageOrTheLast_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
        // Index 1 selects the second section. With only [pt], the last section is used, and the ";
        // grids" line is skipped. The chosen [es] section lacks OK, so the default argument comes
        // back.
        QTest::newRow("second of three") << QStringLiteral("[pt]\nOK=Confirmar\n[es]\nOK=Aceptar\n[en]\nOK=Accept\n")
                                         << QStringLiteral("Aceptar");
        QTest::newRow("the only one") << QStringLiteral("; grids\n[pt]\nOK=Confirmar\n") << QStringLiteral("Confirmar");
        QTest::newRow("key missing: built-in text") << QStringLiteral("[pt]\n[es]\nCancel=Cancelar\n") << QStringLiteral("OK");
    }
    void localizerTakesTheSecondLanguageOrTheLast()
    {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QFile ini(dir.filePath(QStringLiteral("traducao.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(file.toUtf8());
        ini.close();
        ui::Localizer localizer;
        localizer.load(ini.fileName());
        localizer.setLanguageIndex(1);
        // Even with a file loaded and an index set, text returns the built-in text until
        // setActive(true).
        QCOMPARE(localizer.text(QStringLiteral("OK"), QStringLiteral("OK")), QStringLiteral("OK")); // not active yet
        localizer.setActive(true);
        QCOMPARE(localizer.text(QStringLiteral("OK"), QStringLiteral("OK")), text);
    }

    // Leaving a field whose exit fails: its error is shown once (the message
    // box taking the focus starts no other handler), the field keeps the
    // focus and the next field's handlers never run, as the platform's
    // focus moves do; a new attempt to leave shows it once more. A value
    // that does not convert is named by the field's label.
    void failedExitShowsItsErrorOnceAndKeepsTheFocus()
    {
        ThreeFields form;
        QLabel caption(QStringLiteral("&Empresa"), &form.window);
        caption.setBuddy(form.first);
        ModalErrors errors;
        int secondEntered = 0, secondLeft = 0;
        // parseInteger("abc") throws; the message gains the buddy label's text without its '&',
        // giving "Empresa: ...".
        ui::onExit(form.first, [&] { db::format::parseInteger(form.first->text()); });
        ui::onEnter(form.second, [&] { ++secondEntered; });
        ui::onExit(form.second, [&] {
            ++secondLeft;
            // toInt gives 0 for text that does not convert. After the "7" below, this exit passes,
            // so the last Tab reaches third.
            if (form.first->text().toInt() == 0)
                throw db::Error(QStringLiteral("segundo campo"));
        });
        QTest::keyClicks(form.first, QStringLiteral("abc"));
        QTest::keyClick(form.first, Qt::Key_Tab);
        // Waits until the modal box has closed and the window is active again before checking
        // where the focus is.
        QTRY_VERIFY(form.backInTheWindow());
        QCOMPARE(form.window.focusWidget(), form.first);
        QCOMPARE(errors.shown, QStringList{QStringLiteral("Empresa: 'abc' não é um número inteiro válido")});
        QCOMPARE(secondEntered, 0);
        QCOMPARE(secondLeft, 0);

        // A second Tab on the still-invalid value adds exactly one more entry, so each attempt to
        // leave shows its error once.
        QTest::keyClick(form.first, Qt::Key_Tab);
        QTRY_VERIFY(form.backInTheWindow());
        QCOMPARE(form.window.focusWidget(), form.first);
        QCOMPARE(errors.shown.size(), 2);

        // setText does not move the focus; the valid value lets Tab enter second (secondEntered
        // 1), and leaving second runs its exit once without error.
        form.first->setText(QStringLiteral("7"));
        QTest::keyClick(form.first, Qt::Key_Tab);
        QTRY_VERIFY(form.second->hasFocus());
        QTest::keyClick(form.second, Qt::Key_Tab);
        QTRY_VERIFY(form.third->hasFocus());
        QCOMPARE(errors.shown.size(), 2);
        QCOMPARE(secondEntered, 1);
        QCOMPARE(secondLeft, 1);
    }

    // A conversion error names the field it came from by its buddy label or
    // its accessible name; from anything else it keeps its own message.
    void conversionErrorNamesItsField_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("message");
        const QString plain = QStringLiteral("'12x' não é um número válido");
        // Precedence is buddy label, then accessible name, then the plain message unchanged.
        QTest::newRow("buddy label, its mnemonic dropped") << "Dias &Estoque" << "" << "Dias Estoque: " + plain;
        QTest::newRow("accessible name") << "" << "Quantidade" << "Quantidade: " + plain;
        QTest::newRow("a field with no name") << "" << "" << plain;
    }
    void conversionErrorNamesItsField()
    {
        QFETCH(QString, label);
        QFETCH(QString, accessibleName);
        QFETCH(QString, message);
        QWidget window;
        auto* field = new QLineEdit(QStringLiteral("12x"), &window);
        field->setAccessibleName(accessibleName);
        // The window is never shown and guard is called directly with the field as sender, so only
        // the naming is under test, not focus events.
        if (!label.isEmpty())
            (new QLabel(label, &window))->setBuddy(field);
        QStringList shown;
        ui::setExceptionHandler([&](QObject*, const std::exception& e) { shown << QString::fromUtf8(e.what()); });
        ui::guard(field, [&] { db::format::parseFloat(field->text()); });
        QCOMPARE(shown, QStringList{message});
    }

    void impossibleDateIsRefusedWithAMessage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QDate>("date");
        QTest::newRow("day past the month's end") << QStringLiteral("31022026") << QStringLiteral("Data inválida: 31/02/2026")
                                                 << QDate(2026, 1, 15);
        QTest::newRow("half typed") << QStringLiteral("12") << QStringLiteral("Data inválida: 12/__/____") << QDate(2026, 1, 15);
        QTest::newRow("a real date passes") << QStringLiteral("28022026") << QString() << QDate(2026, 2, 28);
    }
    void impossibleDateIsRefusedWithAMessage()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QDate, date);
        ui::ScriptedDialogs dialogs;
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* edit = new ui::DateEdit(&window);
        auto* next = new QLineEdit(&window);
        column->addWidget(edit);
        column->addWidget(next);
        edit->setDate(QDate(2026, 1, 15));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        // The typed text stands alone: the edit's mask is emptied first.
        edit->setText(QString());
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Tab);
        // Gives the event loop time to run the exit check and the scripted message before the
        // count is compared.
        QTest::qWait(20);
        QCOMPARE(dialogs.messages().size(), message.isEmpty() ? std::size_t(0) : std::size_t(1));
        if (!message.isEmpty()) {
            QCOMPARE(dialogs.messages()[0].text, message);
            QCOMPARE(dialogs.messages()[0].kind, ui::MessageKind::Error);
        }
        // A refused entry keeps the focus in the edit, while a valid one lets it pass to next.
        QTRY_COMPARE(edit->hasFocus(), !message.isEmpty());
        QCOMPARE(edit->date(), date);
    }
};

QTEST_MAIN(TestUi)
#include "test_ui.moc"
