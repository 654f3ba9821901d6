// The module as the host sees it: the built shared library loaded with
// dlopen into a process without a QApplication, its three exports called
// in the host's order.

#include <QtTest>

#include <dlfcn.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "host/est03.h"
#include "support/hostsession.h"

class TestLibEst03 : public QObject {
    Q_OBJECT
private slots:
    void theHostsOrderOfCalls()
    {
        QTemporaryDir dir;
        testsupport::HostSession host(dir.filePath(QStringLiteral("host.db")));
        host.exec(QStringLiteral("insert into \"ZEMRA.ZEMRA_SESSION\" (NAME, C_VALUE, N_VALUE) values "
                                 "('*BDE*LANGUAGE', '3', 1), ('*BDE*DEFAULT COMPANY', '1', 2), ('TERMINAL', 'T01', 3)"));
        QVERIFY(!QCoreApplication::instance());

        void* library = dlopen(EST03_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(library, dlerror());
        QVERIFY(qobject_cast<QApplication*>(QCoreApplication::instance())); // the module made one
        auto dbSync = reinterpret_cast<Est03DBSync>(dlsym(library, "DBSync"));
        auto openWindow = reinterpret_cast<Est03OpenWindow>(dlsym(library, "Ex_F_REstoqueGeral"));
        auto libExit = reinterpret_cast<Est03LibExit>(dlsym(library, "LibExit"));
        QVERIFY(dbSync && openWindow && libExit);
        QVERIFY(!dlsym(library, "_ZN4host7startUpEv")); // nothing else is exported

        const Est03Connection connection{"sqlite", host.handle()};
        dbSync(0, &connection, 0);
        QCOMPARE(host.scalar(QStringLiteral("select group_concat(NAME) from \"ZEMRA.ZEMRA_SESSION\"")),
                 QVariant(QStringLiteral("TERMINAL")));

        openWindow(0, false);
        QWidget* window = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowTitle() == QStringLiteral("EST03 - Estoque Físico de Produto Acabado"))
                window = w;
        QVERIFY(window && window->isVisible());
        auto* exit = window->findChild<QToolButton*>(QStringLiteral("B_Sair"));
        QVERIFY(exit);
        QCOMPARE(exit->text(), QStringLiteral("E&xit")); // the host's language

        // A modal opening returns when the user closes the window.
        bool closedModal = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                closedModal = modal != window;
                modal->close();
            }
        });
        closer.start(20);
        openWindow(0, true);
        closer.stop();
        QVERIFY(closedModal);

        libExit();
        QVERIFY(!QCoreApplication::instance());
        QCOMPARE(dlclose(library), 0);
        // The host's connection is still the host's.
        QCOMPARE(host.scalar(QStringLiteral("select count(*) from DUAL")), QVariant(qlonglong(1)));
    }
};

QTEST_APPLESS_MAIN(TestLibEst03)
#include "test_libest03.moc"
