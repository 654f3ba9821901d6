// The label lists of the analytic report opened row by row under their
// summaries on a generated host database: which labels each row lists.

#include <QtTest>

#include <cstring>
#include <map>
#include <set>

#include <sqlite3.h>

#include "datasets/labellists.h"
#include "datasets/sharedparameters.h"
#include "datasets/summarydatasets.h"
#include "db/error.h"
#include "db/formatsettings.h"
#include "db/query.h"
#include "hostdb/hostdb.h"
#include "support/oraclehost.h"
#include "support/sqliteexec.h"

using datasets::FilterState;

namespace {

const QDate today(2026, 12, 15);
const QDate baseDate(2026, 11, 20);

double dayOf(const QDate& d) { return db::format::toDays(d.startOfDay()); }

struct Break {
    int quebra;
    const char* resumo;
    const char* lista;
    const char* enderecadas; // null for none
    const char* key;         // the row column a row without key leaves empty; null for none
    bool exact;              // the list holds exactly the labels the row counts
};

const Break breaks[] = {
    {0, "Q_Linha", "Q_LinhaAna", "Q_LinhaAnaEnderecadas", nullptr, true},
    {1, "Q_Contrato", "Q_ContratoAna", "Q_ContratoAnaEnderecadas", "ID_ORDEM_VENDA", true},
    {2, "Q_Data", "Q_DataAna", "Q_DataAnaEnderecadas", nullptr, true},
    {3, "Q_DataEmbalagem", "Q_DataEmbalagemAna", "Q_DataEmbalagemAnaEnderecadas", nullptr, false},
    {4, "Q_Produto", "Q_ProdutoAna", "Q_ProdutoAnaEnderecadas", nullptr, false},
    {5, "Q_Camara", "Q_CamaraAna", nullptr, "ID_CAMARA", true},
    {6, "Q_Rastreabilidade", "Q_RastreabilidadeAna", "Q_RastreabilidadeAnaEnderecadas", "RASTREABILIDADE_ORIGINAL", false},
    {7, "Q_Produto", "Q_ProdutoAna", "Q_ProdutoAnaEnderecadas", nullptr, false},
    {8, "Q_Produto", "Q_ProdutoAna", "Q_ProdutoAnaEnderecadas", nullptr, true},
    {9, "Q_Grupo", "Q_GrupoAna", "Q_GrupoAnaEnderecadas", nullptr, false},
    {10, "Q_TipoConservacao", "Q_TipoConservacaoAna", "Q_TipoConservacaoAnaEnderecadas", nullptr, false},
    {12, "Q_Nomenclatura", "Q_NomenclaturaAna", "Q_NomenclaturaAnaEnderecada", nullptr, false},
    {13, "Q_LoteSeparacao", "Q_LoteSeparacaoAna", "Q_LoteSeparacaoAnaEnderecadas", nullptr, false},
    {15, "Q_Almoxarifado", "Q_AlmoxarifadoAna", "Q_AlmoxarifadoAnaEnderecadas", nullptr, true},
    {16, "Q_DataFornecedor", "Q_DataAnaFornecedor", "Q_DataAnaEnderecadasFornecedor", nullptr, true},
};

const Break& breakOf(int quebra)
{
    for (const Break& b : breaks)
        if (b.quebra == quebra)
            return b;
    qFatal("no break %d", quebra);
}

// The box numbers a list holds for the row its summary stands on.
std::multiset<QString> boxes(db::Query& list)
{
    list.close();
    list.open();
    std::multiset<QString> out;
    for (; !list.eof(); list.next())
        out.insert(list.fieldByName(QStringLiteral("NUMERO_CAIXA")).asString());
    return out;
}

// The text of the first statement that reads box numbers while `work` runs.
template <typename Work>
std::string statementRunBy(sqlite3* handle, Work work)
{
    std::string text;
    const auto trace = [](unsigned, void* context, void*, void* sql) {
        auto* out = static_cast<std::string*>(context);
        const char* statement = static_cast<const char*>(sql);
        if (out->empty() && std::strstr(statement, "NUMERO_CAIXA"))
            *out = statement;
        return 0;
    };
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, trace, &text);
    work();
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    return text;
}

} // namespace

