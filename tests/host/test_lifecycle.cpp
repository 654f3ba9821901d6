/*
 * Drives the module's lifecycle in-process: host::startUp creates the shared instances,
 * host::DBSync takes over a host SQLite session and its ZEMRA_SESSION settings, Ex_F_REstoqueGeral
 * opens the report window, and host::LibExit tears everything down. The Module fixture calls
 * startUp on construction and LibExit on destruction, so a test that calls LibExit itself must
 * start the module again before the fixture ends. Dialogs go through ui::ScriptedDialogs, which
 * records modal runs and messages instead of showing them. The login tests skip DBSync and let the
 * database connect on its own from parameters and an INI file named by EST03_CONFIG.
 */
#include <QtTest>

#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "db/error.h"
#include "db/query.h"
#include "errors/tf_erro.h"
#include "host/clockcheck.h"
#include "host/lifecycle.h"
#include "host/tdatamodule_library.h"
#include "hostutils/dbutilities.h"
#include "hostdb/clock.h"
#include "lookup/tf_pesquisaglobal.h"
#include "lookup/tf_pesquisaglobal2.h"
#include "lookup/tf_pesquisaglobal5.h"
#include "lookup/tf_pesquisaglobal5report.h"
#include "report/tf_restoquegeral.h"
#include "support/hostsession.h"
#include "ui/application.h"
#include "ui/languagedispatcher.h"
#include "ui/scripteddialogs.h"

using report::F_REstoqueGeral;
using report::TF_REstoqueGeral;

namespace {

// Text of the warning a modal opening shows when the server and local clocks differ by more than
// three hours.
const QString clockWarning = QStringLiteral("Data/hora do servidor é muito diferente do computador local.");

// Collects every live top-level report window, so a test can check which were destroyed.
QList<TF_REstoqueGeral*> reportWindows()
{
    QList<TF_REstoqueGeral*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<TF_REstoqueGeral*>(w))
            found << window;
    return found;
}

// The module loaded and, after sync(), synchronised on a host session.
struct Module {
    // Declared before connection, which reads this session's handle while the fixture is built.
    testsupport::HostSession host;
    // Records modal runs and message boxes in place of real dialogs.
    ui::ScriptedDialogs dialogs;
    Est03Connection connection{"sqlite", host.handle()};

    Module() { host::startUp(); }
    ~Module()
    {
        // LibExit first; then both clocks go back to real time so no later test sees a pinned
        // value.
        host::LibExit();
        host::setLocalClock({});
        hostdb::resetClock();
    }

    // order goes into N_VALUE, which DBSync uses as the order in which it reads the rows.
    void setting(const QString& name, const QString& value, int order)
    {
        host.exec(QStringLiteral("insert into \"ZEMRA.ZEMRA_SESSION\" (NAME, C_VALUE, N_VALUE) values ('%1', '%2', %3)")
                      .arg(name, value)
                      .arg(order));
    }
    void sync() { host::DBSync(&connection); }
    // Both accessors reach into the shared data module, which exists only between startUp and
    // LibExit.
    db::Database& database() { return host::DataModule_Library->Database1; }
    int language() { return host::DataModule_Library->siLangDispatcher_Main->activeLanguage(); }
};

} // namespace

class TestLifecycle : public QObject {
    Q_OBJECT
private slots:
    // The limit is inclusive in both directions: exactly 3 h opens the window, one second more
    // warns instead.
    void clockCheckOfAModalOpening_data()
    {
        QTest::addColumn<int>("serverAheadSeconds");
        QTest::addColumn<bool>("opens");
        QTest::newRow("server exactly 3 h ahead") << 3 * 3600 << true;
        QTest::newRow("server exactly 3 h behind") << -3 * 3600 << true;
        QTest::newRow("server 3 h 1 s ahead") << 3 * 3600 + 1 << false;
        QTest::newRow("server 3 h 1 s behind") << -3 * 3600 - 1 << false;
    }
    void clockCheckOfAModalOpening()
    {
        QFETCH(int, serverAheadSeconds);
        QFETCH(bool, opens);
        Module m;
        m.sync();
        // Milliseconds are kept, so with 10801 s added the server reads 13:17:24.457 against local
        // 10:17:23.457.
        const QDateTime local(QDate(2026, 12, 14), QTime(10, 17, 23, 457));
        host::setLocalClock(local);
        hostdb::setClock(local.addSecs(serverAheadSeconds));
        QPointer<TF_REstoqueGeral> shown;
        // The scripted modal accepts at once, so Ex_F_REstoqueGeral returns.
        m.dialogs.onModal([&](QDialog& w) {
            shown = qobject_cast<TF_REstoqueGeral*>(&w);
            return int(QDialog::Accepted);
        });

        host::Ex_F_REstoqueGeral(true);

        QCOMPARE(m.dialogs.modalRuns().size(), std::size_t(opens ? 1 : 0));
        QCOMPARE(m.dialogs.messages().size(), std::size_t(opens ? 0 : 1));
        if (!opens) {
            const ui::Message& warning = m.dialogs.messages().front();
            QCOMPARE(warning.kind, ui::MessageKind::Warning);
            QCOMPARE(warning.text, clockWarning);
            QCOMPARE(warning.buttons, ui::Buttons(ui::Button::OK));
        } else {
            QCOMPARE(m.dialogs.modalRuns()[0].caption, QStringLiteral("EST03 - Estoque Físico de Produto Acabado"));
        }
        // A modal window is deleted once it closes, whether it ran or the clock check stopped it.
        QVERIFY(shown.isNull());
        QVERIFY(reportWindows().isEmpty()); // destroyed either way
    }

