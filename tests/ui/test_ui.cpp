#include <QtTest>

#include <stdexcept>

#include "db/error.h"
#include "ui/abort.h"
#include "ui/application.h"
#include "ui/localizer.h"
#include "ui/scripteddialogs.h"

class TestUi : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ui::setExceptionHandler({}); }

    void guardRoutesWhatHandlersThrow_data()
    {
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
        QCOMPARE(seen, routed.isEmpty() ? QStringList() : QStringList{routed});
        QCOMPARE(seenSender, routed.isEmpty() ? nullptr : &sender);
    }

    void withoutHandlerOrWhenItFailsTheErrorBoxShowsTheMessage()
    {
        ui::ScriptedDialogs dialogs;
        ui::guard(nullptr, [] { throw std::runtime_error("primeiro"); });
        ui::setExceptionHandler([](QObject*, const std::exception&) { throw std::runtime_error("handler broke"); });
        ui::guard(nullptr, [] { throw std::runtime_error("segundo"); });
        QCOMPARE(dialogs.messages().size(), std::size_t(2));
        QCOMPARE(dialogs.messages()[0].text, QStringLiteral("primeiro"));
        QCOMPARE(dialogs.messages()[1].text, QStringLiteral("segundo"));
        QCOMPARE(dialogs.messages()[1].kind, ui::MessageKind::Error);
        QCOMPARE(dialogs.messages()[1].title, QStringLiteral("Error"));
    }

    void scriptedDialogsAnswerFromTheQueueAndRefuseUnscriptedQuestions()
    {
        ui::ScriptedDialogs dialogs;
        QCOMPARE(ui::dialogs().message(ui::MessageKind::Information, QStringLiteral("ok"), ui::Button::OK), ui::Button::OK);
        dialogs.answer(ui::Button::No);
        QCOMPARE(ui::dialogs().message(ui::MessageKind::Confirmation, QStringLiteral("?"), ui::Button::Yes | ui::Button::No),
                 ui::Button::No);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, ui::dialogs().message(ui::MessageKind::Confirmation, QStringLiteral("?"),
                                                                         ui::Button::Yes | ui::Button::No));
        QCOMPARE(dialogs.messages()[1].title, QStringLiteral("Confirm"));
    }

    void localizerTakesTheSecondLanguageOrTheLast_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text");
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
        QCOMPARE(localizer.text(QStringLiteral("OK"), QStringLiteral("OK")), QStringLiteral("OK")); // not active yet
        localizer.setActive(true);
        QCOMPARE(localizer.text(QStringLiteral("OK"), QStringLiteral("OK")), text);
    }
};

QTEST_MAIN(TestUi)
#include "test_ui.moc"