class TestLabelListHostDb : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::OracleHost> host_;
    sqlite3* handle_ = nullptr;

    // A column of the native label table by box number.
    std::map<QString, QString> labelColumn(const char* column, const char* table = "ZEMRA_PCP.LOTE_ENTRADA")
    {
        const QByteArray sql = QStringLiteral("SELECT NUMERO_CAIXA, %1 FROM \"%2\"").arg(column, table).toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle_, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(handle_));
        std::map<QString, QString> out;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out[QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))] =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        sqlite3_finalize(stmt);
        return out;
    }

    static FilterState stateFor(int quebra, bool baseMode)
    {
        FilterState f;
        f.quebra = *datasets::quebraDoItem(quebra);
        f.analitico = true;
        f.dataInicial = today.addDays(-30);
        f.dataFinal = today;
        if (baseMode) {
            f.dataBase = true;
            f.vUtilizaFiltroDataBase = 1;
            f.dataBaseValor = baseDate;
        }
        return f;
    }

    // Walks the summary of the break and calls `row` with the summary on
    // each row, the label list and the addressed list installed over it.
    template <typename RowCheck>
    void walk(const Break& b, FilterState& state, RowCheck row)
    {
        db::Query resumo;
        datasets::installSummaryDataset(resumo, datasets::summaryDataset(QLatin1String(b.resumo)), state);
        datasets::Agrupamento agrupa;
        if (QLatin1String(b.resumo) == QLatin1String("Q_Produto") || QLatin1String(b.resumo) == QLatin1String("Q_LoteSeparacao"))
            agrupa = {b.quebra == 8 ? 1.0 : 0.0, b.quebra == 7 ? 1.0 : 0.0};
        datasets::bindSharedParameters(resumo, state, agrupa);
        resumo.open();
        QVERIFY(!resumo.eof());
        db::Query lista;
        datasets::installLabelListDataset(lista, datasets::labelListDataset(QLatin1String(b.lista)), state, resumo);
        db::Query enderecadas;
        if (b.enderecadas)
            datasets::installLabelListDataset(enderecadas, datasets::labelListDataset(QLatin1String(b.enderecadas)),
                                              state, resumo);
        for (; !resumo.eof() && !QTest::currentTestFailed(); resumo.next())
            row(resumo, lista, enderecadas);
    }