    // A non-modal opening skips the clock comparison, yet still reads the server time.
    void aNonModalOpeningChecksNoClockButAsksTheServer()
    {
        Module m;
        m.sync();
        // Ten days apart would fail a modal check; here no warning may appear.
        hostdb::setClock(QDateTime::currentDateTime().addDays(-10));
        host::Ex_F_REstoqueGeral(false);
        QVERIFY(m.dialogs.messages().empty());
        QVERIFY(m.dialogs.modalRuns().empty());
        QCOMPARE(reportWindows().size(), 1);
        // The non-modal window stays alive and is the one F_REstoqueGeral points to.
        QCOMPARE(reportWindows().first(), F_REstoqueGeral.data());
        QVERIFY(F_REstoqueGeral->isVisible());

        // The server's time is read whatever Modal says: without a connection the opening fails.
        m.database().detach();
        // Clearing the parameters too leaves nothing to reconnect with, so reading the server time
        // throws db::Error.
        m.database().setParams(QStringList{});
        QVERIFY_THROWS_EXCEPTION(db::Error, host::Ex_F_REstoqueGeral(false));
        QCOMPARE(reportWindows().size(), 1); // the failed one is destroyed

        // LibExit destroys the surviving non-modal window.
        host::LibExit();
        QVERIFY(reportWindows().isEmpty());
        host::startUp(); // for the fixture's LibExit
    }

    void twoModalOpeningsMakeTwoWindows()
    {
        Module m;
        m.sync();
        QList<bool> freshWindow;
        QList<bool> designated;
        // One handler is queued for each expected modal run.
        for (int i = 0; i < 2; ++i)
            m.dialogs.onModal([&](QDialog& w) {
                // The shown property would survive only on a reused window, so true on both runs
                // proves a fresh window each time.
                freshWindow << !w.property("shown").toBool();
                w.setProperty("shown", true);
                designated << (F_REstoqueGeral.data() == &w);
                return int(QDialog::Accepted);
            });
        host::Ex_F_REstoqueGeral(true);
        host::Ex_F_REstoqueGeral(true);
        QCOMPARE(freshWindow, (QList<bool>{true, true}));
        QCOMPARE(designated, (QList<bool>{true, true})); // F_REstoqueGeral is the window created last
        QVERIFY(reportWindows().isEmpty());
        // The guarded pointer is cleared once the last window is destroyed.
        QVERIFY(F_REstoqueGeral.isNull());
    }

    void languageOfTheSessionSettings_data()
    {
        // A LANGUAGE value that is not a whole number falls back to 1 with Portuguese captions; 2
        // and 3 switch both the module's captions and Qt's own standard-dialog texts.
        QTest::addColumn<QString>("value"); // null: no LANGUAGE row
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("exitCaption");
        QTest::addColumn<QString>("qtYes"); // Qt's own button text in the standard dialogs
        QTest::newRow("absent") << QString() << 1 << QStringLiteral("&Sair") << QStringLiteral("&Sim");
        QTest::newRow("not a number") << QStringLiteral("ingles") << 1 << QStringLiteral("&Sair") << QStringLiteral("&Sim");
        // '2,5' is refused rather than read as 2 or as 2.5.
        QTest::newRow("not a whole number") << QStringLiteral("2,5") << 1 << QStringLiteral("&Sair") << QStringLiteral("&Sim");
        QTest::newRow("Spanish") << QStringLiteral("2") << 2 << QStringLiteral("&Salir") << QStringLiteral("&Sí");
        QTest::newRow("English") << QStringLiteral("3") << 3 << QStringLiteral("E&xit") << QStringLiteral("&Yes");
    }
    void languageOfTheSessionSettings()
    {
        QFETCH(QString, value);
        QFETCH(int, language);
        QFETCH(QString, exitCaption);
        QFETCH(QString, qtYes);
        Module m;
        if (!value.isNull())
            m.setting(QStringLiteral("*BDE*LANGUAGE"), value, 1);
        m.sync();
        QCOMPARE(m.language(), language);
        host::Ex_F_REstoqueGeral(false);
        QCOMPARE(F_REstoqueGeral->B_Sair->text(), exitCaption);
        // Qt's translator is switched as well, so standard buttons match the module's language.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), qtYes);
    }

