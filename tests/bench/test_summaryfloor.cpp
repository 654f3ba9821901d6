// Each hand-written floor of bench/summaryfloor returns, row for row, what
// the module's summary statement of its break returns through the Oracle
// adapter, on a small plant, for the run the benchmark times and for runs
// that change the parameters the floors bind.

#include <QtTest>

#include <algorithm>
#include <stdexcept>

#include "datasets/sharedparameters.h"
#include "datasets/summarydatasets.h"
#include "db/database.h"
#include "db/query.h"
#include "db/sqlite/connection.h"
#include "summaryfloor.h"
#include "support/oraclehost.h"

namespace {

const QDateTime now(QDate(2026, 12, 15), QTime(10, 30));

// Each break with a floor: its summary dataset and the result columns its
// ORDER BY sorts on. Rows equal on those come in no set order.
struct Summary {
    QString dataset;
    std::vector<std::size_t> orderColumns;
};

Summary summaryOf(int quebra)
{
    switch (quebra) {
    case 0: return {QStringLiteral("Q_Linha"), {1, 5, 6}};
    case 2: return {QStringLiteral("Q_Data"), {2, 6, 0}};
    case 5: return {QStringLiteral("Q_Camara"), {1, 4}};
    case 13: return {QStringLiteral("Q_LoteSeparacao"), {0, 6, 4, 7}};
    case 16: return {QStringLiteral("Q_DataFornecedor"), {2, 6, 0}};
    default: throw std::out_of_range("no floor for this break");
    }
}

// A value as the report shows it: numbers (dates are day numbers) to 12
// significant digits, so that sums added up in another order compare equal.
QString describe(const db::Value& v)
{
    switch (v.type()) {
    case db::Type::Null: return QStringLiteral("NULL");
    case db::Type::Integer:
    case db::Type::Float:
    case db::Type::DateTime: return QString::number(v.type() == db::Type::DateTime ? v.toDays() : v.toFloat(), 'g', 12);
    default: return QLatin1Char('\'') + v.toText() + QLatin1Char('\'');
    }
}

QString describe(const std::vector<db::Value>& row, const std::vector<std::size_t>& columns = {})
{
    QStringList out;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (columns.empty() || std::find(columns.begin(), columns.end(), i) != columns.end())
            out << describe(row[i]);
    }
    return out.join(QLatin1String(" | "));
}

// The rows in their order, each shown on the given columns only (all when none).
QStringList describe(const summaryfloor::Rows& rows, const std::vector<std::size_t>& columns = {})
{
    QStringList out;
    for (const auto& row : rows)
        out << describe(row, columns);
    return out;
}

} // namespace

Q_DECLARE_METATYPE(datasets::FilterState)

class TestSummaryFloor : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        hostdb::Options options;
        options.labels = 6000;
        options.today = now.date();
        host_ = std::make_unique<testsupport::OracleHost>(options, now);
        floors_ = db::sqlite::Connection::adopt(host_->handle(), db::oracle::makePassThroughTranslator());
    }

    void cleanupTestCase()
    {
        floors_.reset();
        host_.reset();
    }

    void floorReturnsTheModuleRows_data()
    {
        QTest::addColumn<int>("quebra");
        QTest::addColumn<datasets::FilterState>("state");
        const datasets::FilterState none;
        datasets::FilterState recent;
        recent.diasEstoqueIni = QStringLiteral("2");
        recent.diasEstoqueFim = QStringLiteral("40");
        datasets::FilterState semTendal;
        semTendal.tendal = false;
        semTendal.miudos = false;
        datasets::FilterState bloqueadas;
        bloqueadas.producaoBloqueada = 2;
        datasets::FilterState soTendal;
        soTendal.desossa = soTendal.miudos = soTendal.subProduto = false;
        soTendal.producaoBloqueada = 1;
        for (int quebra : summaryfloor::breaks()) {
            const QByteArray name = "break " + QByteArray::number(quebra);
            QTest::newRow(name + ", no filter") << quebra << none;
            QTest::newRow(name + ", 2 to 40 days in stock") << quebra << recent;
            QTest::newRow(name + ", no Tendal nor offal") << quebra << semTendal;
            QTest::newRow(name + ", blocked labels") << quebra << bloqueadas;
            QTest::newRow(name + ", Tendal alone, unblocked") << quebra << soTendal;
        }
    }

    void floorReturnsTheModuleRows()
    {
        QFETCH(int, quebra);
        QFETCH(datasets::FilterState, state);
        state.quebra = quebra;
        const Summary summary = summaryOf(quebra);
        db::Query resumo;
        datasets::installSummaryDataset(resumo, datasets::summaryDataset(summary.dataset), state);
        datasets::Agrupamento agrupa;
        if (quebra == 13)
            agrupa = {0.0, 0.0};
        datasets::bindSharedParameters(resumo, state, agrupa);
        resumo.open(); // the before-open pass leaves the text the module sends
        const summaryfloor::Rows module
            = summaryfloor::fetchAll(db::Database::byName(QStringLiteral("Data_Base")).connection(), resumo.sqlUtf8(), resumo);
        const summaryfloor::Rows floor = summaryfloor::fetchAll(*floors_, summaryfloor::floorText(quebra), resumo);
        QVERIFY(!module.empty());
        QCOMPARE(describe(floor, summary.orderColumns), describe(module, summary.orderColumns));
        QStringList floorRows = describe(floor);
        QStringList moduleRows = describe(module);
        floorRows.sort();
        moduleRows.sort();
        for (qsizetype i = 0; i < moduleRows.size(); ++i)
            QCOMPARE(floorRows.at(i), moduleRows.at(i));
    }

private:
    std::unique_ptr<testsupport::OracleHost> host_;
    std::unique_ptr<db::sqlite::Connection> floors_;
};

QTEST_GUILESS_MAIN(TestSummaryFloor)
#include "test_summaryfloor.moc"