private slots:
    void initTestCase()
    {
        hostdb::Options options;
        options.labels = 1500;
        options.seed = 11;
        options.today = today;
        host_ = std::make_unique<testsupport::OracleHost>(options, QDateTime(today, QTime(10, 30)));
        handle_ = host_->handle();
        host_->gerarEstoqueDataBase(baseDate);
        // The 'G' records produced today are counted by the lists that count
        // whole days and left out by the summaries that compare midnights;
        // without them every exact list holds what its row counts.
        testsupport::execSql(handle_, QStringLiteral("DELETE FROM \"ZEMRA_PCP.LOTE_ENTRADA\" WHERE TIPO = 'G'"
                                                     " AND DATA_PRODUCAO >= %1")
                                          .arg(dayOf(today), 0, 'f', 6));
    }

    void cleanupTestCase() { host_.reset(); }

    // Every row lists its labels: the exact lists as many as the row
    // counts, each label under one row only; the others at least them.
    // Checked, the labels in none and the labels in a chamber make up the
    // unchecked list between them, each once.
    void everyRowListsItsLabels_data()
    {
        QTest::addColumn<int>("quebra");
        QTest::addColumn<bool>("baseMode");
        for (const Break& b : breaks)
            QTest::addRow("break %d", b.quebra) << b.quebra << false;
        QTest::newRow("break 0 at a base date") << 0 << true;
        QTest::newRow("break 2 at a base date") << 2 << true;
    }
    void everyRowListsItsLabels()
    {
        QFETCH(int, quebra);
        QFETCH(bool, baseMode);
        const Break& b = breakOf(quebra);
        FilterState state = stateFor(quebra, baseMode);
        std::multiset<QString> listed;
        int rows = 0, keyless = 0;
        double counted = 0;
        walk(b, state, [&](db::Query& resumo, db::Query& lista, db::Query& enderecadas) {
            ++rows;
            const double caixas = resumo.fieldByName(QStringLiteral("CAIXAS")).asFloat();
            counted += caixas;
            if (b.key && resumo.fieldByName(QLatin1String(b.key)).asString().isEmpty())
                ++keyless;
            state.agruparEnderecadas = false;
            const std::multiset<QString> all = boxes(lista);
            listed.insert(all.begin(), all.end());
            if (b.exact)
                QCOMPARE(double(all.size()), caixas);
            else if (quebra != 6 && quebra != 13)
                QVERIFY(double(all.size()) >= caixas);
            state.agruparEnderecadas = true;
            std::multiset<QString> split = boxes(lista);
            if (b.enderecadas) {
                const std::multiset<QString> addressed = boxes(enderecadas);
                split.insert(addressed.begin(), addressed.end());
            }
            QCOMPARE(split, all);
        });
        QVERIFY(rows > 0);
        QVERIFY(!listed.empty());
        if (b.exact) {
            QCOMPARE(double(listed.size()), counted);
            QCOMPARE(std::set<QString>(listed.begin(), listed.end()).size(), listed.size());
        }
        if (b.key)
            QVERIFY2(keyless > 0, "a row without key lists its labels too");
    }

    // The lists of the product-line break read their labels from the index
    // made for them alone, never from the label table, with the addressed
    // labels grouped apart or not.
    void productLineListsReadTheirIndexAlone_data()
    {
        QTest::addColumn<bool>("enderecadas");
        QTest::addColumn<bool>("agrupar");
        QTest::newRow("every label") << false << false;
        QTest::newRow("labels in no chamber") << false << true;
        QTest::newRow("labels in a chamber") << true << true;
    }
    void productLineListsReadTheirIndexAlone()
    {
        QFETCH(bool, enderecadas);
        QFETCH(bool, agrupar);
        FilterState state = stateFor(0, false);
        state.agruparEnderecadas = agrupar;
        std::string sql;
        walk(breakOf(0), state, [&](db::Query&, db::Query& lista, db::Query& addressed) {
            if (sql.empty())
                sql = statementRunBy(handle_, [&] { boxes(enderecadas ? addressed : lista); });
        });
        QVERIFY(!sql.empty());
        int labelReads = 0;
        for (const QString& detail : testsupport::queryPlan(handle_, QString::fromStdString(sql))) {
            if (!detail.startsWith(QLatin1String("SEARCH L ")) && !detail.startsWith(QLatin1String("SCAN L ")) &&
                detail != QLatin1String("SCAN L"))
                continue;
            ++labelReads;
            QVERIFY2(detail.contains(QLatin1String("USING COVERING INDEX ZEMRA_PCP.LOTE_ENTRADA_LISTA ")),
                     qPrintable(detail));
        }
        QCOMPARE(labelReads, 2);
    }

    // Break 8 lists only the row's SIF number.
    void sifBreakListsTheSifOfTheRow()
    {
        const std::map<QString, QString> sif = labelColumn("CODIGO_SIF");
        FilterState state = stateFor(8, false);
        int checked = 0;
        walk(breakOf(8), state, [&](db::Query& resumo, db::Query& lista, db::Query&) {
            for (const QString& box : boxes(lista)) {
                QCOMPARE(sif.at(box), resumo.fieldByName(QStringLiteral("CODIGO_SIF")).asString());
                ++checked;
            }
        });
        QVERIFY(checked > 0);
    }

    // At a base date the lists take their 'E' labels from the base-date
    // stock, cancelled and expedited ones among them.
    void baseDateListsCancelledAndExpedited()
    {
        const std::map<QString, QString> cancelado = labelColumn("CANCELADO + EXPEDIDO", "ZEMRA_PCP.LOTE_ENTRADA_DTBASE");
        FilterState state = stateFor(0, true);
        int gone = 0;
        walk(breakOf(0), state, [&](db::Query&, db::Query& lista, db::Query&) {
            for (const QString& box : boxes(lista)) {
                const auto it = cancelado.find(box);
                gone += it != cancelado.end() && it->second.toInt() > 0;
            }
        });
        QVERIFY(gone > 0);
    }

    // A filter field that is not a number fails the open with the
    // conversion error.
    void aFieldThatIsNotANumberFailsTheOpen()
    {
        FilterState state = stateFor(0, false);
        db::Query resumo;
        datasets::installSummaryDataset(resumo, datasets::summaryDataset(QStringLiteral("Q_Linha")), state);
        datasets::bindSharedParameters(resumo, state, {});
        resumo.open();
        db::Query lista;
        datasets::installLabelListDataset(lista, datasets::labelListDataset(QStringLiteral("Q_LinhaAna")), state, resumo);
        state.diasEstoqueFim = QStringLiteral("9x");
        QVERIFY_THROWS_EXCEPTION(db::Error, lista.open());
    }
};

QTEST_GUILESS_MAIN(TestLabelListHostDb)
#include "test_labellisthostdb.moc"