    // Only rows whose NAME starts with '*BDE*' are consumed: each becomes a NAME=VALUE parameter
    // in N_VALUE order and is deleted, while other rows stay.
    void dbSyncConsumesTheBdeRowsInOrder()
    {
        Module m;
        m.setting(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 2);
        m.setting(QStringLiteral("*BDE*DEFAULT COMPANY"), QStringLiteral("2"), 1);
        m.setting(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 3);
        // Without the leading asterisk this row is not read by DBSync and stays in the table.
        m.setting(QStringLiteral("BDE*LANGUAGE"), QStringLiteral("2"), 0);
        m.setting(QStringLiteral("IMPRESSORA"), QStringLiteral("LPT1"), 4);
        m.sync();
        // The order follows N_VALUE 1, 2, 3, not the order of insertion.
        QCOMPARE(m.database().params(), (QStringList{QStringLiteral("DEFAULT COMPANY=2"), QStringLiteral("LANGUAGE=3"),
                                                     QStringLiteral("LANGUAGE=2")}));
        QCOMPARE(m.language(), 3); // the first of two rows of one name wins
        QCOMPARE(m.host.scalar(QStringLiteral("select group_concat(NAME, ',') from (select NAME from \"ZEMRA.ZEMRA_SESSION\" order by N_VALUE)")),
                 QVariant(QStringLiteral("BDE*LANGUAGE,IMPRESSORA")));
        // Connected through the adopted handle, not through the parameters.
        QVERIFY(m.database().isConnected());
    }

    void withoutSettingsTheListIsEmptyAndTheHandleAdopted()
    {
        Module m;
        m.sync();
        QVERIFY(m.database().params().isEmpty());
        QCOMPARE(m.language(), 1);
        // The user matches the host's, showing that the host handle is used rather than a login of
        // its own.
        QCOMPARE(hostutils::UsuarioBanco(), m.host.credentials().user); // the host's session
    }

    // A second DBSync closes queries still open on the first connection and reads the settings
    // again.
    void aSecondDBSyncClosesWhatTheFirstHeld()
    {
        Module m;
        m.setting(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("3"), 1);
        m.sync();
        db::Query open;
        open.setSql(QStringLiteral("select 1 from dual"));
        open.open();
        // The first sync deleted the earlier LANGUAGE row, so this is the only one the second sync
        // sees, and the parameters hold just LANGUAGE=2.
        m.setting(QStringLiteral("*BDE*LANGUAGE"), QStringLiteral("2"), 1);
        m.sync();
        QVERIFY(!open.isActive());
        QCOMPARE(m.language(), 2);
        QCOMPARE(m.database().params(), QStringList{QStringLiteral("LANGUAGE=2")});
    }

    // After sync, a db::Error escaping a guarded call is shown in F_Erro with its ORA code
    // stripped.
    void afterDBSyncErrorsReachTheErrorWindow()
    {
        Module m;
        m.sync();
        m.dialogs.onModal([](QDialog&) { return int(QDialog::Accepted); });
        // 'ORA-20010: ' is removed, leaving 'Lote bloqueado.' in the memo.
        ui::guard(nullptr, [] { throw db::Error(QStringLiteral("ORA-20010: Lote bloqueado.")); });
        QCOMPARE(m.dialogs.modalRuns().size(), std::size_t(1));
        QCOMPARE(m.dialogs.modalRuns()[0].window.data(), errors::F_Erro.data());
        QCOMPARE(errors::F_Erro->Memo1->toPlainText(), QStringLiteral("Lote bloqueado."));
    }

