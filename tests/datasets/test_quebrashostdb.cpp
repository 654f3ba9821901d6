// The chamber-and-address summary (break 14) and the slaughter-
// classification summary with its two label lists (break 11), opened on a
// generated host database through the Oracle-dialect adapter; their figures
// checked against counts taken with plain SQLite from the host's views.

#include <QtTest>

#include <map>
#include <tuple>

#include <sqlite3.h>

#include "datasets/labellists.h"
#include "datasets/sharedparameters.h"
#include "datasets/summarydatasets.h"
#include "db/formatsettings.h"
#include "db/query.h"
#include "hostdb/hostdb.h"
#include "support/oraclehost.h"

using datasets::FilterState;

namespace {

// A Qt test that generates a host database of 3000 labels and opens two summary breaks on it
// through the dialect adapter. Expected figures come from plain SQLite queries run on the same
// handle against the host's views. The chamber-and-address case installs Q_CamaraEndereco from a
// FilterState and checks each row's box, weight and ordering totals against grouped counts. The
// slaughter-classification case opens qryLinhaAbate and two label lists installed against it. Both
// lists are closed and reopened at every summary row, and their sizes are compared with that row's
// expected figures. initTestCase must run first, because both cases read handle_.
const QDate today(2026, 12, 15);

// Turns the start of the date into the database's day number and formats it with six decimals so
// it can be pasted into SQL text. With today.addDays(1) it gives the limit for "produced before
// tomorrow", which lets in every production time on today.
QString dayOf(const QDate& d) { return QString::number(db::format::toDays(d.startOfDay()), 'f', 6); }

// The labels in stock every type of product, without chamber and address
// filters: what both reports of break 14 count.
const QString stockLabels = QStringLiteral(
    " FROM \"ZEMRA.V_POSICAO_ETIQUETA\" V"
    " JOIN \"ZEMRA_MAT.ALMOXARIFADO\" A ON A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO"
    " LEFT JOIN \"ZEMRA_MAT.CAMARA\" C ON C.ID_CAMARA = V.ID_CAMARA"
    " LEFT JOIN \"ZEMRA_MAT.ENDERECO_ALMOXARIFADO\" E ON E.ID_ENDERECO_ALMOXARIFADO = V.ID_ENDERECO_ALMOXARIFADO"
    " WHERE V.TIPO = 'E' AND V.CANCELADO = 0 AND V.EXPEDIDO = 0"
    " AND V.TIPO_CLASSIFICACAO IN ('CCO', 'CSO', 'MIU', 'SUB')");

// The three sources of break 11 as plain SQL, each row one label with its
// product, line and classification.
QString classifiedLabels()
{
    // Both joins are inner, so a label whose warehouse or line row is missing drops out of every
    // source of break 11.
    const QString common = QStringLiteral(
        " JOIN \"ZEMRA_MAT.ALMOXARIFADO\" A ON A.CODIGO_ALMOXARIFADO = V.CODIGO_ALMOXARIFADO"
        " JOIN \"ZEMRA_VEN.LINHA\" LI ON LI.SEQUENCIAL_LINHA = V.SEQUENCIAL_LINHA");
    // Leads from the quarter through the slaughter record and carcass weighing to the carcass
    // quality that gives the classification. It also keeps sources 1 and 2 to stock labels of type
    // E and class CCO that are neither cancelled nor shipped.
    const QString quarters = QStringLiteral(
        " JOIN \"ZEMRA_PEC.REGISTRO_ABATE\" R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE"
        " JOIN \"ZEMRA_PEC.CARCACA_PESAGEM\" CP ON CP.ID_CARCACA_PESAGEM = R.ID_CARCACA_PESAGEM"
        " JOIN \"ZEMRA_PEC.QUALIDADE_CARCACA\" QC ON QC.ID_QUALIDADE_CARCACA = CP.ID_QUALIDADE_CARCACA"
        " WHERE V.TIPO = 'E' AND V.TIPO_CLASSIFICACAO = 'CCO' AND V.CANCELADO = 0 AND V.EXPEDIDO = 0");
    // The %1 slot receives the source number 1, 2 or 3 as FONTE. ID_CAMARA is kept so the
    // in-chamber share can be counted from the same text.
    const QString columns = QStringLiteral("SELECT %1 FONTE, V.SEQUENCIAL_LINHA, V.SEQUENCIAL_PRODUTO,"
                                           " QC.ID_QUALIDADE_CARCACA, V.ID_CAMARA FROM \"ZEMRA.V_POSICAO_ETIQUETA\" V");
    // Source 1 takes quarters whose BANDA is 1 or null, because COALESCE counts a missing value as
    // 1. Source 2 takes BANDA 2. Source 3 takes labels of type G released on entry but not on
    // exit, and these read their quality straight from the label. UNION ALL keeps every row, so
    // the per-source counts add up to the total.
    return columns.arg(1) + common +
        " JOIN \"ZEMRA_PCP.QUARTEIO\" Q ON Q.ID_LOTE_ENTRADA = V.ID AND COALESCE(Q.BANDA, 1) = 1" + quarters +
        " UNION ALL " + columns.arg(2) + common +
        " JOIN \"ZEMRA_PCP.QUARTEIO\" Q ON Q.ID_LOTE_ENTRADA = V.ID AND Q.BANDA = 2" + quarters +
        " UNION ALL " + columns.arg(3) + common +
        " JOIN \"ZEMRA_PEC.QUALIDADE_CARCACA\" QC ON QC.ID_QUALIDADE_CARCACA = V.ID_QUALIDADE_CARCACA"
        " WHERE V.TIPO = 'G' AND V.LIBERADO_ENTRADA = 1 AND V.LIBERADO_SAIDA = 0 AND V.CANCELADO = 0"
        " AND V.EXPEDIDO = 0 AND V.DATA_PRODUCAO < " + dayOf(today.addDays(1));
}

// Gives a column's value as the same text key that nativeRows builds: "-" for null, otherwise the
// number with no decimals. For example, 12.0 becomes "12" here, and nativeRows prints it with 'g'
// and 15 digits as "12", so the adapter's rows and the native maps line up.
QString key(const db::Query& q, const char* column)
{
    const db::Field& f = q.fieldByName(QLatin1String(column));
    return f.isNull() ? QStringLiteral("-") : QString::number(f.asFloat(), 'f', 0);
}

} // namespace

