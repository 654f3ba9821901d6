// Eight est03-report runs started together on one plant, each writing its
// value lists: every run ends well and prints the pages it prints alone,
// round after round. The runs share the lists' values, since the stand-in
// keeps one value-list table for every session.

#include <QtTest>

#include <array>
#include <memory>

#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>

#include "programrun.h"
#include "support/sqliteexec.h"

namespace {

const QString report = QStringLiteral(EST03_REPORT);
constexpr int runs = 8;
constexpr int rounds = 3;

} // namespace

class TestConcurrentReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void runsTogetherEqualRunsAlone();

private:
    QString path(const QString& name) const { return dir_.filePath(name); }
    // The options of run `i`: a break of its own, the shared SIF list and species list.
    QStringList options(int i) const;

    QTemporaryDir dir_;
    QString sif_;
};

void TestConcurrentReports::initTestCase()
{
    const testsupport::ProgramRun made = testsupport::runProgram(QStringLiteral(EST03_HOSTDB), dir_.path(),
                                                                 {"create", "plant.db", "--labels", "2000"});
    QCOMPARE(made.exitCode, 0);
    sqlite3* handle = nullptr;
    QCOMPARE(sqlite3_open(path("plant.db").toUtf8().constData(), &handle), SQLITE_OK);
    // The inspection number of most labels, so that the list keeps rows in every break.
    sif_ = QString::number(testsupport::queryInt(
        handle, "SELECT CODIGO_SIF FROM \"ZEMRA_PCP.LOTE_ENTRADA\" GROUP BY CODIGO_SIF ORDER BY COUNT(*) DESC LIMIT 1"));
    sqlite3_close(handle);
}

QStringList TestConcurrentReports::options(int i) const
{
    static const std::array<int, runs> quebras{0, 2, 4, 5, 8, 10, 13, 16};
    return {"--db", "plant.db", "--quebra", QString::number(quebras[static_cast<std::size_t>(i)]), "--sif",
            sif_ + ",0",  "--tipo", i % 2 ? "analitico" : "sintetico", "--out", QStringLiteral("r%1.pdf").arg(i)};
}

void TestConcurrentReports::runsTogetherEqualRunsAlone()
{
    std::array<QString, runs> alone;
    for (int i = 0; i < runs; ++i) {
        const testsupport::ProgramRun done = testsupport::runProgram(report, dir_.path(), options(i));
        QVERIFY2(done.exitCode == 0, qPrintable(done.err));
        alone[static_cast<std::size_t>(i)] = testsupport::pagesOf(path(QStringLiteral("r%1.pdf").arg(i)));
        QVERIFY(alone[static_cast<std::size_t>(i)].contains(sif_));
        QVERIFY(QFile::remove(path(QStringLiteral("r%1.pdf").arg(i))));
    }
    for (int round = 1; round <= rounds; ++round) {
        std::array<std::unique_ptr<QProcess>, runs> together;
        for (int i = 0; i < runs; ++i) {
            auto& process = together[static_cast<std::size_t>(i)];
            process = std::make_unique<QProcess>();
            process->setWorkingDirectory(dir_.path());
            process->start(report, options(i));
        }
        for (int i = 0; i < runs; ++i) {
            QProcess& process = *together[static_cast<std::size_t>(i)];
            const QByteArray name = QStringLiteral("round %1, run %2").arg(round).arg(i).toUtf8();
            QVERIFY2(process.waitForFinished(600000), name);
            QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                     qPrintable(name + ": " + QString::fromUtf8(process.readAllStandardError())));
        }
        for (int i = 0; i < runs; ++i) {
            const QString pdf = path(QStringLiteral("r%1.pdf").arg(i));
            QCOMPARE(testsupport::pagesOf(pdf), alone[static_cast<std::size_t>(i)]);
            QVERIFY(QFile::remove(pdf));
        }
    }
}

QTEST_GUILESS_MAIN(TestConcurrentReports)
#include "test_concurrentreports.moc"