    // DBSync accepts only a non-null connection whose driver is "sqlite"; both refusals throw
    // std::invalid_argument.
    void dbSyncRefusesAMissingOrForeignConnection()
    {
        Module m;
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, host::DBSync(nullptr));
        const Est03Connection oracle{"oracle", m.host.handle()};
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, host::DBSync(&oracle));
    }

    // LibExit destroys the lookup forms, then the error window, then the data module last, each in
    // the order of the list.
    void libExitDestroysTheSharedInstancesInOrder()
    {
        const QList<QString> order = {"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                      "F_PesquisaGlobal5Report", "F_Erro", "DataModule_Library"};
        QList<QString> created, destroyed;
        {
            Module m;
            const QList<QObject*> instances = {lookup::F_PesquisaGlobal, lookup::F_PesquisaGlobal2, lookup::F_PesquisaGlobal5,
                                               lookup::F_PesquisaGlobal5Report, errors::F_Erro, host::DataModule_Library};
            for (qsizetype i = 0; i < instances.size(); ++i) {
                // A null instance is skipped, so created then differs from order and the
                // comparison below reports it.
                if (!instances[i])
                    continue;
                created << order[i];
                // The name is captured by value; destroyed is captured by reference and outlives
                // the Module block.
                connect(instances[i], &QObject::destroyed, this, [&destroyed, name = order[i]] { destroyed << name; });
            }
            // Runs during F_Erro's destruction: its guard must already be cleared while
            // DataModule_Library still exists.
            connect(errors::F_Erro.data(), &QObject::destroyed, this, [&] {
                QVERIFY(errors::F_Erro.isNull());
                QVERIFY(!host::DataModule_Library.isNull());
            });
        }
        QCOMPARE(created, order);
        QCOMPARE(destroyed, order);
    }

    void ownLogin_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("rolePassword");
        // An empty user or password means the session's own credentials; failure is text the error
        // message must contain.
        QTest::addColumn<QString>("failure"); // empty: logs in
        const QString role = QStringLiteral("R0LEPASSW0RDFORTHETESTSABCDEF");
        QTest::newRow("settings right") << QString() << QString() << role << QString();
        QTest::newRow("wrong password") << QString() << QStringLiteral("errada") << role << QStringLiteral("ORA-01017");
        QTest::newRow("unknown user") << QStringLiteral("NINGUEM") << QString() << role << QStringLiteral("ORA-01017");
        QTest::newRow("wrong role password") << QString() << QString() << QStringLiteral("ERRADA") << QStringLiteral("ORA-01979");
        // With no role password configured, the login fails with the module's own message instead
        // of a server error.
        QTest::newRow("role password not set") << QString() << QString() << QString()
                                               << QStringLiteral("A senha do papel ZEMRA_USER não está configurada");
    }
    void ownLogin()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, rolePassword);
        QFETCH(QString, failure);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("host.db"));
        hostdb::Credentials login;
        { login = testsupport::HostSession(file).credentials(); }
        const QString config = dir.filePath(QStringLiteral("est03.ini"));
        {
            QSettings ini(config, QSettings::IniFormat);
            // Written in its own scope so the QSettings is destroyed, and the INI written out,
            // before the module reads it.
            ini.setValue(QStringLiteral("Database1/RolePassword"), rolePassword);
        }
        // Points the module at the INI written above.
        qputenv("EST03_CONFIG", config.toUtf8());
        hostdb::registerAutoExtension();
        host::startUp();
        db::Database& database = host::DataModule_Library->Database1;
        // SERVER NAME is the SQLite file; DEFAULT COMPANY takes effect after connecting, as the
        // expectation below checks.
        database.setParams(QStringList{QStringLiteral("SERVER NAME=") + file,
                                       QStringLiteral("USER NAME=") + (user.isEmpty() ? login.user : user),
                                       QStringLiteral("PASSWORD=") + (password.isEmpty() ? login.password : password),
                                       QStringLiteral("DEFAULT COMPANY=2")});
        QString error;
        try {
            // The first query makes the database connect from these parameters; any failure
            // message is kept.
            hostutils::EmpresaAtual();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        const bool connected = database.isConnected();
        // Asked again only when connected, since it would throw again otherwise.
        const QVariant company = connected ? hostutils::EmpresaAtual() : QVariant();
        // LibExit and the unsetenv run before any check, so a failing case leaves no started
        // module or environment behind.
        host::LibExit();
        qunsetenv("EST03_CONFIG");

        if (failure.isEmpty()) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY(connected);
            QCOMPARE(company, QVariant(qlonglong(2))); // DEFAULT COMPANY set after connecting
        } else {
            QVERIFY2(error.contains(failure), qPrintable(error));
            QVERIFY(!connected);
        }
    }

    // A missing database file fails the connection with a message containing 'não existe', and the
    // attempt must not create the file.
    void ownLoginNeedsAnExistingDatabase()
    {
        QTemporaryDir dir;
        host::startUp();
        db::Database& database = host::DataModule_Library->Database1;
        database.setParams(QStringList{QStringLiteral("SERVER NAME=") + dir.filePath(QStringLiteral("none.db"))});
        QString error;
        try {
            hostutils::UsuarioBanco();
        } catch (const db::Error& e) {
            error = e.message();
        }
        host::LibExit();
        QVERIFY2(error.contains(QStringLiteral("não existe")), qPrintable(error));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.db"))));
    }
};

QTEST_MAIN(TestLifecycle)
#include "test_lifecycle.moc"