// Holds the generated host and the raw SQLite handle taken from it. The handle is used only
// between initTestCase and cleanupTestCase, while host_ is alive.
class TestQuebrasHostDb : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::OracleHost> host_;
    sqlite3* handle_ = nullptr;

    // The rows of a plain SQLite query, each column as text ("-" for null).
    QList<QStringList> nativeRows(const QString& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            qFatal("%s in %s", sqlite3_errmsg(handle_), qPrintable(sql));
        QList<QStringList> out;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                // Each cell is checked by its storage type. Nulls become "-" and text is decoded
                // as UTF-8. Any other value is read as a double and printed with up to 15
                // significant digits, so 3.0 prints as "3" and matches key().
                if (sqlite3_column_type(stmt, i) == SQLITE_NULL)
                    row << QStringLiteral("-");
                else if (sqlite3_column_type(stmt, i) == SQLITE_TEXT)
                    row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
                else
                    row << QString::number(sqlite3_column_double(stmt, i), 'g', 15);
            }
            out << row;
        }
        // The statement is finalized after the loop ends, whether sqlite3_step stopped with
        // SQLITE_DONE or with an error.
        sqlite3_finalize(stmt);
        return out;
    }

    // Counts of a plain query grouped by its first columns, the count last.
    std::map<QString, double> counts(const QString& sql)
    {
        // The last column is removed as the count, and the remaining columns joined by '|' form
        // the key. A row "3","-","12" gives key "3|-" with 12. A query with only COUNT(*) yields
        // one entry, which callers read through begin(). Rows that repeat a key overwrite each
        // other.
        std::map<QString, double> out;
        for (QStringList row : nativeRows(sql)) {
            const double n = row.takeLast().toDouble();
            out[row.join(u'|')] = n;
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        hostdb::Options options;
        // The generation size, seed and date are fixed so every case works on the same generated
        // data. The host clock is set to 10:30 on that date.
        options.labels = 3000;
        options.seed = 11;
        options.today = today;
        host_ = std::make_unique<testsupport::OracleHost>(options, QDateTime(today, QTime(10, 30)));
        handle_ = host_->handle();
    }

    // Destroying the host ends the use of handle_, which no later case touches.
    void cleanupTestCase() { host_.reset(); }

    // Every row carries the totals of its address, its chamber and the
    // whole result, and they are the labels in stock that pass the filters;
    // labels in no chamber come first.
    void chamberAndAddressTotals_data()
    {
        QTest::addColumn<bool>("analitico");
        // filtro 0 applies no address filter; 1 filters by the busiest address code; 2 filters by
        // the street part only; 3 filters by street, column, level and flat.
        QTest::addColumn<int>("filtro");
        QTest::newRow("summary, every label") << false << 0;
        QTest::newRow("label by label, every label") << true << 0;
        QTest::newRow("label by label, the busiest address by its code") << true << 1;
        QTest::newRow("summary, the busiest address by its code") << false << 1;
        QTest::newRow("label by label, a street typed in lower case with blanks") << true << 2;
        QTest::newRow("summary, street, column, level and flat typed") << false << 3;
    }
    void chamberAndAddressTotals()
    {
        QFETCH(bool, analitico);
        QFETCH(int, filtro);
        FilterState s;
        // Break 14. analitico chooses one row per address over one row per chamber and product.
        s.quebra = 14;
        s.analitico = analitico;
        QString where = stockLabels;
        if (filtro == 1) {
            // Finds the address with the most stock labels among those with a BUSCA code. The code
            // goes into endereco and the id into idEnderecoAlmoxarifado, and the native
            // expectation is narrowed by that id.
            const QStringList busiest = nativeRows(
                QStringLiteral("SELECT E.BUSCA, E.ID_ENDERECO_ALMOXARIFADO") + stockLabels +
                " AND E.BUSCA IS NOT NULL GROUP BY E.ID_ENDERECO_ALMOXARIFADO ORDER BY COUNT(*) DESC LIMIT 1").value(0);
            // value(0) yields an empty list when no address qualifies, so this fails the case
            // instead of letting it index an empty list.
            QVERIFY(!busiest.isEmpty());
            s.endereco = busiest[0];
            s.idEnderecoAlmoxarifado = busiest[1];
            where += " AND V.ID_ENDERECO_ALMOXARIFADO = " + busiest[1];
        } else if (filtro >= 2) {
            // The busiest address of a chamber with a street position.
            const QStringList a = nativeRows(
                QStringLiteral("SELECT C.CODIGO_CAMARA, E.DESCRICAO, C.POSICAO_RUA, C.TAMANHO_RUA, C.POSICAO_COLUNA,"
                               " C.TAMANHO_COLUNA, C.POSICAO_NIVEL, C.TAMANHO_NIVEL, C.POSICAO_APTO, C.TAMANHO_APTO") +
                stockLabels + " AND E.DESCRICAO IS NOT NULL AND C.POSICAO_RUA IS NOT NULL AND C.POSICAO_APTO IS NOT NULL"
                " GROUP BY E.ID_ENDERECO_ALMOXARIFADO ORDER BY COUNT(*) DESC LIMIT 1").value(0);
            QVERIFY(!a.isEmpty());
            // Cuts the same piece the SQL takes with TRIM(SUBSTR(UPPER(...))). mid is 0-based, so
            // position 1 with size 3 on "R01C02" gives "R01".
            auto part = [&](int i) { return a[1].toUpper().mid(a[i].toInt() - 1, a[i + 1].toInt()).trimmed(); };
            s.camara = a[0];
            s.estruturaEndereco = true;
            // The street is typed in lower case with blanks on both sides, so the dataset must
            // trim and upper-case it to match the native filter, which uses the bare part.
            s.rua = QStringLiteral("  ") + part(2).toLower() + QStringLiteral(" ");
            where += " AND C.CODIGO_CAMARA = " + a[0] + " AND TRIM(SUBSTR(UPPER(E.DESCRICAO), C.POSICAO_RUA, C.TAMANHO_RUA)) = '" +
                part(2) + "'";
            if (filtro == 3) {
                s.coluna = part(4);
                s.nivel = part(6);
                s.apto = part(8);
                where += " AND TRIM(SUBSTR(UPPER(E.DESCRICAO), C.POSICAO_COLUNA, C.TAMANHO_COLUNA)) = '" + part(4) +
                    "' AND TRIM(SUBSTR(UPPER(E.DESCRICAO), C.POSICAO_NIVEL, C.TAMANHO_NIVEL)) = '" + part(6) +
                    "' AND TRIM(SUBSTR(UPPER(E.DESCRICAO), C.POSICAO_APTO, C.TAMANHO_APTO)) = '" + part(8) + "'";
            }
        }
        // overall has a single entry with the total. byChamber is keyed by chamber id, or "-" for
        // no chamber. byAddress is keyed "chamber|BUSCA".
        const std::map<QString, double> overall = counts(QStringLiteral("SELECT COUNT(*)") + where);
        const std::map<QString, double> byChamber = counts(QStringLiteral("SELECT V.ID_CAMARA, COUNT(*)") + where +
                                                           " GROUP BY V.ID_CAMARA");
        const std::map<QString, double> byAddress = counts(QStringLiteral("SELECT V.ID_CAMARA, E.BUSCA, COUNT(*)") + where +
                                                           " GROUP BY V.ID_CAMARA, E.BUSCA");
        // Null weights count as zero, and the total is compared as text with three decimals so
        // float noise does not matter.
        const QString peso = QString::number(
            nativeRows(QStringLiteral("SELECT SUM(COALESCE(V.PESO, 0))") + where).value(0).value(0).toDouble(), 'f', 3);
        // A case that selects no label would pass every per-row check without proving anything.
        QVERIFY2(overall.begin()->second > 0, qPrintable("the case lists no label:" + where));
        if (filtro == 0) {
            // Without filters, the data must contain labels in no chamber and at least two
            // chambers, so the ordering and "Sem Câmara" checks are exercised.
            QVERIFY2(byChamber.count(QStringLiteral("-")), "no label in no chamber");
            QVERIFY(byChamber.size() > 2);
        }

        db::Query q;
        const datasets::SummaryDataset& d = datasets::summaryDataset(QStringLiteral("Q_CamaraEndereco"));
        datasets::installSummaryDataset(q, d, s);
        q.open();
        double caixas = 0;
        double ordem = 0;
        int rows = 0;
        // Each row must carry the overall total, the overall weight and its chamber total. The row
        // boxes must add up to the overall count once the loop ends.
        for (; !q.eof(); q.next(), ++rows) {
            const QString camara = key(q, "ID_CAMARA");
            caixas += q.fieldByName(QStringLiteral("CAIXAS")).asFloat();
            QCOMPARE(q.fieldByName(QStringLiteral("TOTAL_GERAL_CAIXA")).asFloat(), overall.begin()->second);
            QCOMPARE(QString::number(q.fieldByName(QStringLiteral("TOTAL_GERAL_PESO")).asFloat(), 'f', 3), peso);
            QCOMPARE(q.fieldByName(QStringLiteral("TOTAL_CAIXA_CAMARA")).asFloat(), byChamber.at(camara));
            const double endereco = q.fieldByName(QStringLiteral("TOTAL_CAIXA_ENDERECO")).asFloat();
            // In label-by-label mode the address total is looked up by chamber and the row's
            // address code. In summary mode it equals the chamber total and the address code is
            // null.
            if (analitico)
                QCOMPARE(endereco, byAddress.at(camara + u'|' + key(q, "CODIGO_ENDERECO")));
            else
                QCOMPARE(endereco, byChamber.at(camara));
            if (!analitico)
                QVERIFY(q.fieldByName(QStringLiteral("CODIGO_ENDERECO")).isNull());
            // ORDEM_CAMARA must never go down from row to row, which puts the no-chamber rows
            // first.
            const double ordemCamara = q.fieldByName(QStringLiteral("ORDEM_CAMARA")).asFloat();
            QVERIFY2(ordemCamara >= ordem, "a label in no chamber after a chamber");
            ordem = ordemCamara;
            // The "Sem Câmara" description must appear on exactly the rows with a null chamber,
            // and on no other row.
            QCOMPARE(q.fieldByName(QStringLiteral("DESCRICAO_CAMARA")).asString() == QStringLiteral("Sem Câmara"),
                     camara == QLatin1String("-"));
        }
        QCOMPARE(caixas, overall.begin()->second);
        if (!analitico)
            QCOMPARE(rows, int(nativeRows(QStringLiteral("SELECT DISTINCT V.ID_CAMARA, V.SEQUENCIAL_PRODUTO") + where).size()));
    }

    // Break 11: every label of the three sources counted under its product,
    // line and classification; each row's first list holds the labels of
    // its product, line and classification (with the addressed labels
    // grouped, those in no chamber), the second the ones in a chamber.
    void slaughterClassification_data()
    {
        QTest::addColumn<bool>("agrupar");
        QTest::newRow("one list of every label") << false;
        QTest::newRow("labels in no chamber, then in a chamber") << true;
    }
    void slaughterClassification()
    {
        QFETCH(bool, agrupar);
        FilterState s;
        // Break 11 with bone-out, offal and by-product switched off, leaving the classified labels
        // of the three sources.
        s.quebra = 11;
        s.desossa = s.miudos = s.subProduto = false;
        s.analitico = true;
        s.agruparEnderecadas = agrupar;
        const QString labels = classifiedLabels();
        // Each of the three sources must give rows, otherwise the comparison would not cover that
        // branch of the union.
        const std::map<QString, double> bySource =
            counts(QStringLiteral("SELECT FONTE, COUNT(*) FROM (") + labels + ") GROUP BY FONTE");
        for (const char* fonte : {"1", "2", "3"})
            QVERIFY2(bySource.count(QLatin1String(fonte)), fonte);
        // Both maps use the key order line|product|quality, which matches the key built from each
        // summary row.
        const std::map<QString, double> expected = counts(
            QStringLiteral("SELECT SEQUENCIAL_LINHA, SEQUENCIAL_PRODUTO, ID_QUALIDADE_CARCACA, COUNT(*) FROM (") + labels +
            ") GROUP BY SEQUENCIAL_LINHA, SEQUENCIAL_PRODUTO, ID_QUALIDADE_CARCACA");
        const std::map<QString, double> inChamberPerRow = counts(
            QStringLiteral("SELECT SEQUENCIAL_LINHA, SEQUENCIAL_PRODUTO, ID_QUALIDADE_CARCACA, COUNT(*) FROM (") + labels +
            ") WHERE ID_CAMARA IS NOT NULL GROUP BY SEQUENCIAL_LINHA, SEQUENCIAL_PRODUTO, ID_QUALIDADE_CARCACA");

        db::Query resumo;
        datasets::installSummaryDataset(resumo, datasets::summaryDataset(QStringLiteral("qryLinhaAbate")), s);
        // The shared parameters are bound before the first open.
        datasets::bindSharedParameters(resumo, s, {});
        resumo.open();
        db::Query lista, enderecadas;
        // Both label lists are installed against resumo, so their contents are checked row by row
        // while the summary is walked.
        datasets::installLabelListDataset(lista, datasets::labelListDataset(QStringLiteral("qryLinhaAbateAnalitico")), s,
                                          resumo);
        datasets::installLabelListDataset(enderecadas,
                                          datasets::labelListDataset(QStringLiteral("qryLinhaAbateAnaliticoEnd")), s, resumo);
        std::map<QString, double> got;
        bool naoIdentificada = false;
        for (; !resumo.eof(); resumo.next()) {
            const QString linha = key(resumo, "SEQUENCIAL_LINHA") + u'|' + key(resumo, "SEQUENCIAL_PRODUTO") + u'|' +
                key(resumo, "ID_QUALIDADE_CARCACA");
            const double caixas = resumo.fieldByName(QStringLiteral("CAIXAS")).asFloat();
            got[linha] = caixas;
            // Every row's addressed and unaddressed boxes must add up to its total boxes.
            QCOMPARE(resumo.fieldByName(QStringLiteral("CAIXAS_END")).asFloat() +
                         resumo.fieldByName(QStringLiteral("CAIXAS_NAO_END")).asFloat(),
                     caixas);
            // Over the whole walk, at least one row must fall under the "Não Identificada" line
            // description.
            naoIdentificada = naoIdentificada ||
                resumo.fieldByName(QStringLiteral("DESCRICAO_LINHA")).asString() == QStringLiteral("Não Identificada");
            QCOMPARE(resumo.fieldByName(QStringLiteral("P_EMPRESA")).asString(), QStringLiteral("(0) - Todas "));
            int listed = 0, inChamber = 0;
            // Closing and reopening the lists at each summary row makes them list that row's
            // labels, not the previous row's.
            lista.close();
            for (lista.open(); !lista.eof(); lista.next())
                ++listed;
            enderecadas.close();
            for (enderecadas.open(); !enderecadas.eof(); enderecadas.next())
                ++inChamber;
            // A row with no label in a chamber has no entry in the map, and counts 0.
            const int emCamara = int(inChamberPerRow.count(linha) ? inChamberPerRow.at(linha) : 0);
            // When addressed labels are grouped, the first list leaves out the in-chamber labels.
            // For example, 10 expected with 4 in a chamber gives 6 listed when grouping and 10
            // when not.
            QCOMPARE(listed, int(expected.at(linha)) - (agrupar ? emCamara : 0));
            QCOMPARE(inChamber, emCamara);
        }
        // Comparing whole maps also fails on a summary row that is missing or extra, not only on a
        // wrong count.
        QCOMPARE(got, expected);
        QVERIFY(naoIdentificada);

        // Without Tendal the summary has no row.
        s.tendal = false;
        // The changed flag reaches the query through a new bind, and the query is then reopened so
        // the bind takes effect.
        datasets::bindSharedParameters(resumo, s, {});
        resumo.close();
        resumo.open();
        QVERIFY(resumo.eof());
    }
};

// Runs the test class with a non-GUI application object.
QTEST_GUILESS_MAIN(TestQuebrasHostDb)
#include "test_quebrashostdb.moc"
