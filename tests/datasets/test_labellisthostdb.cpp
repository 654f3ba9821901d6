// The label lists of the analytic report opened row by row under their
// summaries on a generated host database made today, with carcass records
// produced after midnight: which labels each row lists, the stock every
// break totals, the order of the groups, and the filters on contract,
// product code and slaughter lot.

#include <QtTest>

#include <algorithm>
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
    bool wholeStock;         // its rows count every label in stock
    bool rowsShareProducts;  // the demo data gives it two rows of one product
};

// Breaks 11 and 13 count the labels their joins reach: Tendal quarters with
// a slaughter record and carcass records, labels with a separation lot.
const Break breaks[] = {
    {0, "Q_Linha", "Q_LinhaAna", "Q_LinhaAnaEnderecadas", nullptr, true, false},
    {1, "Q_Contrato", "Q_ContratoAna", "Q_ContratoAnaEnderecadas", nullptr, true, true},
    {2, "Q_Data", "Q_DataAna", "Q_DataAnaEnderecadas", nullptr, true, true},
    {3, "Q_DataEmbalagem", "Q_DataEmbalagemAna", "Q_DataEmbalagemAnaEnderecadas", nullptr, true, true},
    {4, "Q_Produto", "Q_ProdutoAna", "Q_ProdutoAnaEnderecadas", nullptr, true, true},
    {5, "Q_Camara", "Q_CamaraAna", nullptr, "ID_CAMARA", true, true},
    {6, "Q_Rastreabilidade", "Q_RastreabilidadeAna", "Q_RastreabilidadeAnaEnderecadas", "RASTREABILIDADE_ORIGINAL",
     true, true},
    {7, "Q_Produto", "Q_ProdutoAna", "Q_ProdutoAnaEnderecadas", nullptr, true, true},
    {8, "Q_Produto", "Q_ProdutoAna", "Q_ProdutoAnaEnderecadas", nullptr, true, true},
    {9, "Q_Grupo", "Q_GrupoAna", "Q_GrupoAnaEnderecadas", nullptr, true, false},
    {10, "Q_TipoConservacao", "Q_TipoConservacaoAna", "Q_TipoConservacaoAnaEnderecadas", nullptr, true, true},
    {11, "qryLinhaAbate", "qryLinhaAbateAnalitico", "qryLinhaAbateAnaliticoEnd", nullptr, false, true},
    {12, "Q_Nomenclatura", "Q_NomenclaturaAna", "Q_NomenclaturaAnaEnderecada", nullptr, true, true},
    {13, "Q_LoteSeparacao", "Q_LoteSeparacaoAna", "Q_LoteSeparacaoAnaEnderecadas", nullptr, false, true},
    {15, "Q_Almoxarifado", "Q_AlmoxarifadoAna", "Q_AlmoxarifadoAnaEnderecadas", nullptr, true, true},
    {16, "Q_DataFornecedor", "Q_DataAnaFornecedor", "Q_DataAnaEnderecadasFornecedor", nullptr, true, true},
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

// The text of the longest statement that reads the labels while `work`
// runs: the dataset's own, not the probes of the view's columns.
template <typename Work>
std::string statementRunBy(sqlite3* handle, Work work)
{
    std::string text;
    const auto trace = [](unsigned, void* context, void*, void* sql) {
        auto* out = static_cast<std::string*>(context);
        const char* statement = static_cast<const char*>(sql);
        if (std::strstr(statement, "V_POSICAO_ETIQUETA") && std::strlen(statement) > out->size())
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

    // The labels in stock with every filter at its default (V), from the
    // FROM on: boxes neither cancelled nor expedited, carcass records
    // released in and not out, produced any whole number of days before
    // today.
    static QString stockFrom()
    {
        return QStringLiteral(
                   " FROM \"ZEMRA.V_POSICAO_ETIQUETA\" V"
                   " JOIN \"ZEMRA_MAT.ALMOXARIFADO\" A ON A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO"
                   " WHERE V.CANCELADO = 0 AND V.EXPEDIDO = 0 AND V.DATA_PRODUCAO < %1"
                   " AND ((V.TIPO = 'E' AND V.TIPO_CLASSIFICACAO IN ('CCO', 'CSO', 'MIU', 'SUB'))"
                   "   OR (V.TIPO = 'G' AND V.LIBERADO_ENTRADA = 1 AND V.LIBERADO_SAIDA = 0))")
            .arg(dayOf(today.addDays(1)), 0, 'f', 6);
    }

    // The box numbers in stock with every filter at its default.
    std::set<QString> stockBoxes()
    {
        std::set<QString> out;
        for (const double box : nativeColumn(QStringLiteral("SELECT V.NUMERO_CAIXA") + stockFrom()))
            out.insert(QString::number(box, 'f', 0));
        return out;
    }

    struct Totals {
        double caixas = 0, pecas = 0, peso = 0;
        double caixasHoje = 0; // of them produced today
    };

    // The key with most labels in stock of a column of the labels (V) and
    // their chambers (C).
    QString mostUsed(const char* column)
    {
        const QString sql = QStringLiteral("SELECT %1 FROM \"ZEMRA.V_POSICAO_ETIQUETA\" V"
                                           " JOIN \"ZEMRA_MAT.CAMARA\" C ON C.ID_CAMARA = V.ID_CAMARA"
                                           " WHERE V.CANCELADO = 0 AND V.EXPEDIDO = 0 AND %1 > 0"
                                           " GROUP BY %1 ORDER BY COUNT(*) DESC LIMIT 1")
                                .arg(QLatin1String(column));
        return QString::number(nativeRow(sql).value(0));
    }

    // The stock counted from the labels: the boxes, and with `registros` the
    // carcass records, of the filters a run of `state` applies, restricted
    // further by `extra` over the labels (V) and their chambers (C).
    Totals stockTotals(const FilterState& state, const QString& extra, bool registros)
    {
        const double hoje = dayOf(today);
        const QString dias = QStringLiteral(" AND V.DATA_PRODUCAO >= %1 AND V.DATA_PRODUCAO < %2")
                                 .arg(hoje - state.diasEstoqueFim.toDouble(), 0, 'f', 6)
                                 .arg(hoje - state.diasEstoqueIni.toDouble() + 1, 0, 'f', 6);
        const QString from = QStringLiteral(
            " JOIN \"ZEMRA_MAT.ALMOXARIFADO\" A ON A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO"
            " LEFT JOIN \"ZEMRA_MAT.CAMARA\" C ON C.ID_CAMARA = V.ID_CAMARA WHERE 1 = 1") + dias + extra;
        const QString base = QString::number(dayOf(state.dataBaseValor), 'f', 6);
        QString caixas = state.dataBase
            ? QStringLiteral(" FROM \"ZEMRA.V_POSICAO_ETIQUETA_DBASE\" V") + from
            : QStringLiteral(" FROM \"ZEMRA.V_POSICAO_ETIQUETA\" V") + from +
                QStringLiteral(" AND V.CANCELADO = 0 AND V.EXPEDIDO = 0");
        caixas += QStringLiteral(" AND V.TIPO = 'E' AND V.TIPO_CLASSIFICACAO IN ('CCO', 'CSO', 'MIU', 'SUB')");
        QString labels = QStringLiteral("SELECT V.QUANTIDADE, V.PESO, V.DATA_PRODUCAO") + caixas;
        if (registros) {
            labels += QStringLiteral(" UNION ALL SELECT V.QUANTIDADE, V.PESO, V.DATA_PRODUCAO"
                                     " FROM \"ZEMRA.V_POSICAO_ETIQUETA\" V") + from +
                (state.dataBase
                     ? QStringLiteral(" AND (V.DATA_MOVIMENTACAO_SAIDA > %1 OR V.DATA_MOVIMENTACAO_SAIDA IS NULL)"
                                      " AND V.DATA_ETIQUETA <= %1").arg(base)
                     : QStringLiteral(" AND V.CANCELADO = 0 AND V.EXPEDIDO = 0 AND V.LIBERADO_ENTRADA = 1"
                                      " AND V.LIBERADO_SAIDA = 0")) +
                QStringLiteral(" AND V.TIPO = 'G'");
        }
        const QList<double> row = nativeRow(
            QStringLiteral("SELECT COUNT(*), TOTAL(QUANTIDADE), TOTAL(PESO), TOTAL(DATA_PRODUCAO >= %1) FROM (")
                .arg(hoje, 0, 'f', 6) + labels + u')');
        return {row.value(0), row.value(1), row.value(2), row.value(3)};
    }

    // The rows of a plain SQLite query, each column as a number.
    QList<QList<double>> nativeRows(const QString& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            qFatal("%s in %s", sqlite3_errmsg(handle_), qPrintable(sql));
        QList<QList<double>> out;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QList<double> row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                row << sqlite3_column_double(stmt, i);
            out << row;
        }
        sqlite3_finalize(stmt);
        return out;
    }

    QList<double> nativeRow(const QString& sql) { return nativeRows(sql).value(0); }

    QList<double> nativeColumn(const QString& sql)
    {
        QList<double> out;
        for (const QList<double>& row : nativeRows(sql))
            out << row.value(0);
        return out;
    }

    // A summary's totals over its rows, as the report's summary band adds them.
    static Totals summaryTotals(const QString& resumo, const FilterState& state)
    {
        db::Query q;
        datasets::installSummaryDataset(q, datasets::summaryDataset(resumo), state);
        if (resumo != QLatin1String("Q_CamaraEndereco")) {
            datasets::Agrupamento agrupa;
            if (resumo == QLatin1String("Q_Produto") || resumo == QLatin1String("Q_LoteSeparacao"))
                agrupa = {state.quebra == datasets::Quebra::ProdutoDataDeProducaoESif ? 1.0 : 0.0,
                          state.quebra == datasets::Quebra::ProdutoDataDeProducaoEValidade ? 1.0 : 0.0};
            datasets::bindSharedParameters(q, state, agrupa);
        }
        const QString pecas = resumo == QLatin1String("Q_Contrato") ? QStringLiteral("QUANTIDADE_PECAS")
            : resumo == QLatin1String("Q_Rastreabilidade")           ? QStringLiteral("QTD_PC")
                                                                      : QStringLiteral("QUANTIDADE");
        Totals t;
        for (q.open(); !q.eof(); q.next()) {
            t.caixas += q.fieldByName(QStringLiteral("CAIXAS")).asFloat();
            t.pecas += q.fieldByName(pecas).asFloat();
            t.peso += q.fieldByName(QStringLiteral("PESO")).asFloat();
        }
        return t;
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
    }

    void cleanupTestCase() { host_.reset(); }

    // Every row lists exactly the labels it counts: as many as it counts,
    // none under two rows, so that two rows of one product split its labels
    // between them; with the addressed labels grouped, the labels in none
    // and those in a chamber make up the same list between them. Over the
    // rows the lists hold every label in stock, by box number.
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
        std::map<QString, int> rowsOfProduct;
        int keyless = 0;
        double counted = 0;
        walk(b, state, [&](db::Query& resumo, db::Query& lista, db::Query& enderecadas) {
            ++rowsOfProduct[resumo.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asString()];
            const double caixas = resumo.fieldByName(QStringLiteral("CAIXAS")).asFloat();
            counted += caixas;
            if (b.key && resumo.fieldByName(QLatin1String(b.key)).asString().isEmpty())
                ++keyless;
            state.agruparEnderecadas = false;
            const std::multiset<QString> all = boxes(lista);
            listed.insert(all.begin(), all.end());
            QCOMPARE(double(all.size()), caixas);
            state.agruparEnderecadas = true;
            std::multiset<QString> split = boxes(lista);
            if (b.enderecadas) {
                const std::multiset<QString> addressed = boxes(enderecadas);
                split.insert(addressed.begin(), addressed.end());
            }
            QCOMPARE(split, all);
        });
        QVERIFY(!listed.empty());
        QCOMPARE(double(listed.size()), counted);
        QCOMPARE(std::set<QString>(listed.begin(), listed.end()).size(), listed.size());
        if (b.wholeStock && !baseMode)
            QCOMPARE(std::set<QString>(listed.begin(), listed.end()), stockBoxes());
        if (b.key)
            QVERIFY2(keyless > 0, "a row without key lists its labels too");
        if (b.rowsShareProducts)
            QVERIFY2(std::any_of(rowsOfProduct.begin(), rowsOfProduct.end(), [](const auto& p) { return p.second > 1; }),
                     "no product in two rows");
    }

    // For the same filters every break that counts the whole stock totals
    // the same boxes, pieces and kilos, and so does a count of the stock
    // taken here: a label produced on day D has TRUNC(SYSDATE) - D days in
    // stock whatever its time of day, today's carcass records (produced
    // after midnight, some after the clock's 10:30) among them. Break 14
    // counts the boxes alone, never the carcass records.
    void everyBreakTotalsTheSameStock_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<bool>("hoje"); // the filters keep labels produced today
        QTest::newRow("default filters") << QString() << true;
        QTest::newRow("--dias 0:0") << QStringLiteral("dias") << true;
        QTest::newRow("a chamber") << QStringLiteral("camara") << true;
        QTest::newRow("a contract") << QStringLiteral("contrato") << false;
        QTest::newRow("a base date") << QStringLiteral("dataBase") << false;
    }
    void everyBreakTotalsTheSameStock()
    {
        QFETCH(QString, filtro);
        QFETCH(bool, hoje);
        FilterState state = stateFor(0, filtro == QLatin1String("dataBase"));
        state.analitico = false;
        QString extra;
        if (filtro == QLatin1String("dias")) {
            state.diasEstoqueFim = QStringLiteral("0");
        } else if (filtro == QLatin1String("camara")) {
            state.camara = mostUsed("C.CODIGO_CAMARA");
            extra = QStringLiteral(" AND C.CODIGO_CAMARA = ") + state.camara;
        } else if (filtro == QLatin1String("contrato")) {
            state.contrato = mostUsed("V.ID_ORDEM_VENDA");
            extra = QStringLiteral(" AND V.ID_ORDEM_VENDA = ") + state.contrato;
        }
        const Totals stock = stockTotals(state, extra, true);
        QVERIFY(stock.caixas > 0);
        if (hoje)
            QVERIFY2(stock.caixasHoje > 0, "no label produced today");
        const std::pair<int, const char*> members[] = {
            {0, "Q_Linha"}, {1, "Q_Contrato"}, {2, "Q_Data"}, {3, "Q_DataEmbalagem"}, {4, "Q_Produto"},
            {5, "Q_Camara"}, {6, "Q_Rastreabilidade"}, {7, "Q_Produto"}, {8, "Q_Produto"}, {9, "Q_Grupo"},
            {10, "Q_TipoConservacao"}, {12, "Q_Nomenclatura"}, {15, "Q_Almoxarifado"}, {16, "Q_DataFornecedor"},
            {14, "Q_CamaraEndereco"}};
        for (const auto& [quebra, resumo] : members) {
            state.quebra = datasets::quebraDoItem(quebra).value();
            const Totals got = summaryTotals(QLatin1String(resumo), state);
            const Totals want = quebra == 14 ? stockTotals(state, extra, false) : stock;
            QVERIFY2(got.caixas == want.caixas && got.pecas == want.pecas && qFuzzyCompare(got.peso, want.peso),
                     qPrintable(QStringLiteral("break %1: %2 boxes, %3 pieces, %4 kg; the stock %5, %6, %7")
                                    .arg(quebra).arg(got.caixas).arg(got.pecas).arg(got.peso, 0, 'f', 3)
                                    .arg(want.caixas).arg(want.pecas).arg(want.peso, 0, 'f', 3)));
        }
    }

    // Every summary reads the carcass records through the range of
    // production dates their whole days in stock make, from the index of
    // those records; the boxes it reads through their products as before.
    void summariesReadTheRecordsOfTheirDays_data()
    {
        QTest::addColumn<QString>("resumo");
        for (const char* resumo : {"Q_Linha", "Q_Contrato", "Q_Data", "Q_DataEmbalagem", "Q_Produto", "Q_Camara",
                                   "Q_Rastreabilidade", "Q_Grupo", "Q_TipoConservacao", "qryLinhaAbate",
                                   "Q_Nomenclatura", "Q_LoteSeparacao", "Q_Almoxarifado", "Q_DataFornecedor"})
            QTest::newRow(resumo) << QString::fromLatin1(resumo);
    }
    void summariesReadTheRecordsOfTheirDays()
    {
        QFETCH(QString, resumo);
        const FilterState state = stateFor(resumo == QLatin1String("qryLinhaAbate") ? 11 : 0, false);
        const std::string sql = statementRunBy(handle_, [&] { summaryTotals(resumo, state); });
        const QStringList plan = testsupport::queryPlan(handle_, QString::fromStdString(sql));
        QVERIFY2(plan.contains(QStringLiteral(
                     "SEARCH L USING INDEX ZEMRA_PCP.LOTE_ENTRADA_REGISTROS_G (DATA_PRODUCAO>? AND DATA_PRODUCAO<?)")),
                 qPrintable(plan.join(QStringLiteral(" | "))));
        for (const QString& detail : plan)
            QVERIFY2(!detail.contains(QLatin1String("LOTE_ENTRADA_DATA_PRODUCAO")), qPrintable(detail));
    }

    // Each group of a break's layout comes in one run of rows, in both
    // orderings, so that its header prints once: the summary orders by the
    // groups' fields (or by descriptions that decide them) first. Break 16
    // is one where the two orderings differ.
    void groupsComeInOneRun_data()
    {
        QTest::addColumn<int>("quebra");
        QTest::addColumn<QString>("resumo");
        QTest::addColumn<QStringList>("grupos");
        const struct {
            int quebra;
            const char* resumo;
            QStringList grupos;
        } layouts[] = {
            {0, "Q_Linha", {"SEQUENCIAL_LINHA"}},
            {1, "Q_Contrato", {"ID_ORDEM_VENDA"}},
            {2, "Q_Data", {"SEQUENCIAL_LINHA"}},
            {3, "Q_DataEmbalagem", {"SEQUENCIAL_LINHA"}},
            {4, "Q_Produto", {"N_CODIGO_PRODUTO"}},
            {5, "Q_Camara", {"ID_CAMARA"}},
            {6, "Q_Rastreabilidade", {"SEQUENCIAL_LINHA", "CODIGO_PRODUTO"}},
            {9, "Q_Grupo", {"CODIGO_FAMILIA", "CODIGO_GRUPO"}},
            {10, "Q_TipoConservacao", {"ID_TIPO_CONSERVACAO"}},
            {12, "Q_Nomenclatura", {"NOMENCLATURA", "SEQUENCIAL_LINHA"}},
            {13, "Q_LoteSeparacao", {"ETIQUETA_LOTE"}},
            {15, "Q_Almoxarifado", {"CODIGO_ALMOXARIFADO"}},
            {16, "Q_DataFornecedor", {"SEQUENCIAL_LINHA", "SEQUENCIAL_PRODUTO"}},
        };
        for (const auto& l : layouts)
            QTest::addRow("break %d", l.quebra) << l.quebra << QString::fromLatin1(l.resumo) << l.grupos;
    }
    void groupsComeInOneRun()
    {
        QFETCH(int, quebra);
        QFETCH(QString, resumo);
        QFETCH(QStringList, grupos);
        QStringList orders[2];
        for (int ordenacao : {0, 1}) {
            FilterState state = stateFor(quebra, false);
            state.ordenacao = ordenacao;
            db::Query q;
            datasets::installSummaryDataset(q, datasets::summaryDataset(resumo), state);
            datasets::Agrupamento agrupa;
            if (resumo == QLatin1String("Q_Produto") || resumo == QLatin1String("Q_LoteSeparacao"))
                agrupa = {quebra == 8 ? 1.0 : 0.0, quebra == 7 ? 1.0 : 0.0};
            datasets::bindSharedParameters(q, state, agrupa);
            std::vector<std::set<QString>> seen(grupos.size());
            std::vector<QString> current(grupos.size());
            for (q.open(); !q.eof(); q.next()) {
                QString tuple;
                orders[ordenacao] << q.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asString();
                for (int level = 0; level < grupos.size(); ++level) {
                    tuple += q.fieldByName(grupos[level]).asString() + u'|';
                    if (tuple == current[level])
                        continue;
                    QVERIFY2(seen[level].insert(tuple).second,
                             qPrintable(QStringLiteral("ordering %1: the group %2 comes again").arg(ordenacao).arg(tuple)));
                    current[level] = tuple;
                }
            }
            QVERIFY(!orders[ordenacao].isEmpty());
        }
        if (quebra == 16)
            QVERIFY2(orders[0] != orders[1], "code and description order are the same");
    }

    // A label with no contract is counted under contract 0, " SEM
    // CONTRATO", with those of contract 0, and listed there.
    void labelsOfNoContractUnderContractZero()
    {
        const QString semContrato = QString::number(nativeRow(QStringLiteral(
            "SELECT COUNT(*)") + stockFrom() + QStringLiteral(" AND COALESCE(V.ID_ORDEM_VENDA, 0) = 0")).value(0));
        QVERIFY(nativeRow(QStringLiteral("SELECT COUNT(*)") + stockFrom() + QStringLiteral(" AND V.ID_ORDEM_VENDA IS NULL")).value(0) > 0);
        FilterState state = stateFor(1, false);
        double caixas = 0;
        int rows = 0;
        walk(breakOf(1), state, [&](db::Query& resumo, db::Query& lista, db::Query&) {
            const QString caption = resumo.fieldByName(QStringLiteral("ORDEM_VENDA")).asString();
            QVERIFY2(!caption.isEmpty(), "a row under an empty caption");
            if (resumo.fieldByName(QStringLiteral("ID_ORDEM_VENDA")).asFloat() != 0)
                return;
            QCOMPARE(caption, QStringLiteral(" SEM CONTRATO"));
            ++rows;
            caixas += resumo.fieldByName(QStringLiteral("CAIXAS")).asFloat();
            state.agruparEnderecadas = false;
            QCOMPARE(double(boxes(lista).size()), resumo.fieldByName(QStringLiteral("CAIXAS")).asFloat());
        });
        QVERIFY(rows > 0);
        QCOMPARE(QString::number(caixas), semContrato);
    }

    // A product whose code has a leading zero ('0107'), asked for as the
    // field's lookup takes it, a number (107): every break holds that
    // product alone, and its lists its labels.
    void aProductCodeWithALeadingZero_data()
    {
        QTest::addColumn<int>("quebra");
        for (const Break& b : breaks)
            QTest::addRow("break %d", b.quebra) << b.quebra;
        QTest::newRow("break 14") << 14;
    }
    void aProductCodeWithALeadingZero()
    {
        QFETCH(int, quebra);
        const QString sequencial = QString::number(nativeRow(QStringLiteral(
            "SELECT SEQUENCIAL_PRODUTO FROM \"ZEMRA_VEN.PRODUTO\" WHERE CODIGO_PRODUTO = '0107'")).value(0));
        FilterState state = stateFor(quebra, false);
        state.produto = QStringLiteral("107");
        if (quebra == 14) {
            state.analitico = false;
            QVERIFY(summaryTotals(QStringLiteral("Q_CamaraEndereco"), state).caixas > 0);
            return;
        }
        const Break& b = breakOf(quebra);
        int rows = 0;
        const auto row = [&](db::Query& resumo, db::Query& lista, db::Query&) {
            ++rows;
            QCOMPARE(resumo.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asString(), sequencial);
            state.agruparEnderecadas = false;
            QCOMPARE(double(boxes(lista).size()), resumo.fieldByName(QStringLiteral("CAIXAS")).asFloat());
        };
        if (!b.wholeStock) {
            // Breaks 11 and 13 may reach none of its labels; when they do,
            // they hold it alone.
            db::Query resumo;
            datasets::installSummaryDataset(resumo, datasets::summaryDataset(QLatin1String(b.resumo)), state);
            datasets::Agrupamento agrupa;
            if (quebra == 13)
                agrupa = {0, 0};
            datasets::bindSharedParameters(resumo, state, agrupa);
            resumo.open();
            for (; !resumo.eof(); resumo.next())
                QCOMPARE(resumo.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asString(), sequencial);
            return;
        }
        walk(b, state, row);
        QVERIFY(rows > 0);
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
