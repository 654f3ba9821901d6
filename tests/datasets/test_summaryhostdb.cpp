// The summary datasets opened on a generated host database through the
// Oracle-dialect adapter, their figures checked against counts taken
// straight from the label table.

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include <sqlite3.h>

#include "datasets/summarydatasets.h"
#include "db/formatsettings.h"
#include "db/query.h"
#include "hostdb/hostdb.h"
#include "support/oraclehost.h"
#include "support/sqliteexec.h"
#include "support/summaryrun.h"

using datasets::FilterState;
using testsupport::Run;

namespace {

// A Qt test that generates 4000 host labels and builds the base-date stock. It reads every label
// and every base-date label into Label records with native SQLite. A C++ rule, counts, repeats
// each summary's filters and join shape as given by Member. The tests open a summary dataset
// through open(), which installs it, binds the shared parameters for the Run and collects its
// rows. They then compare the summed CAIXAS, and some per-row figures, with what the rule counts.
// Cases that use IN lists write them into CLAUSULA_IN before opening and clear the table
// afterwards.
const QDate today(2026, 12, 15);
const QDateTime now(today, QTime(10, 30));
const QDate baseDate(2026, 11, 20);

// May return a fractional day number. counts floors it wherever whole days are needed.
double dayOf(const QDate& d) { return db::format::toDays(d.startOfDay()); }

// One label as the label table holds it, with what the joins of the
// summaries need to know about it.
struct Label {
    // The fields follow the column order of the two label queries. An optional field means the
    // column can be null.
    qint64 id = 0;
    QString tipo;
    QString categoria;
    std::optional<double> peso;
    // camara holds the label's chamber id; codigoCamara holds the joined chamber's code, which the
    // chamber filter compares against.
    std::optional<qint64> camara;
    std::optional<qint64> codigoCamara;
    std::optional<qint64> almoxarifado;
    // True only when the left-joined warehouse row was found; likewise linhaExiste for the line
    // row.
    bool almoxarifadoExiste = false;
    bool linhaExiste = false;
    qint64 produto = 0;
    double producao = 0;
    std::optional<double> validade;
    bool cancelado = false;
    bool expedido = false;
    // Kept as optional integers, so a null matches neither 1 nor 0 in the release check.
    std::optional<qint64> liberadoEntrada;
    std::optional<qint64> liberadoSaida;
    // Exit movement date. A null means the label has not left, which keeps it in base-date stock.
    std::optional<double> saida;
    double etiqueta = 0;
    std::optional<qint64> empresa;
    qint64 linha = 0;
    std::optional<qint64> contrato;
    std::optional<qint64> conservacao;
    QString especie;
    std::optional<qint64> sif;
    bool bloqueado = false;
    // Comes from the chamber, so it is null for labels in no chamber and is treated as 0 there.
    std::optional<qint64> naoDisponivel;
};

// Label rows of a native (untranslated) query whose columns are in the
// order of Label.
std::vector<Label> readLabels(sqlite3* handle, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(handle));
    auto optInt = [&](int c) {
        return sqlite3_column_type(stmt, c) == SQLITE_NULL ? std::nullopt
                                                           : std::optional<qint64>(sqlite3_column_int64(stmt, c));
    };
    auto optReal = [&](int c) {
        return sqlite3_column_type(stmt, c) == SQLITE_NULL ? std::nullopt
                                                           : std::optional<double>(sqlite3_column_double(stmt, c));
    };
    auto text = [&](int c) { return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))); };
    std::vector<Label> out;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        Label l;
        l.id = sqlite3_column_int64(stmt, 0);
        l.tipo = text(1);
        l.categoria = text(2);
        l.peso = optReal(3);
        l.camara = optInt(4);
        l.codigoCamara = optInt(5);
        l.almoxarifado = optInt(6);
        // The IS NOT NULL columns arrive as 0 or 1.
        l.almoxarifadoExiste = sqlite3_column_int(stmt, 7) != 0;
        l.linhaExiste = sqlite3_column_int(stmt, 8) != 0;
        l.produto = sqlite3_column_int64(stmt, 9);
        l.producao = sqlite3_column_double(stmt, 10);
        l.validade = optReal(11);
        l.cancelado = sqlite3_column_int(stmt, 12) != 0;
        l.expedido = sqlite3_column_int(stmt, 13) != 0;
        l.liberadoEntrada = optInt(14);
        l.liberadoSaida = optInt(15);
        l.saida = optReal(16);
        l.etiqueta = sqlite3_column_double(stmt, 17);
        l.empresa = optInt(18);
        l.linha = sqlite3_column_int64(stmt, 19);
        l.contrato = optInt(20);
        l.conservacao = optInt(21);
        l.especie = text(22);
        l.sif = optInt(23);
        l.bloqueado = sqlite3_column_int(stmt, 24) != 0;
        l.naoDisponivel = optInt(25);
        out.push_back(l);
    }
    sqlite3_finalize(stmt);
    return out;
}

// Current labels. Category and line come from the inner-joined product, so a label whose product
// row is missing is not read. Chamber, warehouse and line are left-joined, and their presence
// flags come from that.
const char* const currentLabels =
    "SELECT L.ID, L.TIPO, P.TIPO_CLASSIFICACAO, L.PESO, L.ID_CAMARA, C.CODIGO_CAMARA, L.CODIGO_ALMOXARIFADO,"
    " A.CODIGO_ALMOXARIFADO IS NOT NULL, LI.SEQUENCIAL_LINHA IS NOT NULL, L.SEQUENCIAL_PRODUTO, L.DATA_PRODUCAO,"
    " L.DATA_VALIDADE, L.CANCELADO, L.EXPEDIDO, L.LIBERADO_ENTRADA, L.LIBERADO_SAIDA,"
    " L.DATA_MOVIMENTACAO_SAIDA, L.DATA_ETIQUETA, A.CODIGO_EMPRESA, P.SEQUENCIAL_LINHA, L.ID_ORDEM_VENDA,"
    " L.ID_TIPO_CONSERVACAO, L.ESPECIE_MOVIMENTO, L.CODIGO_SIF, L.BLOQUEADO, C.NAO_DISPONIVEL_VENDA"
    " FROM \"ZEMRA_PCP.LOTE_ENTRADA\" L JOIN \"ZEMRA_VEN.PRODUTO\" P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
    " LEFT JOIN \"ZEMRA_MAT.CAMARA\" C ON C.ID_CAMARA = L.ID_CAMARA"
    " LEFT JOIN \"ZEMRA_MAT.ALMOXARIFADO\" A ON A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO"
    " LEFT JOIN \"ZEMRA_VEN.LINHA\" LI ON LI.SEQUENCIAL_LINHA = P.SEQUENCIAL_LINHA";

// Labels of the base-date table, with category and line taken from the label row itself. No
// product join is made.
const char* const baseDateLabels =
    "SELECT L.ID, L.TIPO, L.TIPO_CLASSIFICACAO, L.PESO, L.ID_CAMARA, C.CODIGO_CAMARA, L.CODIGO_ALMOXARIFADO,"
    " A.CODIGO_ALMOXARIFADO IS NOT NULL, LI.SEQUENCIAL_LINHA IS NOT NULL, L.SEQUENCIAL_PRODUTO, L.DATA_PRODUCAO,"
    " L.DATA_VALIDADE, L.CANCELADO, L.EXPEDIDO, L.LIBERADO_ENTRADA, L.LIBERADO_SAIDA,"
    " L.DATA_MOVIMENTACAO_SAIDA, L.DATA_ETIQUETA, A.CODIGO_EMPRESA, L.SEQUENCIAL_LINHA, L.ID_ORDEM_VENDA,"
    " L.ID_TIPO_CONSERVACAO, L.ESPECIE_MOVIMENTO, L.CODIGO_SIF, L.BLOQUEADO, C.NAO_DISPONIVEL_VENDA"
    " FROM \"ZEMRA_PCP.LOTE_ENTRADA_DTBASE\" L"
    " LEFT JOIN \"ZEMRA_MAT.CAMARA\" C ON C.ID_CAMARA = L.ID_CAMARA"
    " LEFT JOIN \"ZEMRA_MAT.ALMOXARIFADO\" A ON A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO"
    " LEFT JOIN \"ZEMRA_VEN.LINHA\" LI ON LI.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA";

// How a member joins and counts, as far as it changes which labels it sees.
struct Member {
    // When set, a label whose line row is missing is not counted. The default {} means the line
    // join is inner and the warehouse join is inner.
    bool lineJoined = true;      // inner join with the line table
    // When false, a label whose warehouse row is missing is not counted.
    bool warehouseOuter = false; // outer join with the warehouse table
};

const std::map<QString, Member> members = {
    {"Q_Linha", {}},
    {"Q_Contrato", {false, true}},
    {"Q_Data", {}},
    {"Q_DataEmbalagem", {}},
    {"Q_Produto", {}},
    {"Q_Camara", {false, false}},
    {"Q_Rastreabilidade", {true, true}},
    {"Q_Grupo", {false, false}},
    {"Q_TipoConservacao", {false, false}},
    {"Q_Nomenclatura", {true, false}},
    {"Q_Almoxarifado", {false, false}},
    {"Q_DataFornecedor", {}},
};

// Whether a summary counts the label, decided from the label's own data.
bool counts(const Label& l, const Run& run, const Member& m, bool baseDateSource)
{
    // Today as a whole day, used for ages in whole days.
    const double day = std::floor(dayOf(today));
    if (m.lineJoined && !l.linhaExiste)
        return false;
    if (!m.warehouseOuter && !l.almoxarifadoExiste)
        return false;
    // Cancelled or shipped labels are excluded only outside base-date mode.
    const bool baseMode = run.filter.dataBase;
    if (!baseMode && (l.cancelado || l.expedido))
        return false;
    const FilterState& f = run.filter;
    // "0" or a blank company turns the filter off. Once it is on, a label with no company never
    // matches, because an empty optional compares unequal.
    if (f.empresa.toInt() > 0 && l.empresa != f.empresa.toLongLong())
        return false;
    // The filter text only switches the check on. The line actually compared is
    // run.sequencialLinha.
    if (f.linha.toInt() > 0 && l.linha != qint64(run.sequencialLinha))
        return false;
    if (f.contrato.toInt() >= 1 && l.contrato != f.contrato.toLongLong())
        return false;
    // Contract "-1" keeps only labels without a contract, while any value of 1 or more keeps only
    // that contract.
    if (f.contrato == QLatin1String("-1") && l.contrato)
        return false;
    if (f.almoxarifado.toInt() > 0 && l.almoxarifado != f.almoxarifado.toLongLong())
        return false;
    if (f.conservacao.toInt() > 0 && l.conservacao != f.conservacao.toLongLong())
        return false;
    // The period runs inclusively from the start of 30 days ago to the start of today, compared on
    // raw day numbers.
    if (f.periodo && (l.producao < dayOf(today.addDays(-30)) || l.producao > dayOf(today)))
        return false;
    if (f.dataEmbalagem && (l.etiqueta < dayOf(f.embalagemInicio) || l.etiqueta > dayOf(f.embalagemFim)))
        return false;
    if (f.somenteDisponivelVenda && l.naoDisponivel.value_or(0) != 0)
        return false;
    if (f.vUtilizaFiltroEspecieMovimento > 0 && !run.especies.count(l.especie))
        return false;
    if (f.vUtilizaFiltroMixProduto > 0 && !run.mix.count(l.produto))
        return false;
    if (run.filtraSif == 1 && !(l.sif && run.sifs.count(*l.sif)))
        return false;
    // 1 keeps only unblocked labels, 2 only blocked ones, and any other value keeps both.
    if ((f.producaoBloqueada == 1 && l.bloqueado) || (f.producaoBloqueada == 2 && !l.bloqueado))
        return false;
    const QString& camara = run.filter.camara;
    // Chamber "-1" keeps only labels in no chamber. A positive value is compared with the chamber
    // code, not the id.
    if (camara == QLatin1String("-1") && l.camara)
        return false;
    if (camara.toInt() > 0 && l.codigoCamara != camara.toLongLong())
        return false;
    // Whole days since production. With today at 100.0 and production at 97.4, the age is 100 - 97
    // = 3.
    const double age = day - std::floor(l.producao);
    if (l.tipo == QLatin1String("E")) {
        // A stock label of type E counts only from the table that matches the mode: current labels
        // outside base-date mode, base-date labels inside it.
        if (baseMode != baseDateSource)
            return false;
        const bool typeOn = (l.categoria == QLatin1String("CCO") && run.tendal)
            || (l.categoria == QLatin1String("CSO") && run.desossa)
            || (l.categoria == QLatin1String("MIU") && run.miudos)
            || (l.categoria == QLatin1String("SUB") && run.subProduto);
        // The label's category must be switched on in the run, and its age must lie within
        // diasIni..diasFim inclusive.
        return typeOn && age >= run.diasIni && age <= run.diasFim;
    }
    // Other types come only from the current table, and only while Tendal is on.
    if (baseDateSource || !run.tendal)
        return false;
    if (baseMode) {
        const double base = dayOf(run.filter.dataBaseValor);
        // In base-date mode a label counts if it had not left by the base date and was labelled on
        // or before it. With base 50, an exit at 51 counts, while an exit at 50 or a label dated
        // 51 does not.
        if (!((l.saida && *l.saida > base) || !l.saida) || l.etiqueta > base)
            return false;
    } else if (l.liberadoEntrada != 1 || l.liberadoSaida != 0) {
        return false;
    }
    return age >= run.diasIni && age <= run.diasFim;
}

// Rows each label brings into the separation-lot summary: one per
// separation lot its automatic production reaches, with the destination of
// the plan item the label was made for.
const char* const separationLotRows =
    "SELECT PA.ID_LOTE_ENTRADA, COUNT(*) FROM \"ZEMRA_PCP.PRODUCAO_AUTOMATICA\" PA"
    " JOIN \"ZEMRA_PCP.PRE_ETIQUETA\" T ON T.ID_PRE_ETIQUETA = PA.ID_PRE_ETIQUETA"
    " JOIN \"ZEMRA_PCP.LOTE_SEPARACAO\" S ON S.ID_LOTE_SEPARACAO = T.ID_LOTE_SEPARACAO"
    " JOIN \"ZEMRA_PCP.LOTE_ENTRADA\" L ON L.ID = PA.ID_LOTE_ENTRADA AND L.SEQUENCIAL_PRODUTO = T.SEQUENCIAL_PRODUTO"
    " JOIN \"ZEMRA_PCP.ITEM_TABELA_PCP\" IT ON IT.ID_ITEM_TABELA_PCP = L.ID_ITEM_TABELA_PCP"
    " JOIN \"ZEMRA_VEN.ORDEM_VENDA\" OV ON OV.ID_ORDEM_VENDA = IT.ID_ORDEM_VENDA"
    " JOIN \"ZEMRA_PEC.DESTINO_ABATE\" D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE"
    " GROUP BY PA.ID_LOTE_ENTRADA";

// Maps each label id to its row count. GROUP BY gives one row per id, so no entry is overwritten.
std::map<qint64, int> readMultiplicity(sqlite3* handle, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(handle));
    std::map<qint64, int> out;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        out[sqlite3_column_int64(stmt, 0)] = sqlite3_column_int(stmt, 1);
    sqlite3_finalize(stmt);
    return out;
}

// Keeps rows both by column name and by position. Names repeated across columns collapse in the
// map, so positional checks read byIndex.
struct Rows {
    QStringList columns;
    std::vector<std::map<QString, db::Value>> rows;
    std::vector<std::vector<db::Value>> byIndex; // the same rows, columns by position
    // at() throws if a row lacks the column, so a misspelled name shows up as an error instead of
    // a zero.
    double sum(const char* column) const
    {
        double s = 0;
        for (const auto& r : rows)
            s += r.at(QString::fromLatin1(column)).toFloat();
        return s;
    }
};

} // namespace

class TestSummaryHostDb : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::OracleHost> host_;
    sqlite3* handle_ = nullptr;
    std::vector<Label> labels_;
    std::vector<Label> baseLabels_;
    QString user_;

    // Column names are upper-cased, so lookups use upper-case names whatever case the dataset
    // uses. Shared parameters are bound between install and open, with today as the reference
    // date.
    Rows open(const QString& dataset, const Run& run)
    {
        db::Query q;
        datasets::installSummaryDataset(q, datasets::summaryDataset(dataset), run.filter);
        testsupport::bindShared(q, run, dataset, today);
        q.open();
        Rows out;
        for (int i = 0; i < q.fieldCount(); ++i)
            out.columns << q.field(i).name().toUpper();
        for (; !q.eof(); q.next()) {
            std::map<QString, db::Value> row;
            std::vector<db::Value> values;
            for (int i = 0; i < q.fieldCount(); ++i) {
                row[out.columns[i]] = q.field(i).value();
                values.push_back(q.field(i).value());
            }
            out.rows.push_back(std::move(row));
            out.byIndex.push_back(std::move(values));
        }
        return out;
    }

    // Each true from counts adds one. Base-date labels are added only when the run is in base-date
    // mode.
    double expected(const Run& run, const Member& m) const
    {
        double n = 0;
        for (const Label& l : labels_)
            n += counts(l, run, m, false);
        if (run.filter.dataBase)
            for (const Label& l : baseLabels_)
                n += counts(l, run, m, true);
        return n;
    }

    void exec(const QString& sql) { testsupport::execSql(handle_, sql); }

    // Base-date mode needs both flags and the date set together.
    static Run baseDateRun()
    {
        Run run;
        run.filter.dataBase = true;
        run.filter.vUtilizaFiltroDataBase = 1;
        run.filter.dataBaseValor = baseDate;
        return run;
    }

private slots:
    void initTestCase()
    {
        hostdb::Options options;
        options.labels = 4000;
        options.seed = 11;
        options.today = today;
        host_ = std::make_unique<testsupport::OracleHost>(options, now);
        handle_ = host_->handle();
        // The user is upper-cased to match the USUARIO column each summary returns.
        user_ = host_->credentials().user.toUpper();
        // The base-date stock, as the run asks the host to build it.
        host_->gerarEstoqueDataBase(baseDate);
        labels_ = readLabels(handle_, currentLabels);
        baseLabels_ = readLabels(handle_, baseDateLabels);
        // All generated labels must be read, which also checks that the product join drops none.
        QVERIFY(labels_.size() == 4000);
        QVERIFY(!baseLabels_.empty());
    }

    void cleanupTestCase() { host_.reset(); }

    void everySummaryCountsTheLabelsInStock_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::addColumn<bool>("baseDate");
        QTest::addColumn<int>("ordenacao");
        // Three rows for each member: the default order, ordenacao 1, and base-date mode.
        for (const auto& [name, member] : members) {
            QTest::addRow("%s", qPrintable(name)) << name << false << 0;
            QTest::addRow("%s alphabetical", qPrintable(name)) << name << false << 1;
            QTest::addRow("%s at a base date", qPrintable(name)) << name << true << 0;
        }
    }
    void everySummaryCountsTheLabelsInStock()
    {
        QFETCH(QString, dataset);
        QFETCH(bool, baseDate);
        QFETCH(int, ordenacao);
        Run run = baseDate ? baseDateRun() : Run{};
        run.filter.ordenacao = ordenacao;
        const Rows rows = open(dataset, run);
        QVERIFY(!rows.rows.empty());
        QCOMPARE(rows.sum("CAIXAS"), expected(run, members.at(dataset)));
        for (const auto& row : rows.rows)
            QCOMPARE(row.at(QStringLiteral("USUARIO")).toText(), user_);
        // The columns that keep the run's parameters referenced follow the
        // company and echo the bound values.
        const qsizetype empresa = rows.columns.indexOf(QStringLiteral("P_EMPRESA"));
        QVERIFY(empresa > 0);
        // USUARIO must sit seven columns after P_EMPRESA.
        QCOMPARE(rows.columns.value(empresa + 7), QStringLiteral("USUARIO"));
        const std::vector<db::Value>& first = rows.byIndex.front();
        // The five columns after the company echo 0, 0, 0, then the period start (today minus 30
        // days) and the period end (today).
        const std::vector<double> echoed = {0, 0, 0, dayOf(today.addDays(-30)), dayOf(today)};
        for (std::size_t i = 0; i < echoed.size(); ++i)
            QCOMPARE(first.at(std::size_t(empresa) + 1 + i).toFloat(), echoed[i]);
        // The sixth column after the company holds the base date, and is null unless the run is in
        // base-date mode. The eighth column must be 0.
        const db::Value& base = first.at(std::size_t(empresa) + 6);
        QCOMPARE(base.isNull(), !baseDate);
        if (baseDate)
            QCOMPARE(base.toFloat(), dayOf(run.filter.dataBaseValor));
        QCOMPARE(first.at(std::size_t(empresa) + 8).toFloat(), 0.0);
        QCOMPARE(rows.rows.front().at(QStringLiteral("P_EMPRESA")).toText(), QStringLiteral("(0) - Todas "));
    }

    // The addressed split of the line summary under the chamber filters and
    // the product types.
    void lineSummarySplitsAddressedLabels_data()
    {
        QTest::addColumn<QString>("camara");
        QTest::addColumn<bool>("tendal");
        QTest::newRow("no filter") << "0" << true;
        QTest::newRow("Tendal unchecked: no G and no CCO") << "0" << false;
        QTest::newRow("labels in no chamber") << "-1" << true;
    }
    void lineSummarySplitsAddressedLabels()
    {
        QFETCH(QString, camara);
        QFETCH(bool, tendal);
        Run run;
        run.filter.camara = camara;
        run.tendal = tendal;
        const Rows rows = open(QStringLiteral("Q_Linha"), run);
        std::set<std::pair<double, double>> groups;
        for (const auto& r : rows.rows) {
            // Boxes and weight must each split exactly into addressed and unaddressed. MEDIA must
            // equal weight divided by boxes.
            const double caixas = r.at("CAIXAS").toFloat();
            QCOMPARE(caixas, r.at("CAIXAS_END").toFloat() + r.at("CAIXAS_NAO_END").toFloat());
            QVERIFY(std::abs(r.at("PESO").toFloat() - r.at("PESO_END").toFloat() - r.at("PESO_NAO_END").toFloat())
                    < 1e-6);
            QVERIFY(std::abs(r.at("MEDIA").toFloat() - r.at("PESO").toFloat() / caixas) < 1e-9);
            // With the no-chamber filter, no row may have addressed boxes.
            if (camara == QLatin1String("-1"))
                QCOMPARE(r.at("CAIXAS_END").toFloat(), 0.0);
            groups.insert({r.at("SEQUENCIAL_LINHA").toFloat(), r.at("SEQUENCIAL_PRODUTO").toFloat()});
        }
        // Each line and product pair may appear only once.
        QCOMPARE(groups.size(), rows.rows.size());
        // An empty Member has the default shape, the same as Q_Linha's.
        QCOMPARE(rows.sum("CAIXAS"), expected(run, {}));
    }

    // With a company, labels of its warehouses only, also where the
    // warehouse is outer-joined; the header names the company.
    void companyCountsItsWarehousesOnly_data()
    {
        QTest::addColumn<QString>("dataset");
        QTest::newRow("inner warehouse join") << "Q_Linha";
        QTest::newRow("outer warehouse join") << "Q_Contrato";
    }
    void companyCountsItsWarehousesOnly()
    {
        QFETCH(QString, dataset);
        Run run;
        // Takes the first label that has a company, so the filter names a company that owns stock.
        const auto known = std::find_if(labels_.begin(), labels_.end(), [](const Label& l) { return l.empresa; });
        QVERIFY(known != labels_.end());
        run.filter.empresa = QString::number(*known->empresa);
        const Rows rows = open(dataset, run);
        QVERIFY(!rows.rows.empty());
        QCOMPARE(rows.sum("CAIXAS"), expected(run, members.at(dataset)));
        // The filtered sum must also be strictly below the unfiltered one, proving that the filter
        // removed labels.
        QVERIFY(rows.sum("CAIXAS") < expected(Run{}, members.at(dataset)));
        // The header pads the company to two digits with zeros, so company 7 gives "( 07) - ".
        QVERIFY(rows.rows.front().at("P_EMPRESA").toText().startsWith(
            QStringLiteral("( %1) - ").arg(run.filter.empresa.toInt(), 2, 10, QLatin1Char('0'))));
    }

    // Each filter block of the line summary, through the adapter, against
    // the same filter applied to the label table.
    void lineSummaryFilters_data()
    {
        QTest::addColumn<int>("filter");
        const char* names[] = {"line",          "contract",       "labels without contract", "warehouse",
                               "conservation",  "production period", "packing period",        "available for sale",
                               "movement species", "product mix",  "SIF list",                "unblocked only",
                               "blocked only"};
        for (int i = 0; i < int(std::size(names)); ++i)
            QTest::newRow(names[i]) << i;
    }
    void lineSummaryFilters()
    {
        QFETCH(int, filter);
        // A label from the middle of the list supplies most of the filter values.
        const Label& sample = labels_[labels_.size() / 2];
        Run run;
        FilterState& f = run.filter;
        switch (filter) {
        // "1" only turns the line filter on; the line compared is sequencialLinha.
        case 0: f.linha = QStringLiteral("1"); run.sequencialLinha = double(sample.linha); break;
        case 1: {
            const auto withContract = std::find_if(labels_.begin(), labels_.end(),
                                                   [](const Label& l) { return l.contrato.value_or(0) > 0; });
            QVERIFY(withContract != labels_.end());
            f.contrato = QString::number(*withContract->contrato);
            break;
        }
        case 2: f.contrato = QStringLiteral("-1"); break;
        case 3: f.almoxarifado = QString::number(*sample.almoxarifado); break;
        case 4: f.conservacao = QString::number(*sample.conservacao); break;
        case 5: f.periodo = true; break;
        case 6:
            f.dataEmbalagem = true;
            f.embalagemInicio = today.addDays(-60);
            f.embalagemFim = today.addDays(-20);
            break;
        case 7: f.somenteDisponivelVenda = true; break;
        case 8: f.vUtilizaFiltroEspecieMovimento = 1; run.especies = {sample.especie}; break;
        // The mix holds the sample's product and the first label's product.
        case 9: f.vUtilizaFiltroMixProduto = 1; run.mix = {sample.produto, labels_.front().produto}; break;
        case 10: run.filtraSif = 1; run.sifs = {*sample.sif}; break;
        case 11: f.producaoBloqueada = 1; break;
        case 12: f.producaoBloqueada = 2; break;
        default: break;
        }
        // The table is cleared first. The run's SIF numbers, species and products are then written
        // under keys 2, 3 and 4, and the table is cleared again at the end so the next case starts
        // empty.
        exec("DELETE FROM \"ZEMRA.CLAUSULA_IN\"");
        for (qint64 sif : run.sifs)
            exec(QStringLiteral("INSERT INTO \"ZEMRA.CLAUSULA_IN\" (CHAVE, NUMERO) VALUES (2, %1)").arg(sif));
        for (const QString& especie : run.especies)
            exec(QStringLiteral("INSERT INTO \"ZEMRA.CLAUSULA_IN\" (CHAVE, CARACTER) VALUES (3, '%1')").arg(especie));
        for (qint64 produto : run.mix)
            exec(QStringLiteral("INSERT INTO \"ZEMRA.CLAUSULA_IN\" (CHAVE, NUMERO) VALUES (4, %1)").arg(produto));
        const double all = expected(Run{}, {});
        const double n = expected(run, {});
        // The filter must narrow the stock without emptying it, or the comparison would prove
        // nothing.
        QVERIFY(n > 0 && n < all);
        const Rows rows = open(QStringLiteral("Q_Linha"), run);
        QCOMPARE(rows.sum("CAIXAS"), n);
        exec("DELETE FROM \"ZEMRA.CLAUSULA_IN\"");
    }

    void chamberCodeCountsOnlyItsLabels()
    {
        std::map<qint64, int> perChamber;
        for (const Label& l : labels_)
            if (l.codigoCamara)
                ++perChamber[*l.codigoCamara];
        QVERIFY(!perChamber.empty());
        Run run;
        // std::map is ordered, so this picks the lowest chamber code that has labels.
        run.filter.camara = QString::number(perChamber.begin()->first);
        const Rows rows = open(QStringLiteral("Q_Linha"), run);
        QVERIFY(!rows.rows.empty());
        // With a chamber code set, every counted label is in a chamber, so no row has unaddressed
        // boxes.
        for (const auto& r : rows.rows)
            QCOMPARE(r.at("CAIXAS_NAO_END").toFloat(), 0.0);
        QCOMPARE(rows.sum("CAIXAS"), expected(run, {}));
    }

    void warehouseSummaryCountsEachWarehouseAndProduct()
    {
        const Run run;
        std::map<std::pair<qint64, qint64>, double> perGroup;
        for (const Label& l : labels_)
            if (counts(l, run, members.at("Q_Almoxarifado"), false))
                ++perGroup[{*l.almoxarifado, l.produto}];
        const Rows rows = open(QStringLiteral("Q_Almoxarifado"), run);
        // The row count is checked first, because operator[] below would insert a zero for an
        // unknown group.
        QCOMPARE(rows.rows.size(), perGroup.size());
        for (const auto& r : rows.rows) {
            const auto key = std::pair(qint64(r.at("CODIGO_ALMOXARIFADO").toFloat()),
                                       qint64(r.at("SEQUENCIAL_PRODUTO").toFloat()));
            QCOMPARE(r.at("CAIXAS").toFloat(), perGroup[key]);
        }
    }

    // Break 7 groups by validity date and counts validity days from today;
    // break 4 merges validity dates and SIF numbers.
    void productSummaryGroupsByTheBreaksFlags()
    {
        Run run;
        // Break 7 groups by product, production date and validity. A missing validity is stored as
        // -1 in the set.
        run.filter.quebra = 7;
        const Member& m = members.at("Q_Produto");
        std::set<std::tuple<qint64, double, double>> groups;
        for (const Label& l : labels_)
            if (counts(l, run, m, false))
                groups.insert({l.produto, l.producao, l.validade.value_or(-1)});
        const Rows validity = open(QStringLiteral("Q_Produto"), run);
        QCOMPARE(validity.rows.size(), groups.size());
        const double day = std::floor(dayOf(today));
        for (const auto& r : validity.rows) {
            const db::Value& v = r.at("DATA_VALIDADE");
            if (!v.isNull())
                QCOMPARE(r.at("DIAS_VALIDADE").toFloat(), std::floor(v.toFloat()) - day + 1);
        }

        // Break 4 keeps the totals but leaves validity and SIF null on every row.
        run.filter.quebra = 4;
        const Rows plain = open(QStringLiteral("Q_Produto"), run);
        QCOMPARE(plain.sum("CAIXAS"), expected(run, m));
        for (const auto& r : plain.rows) {
            QVERIFY(r.at("DATA_VALIDADE").isNull());
            QVERIFY(r.at("CODIGO_SIF").isNull());
        }
    }

    void separationLotSummaryCountsEachLotOfALabel()
    {
        const Run run;
        const std::map<qint64, int> lots = readMultiplicity(handle_, separationLotRows);
        double n = 0;
        for (const Label& l : labels_)
            if (counts(l, run, members.at("Q_Linha"), false) && lots.count(l.id))
                n += lots.at(l.id);
        QVERIFY(n > 0);
        const Rows rows = open(QStringLiteral("Q_LoteSeparacao"), run);
        QCOMPARE(rows.sum("CAIXAS"), n);
        for (const auto& r : rows.rows)
            QVERIFY(!r.at("ETIQUETA_LOTE").toText().isEmpty());
    }

    void supplierSummaryOrdersByCode()
    {
        Run run;
        const Rows byCode = open(QStringLiteral("Q_DataFornecedor"), run);
        for (std::size_t i = 1; i < byCode.rows.size(); ++i) {
            const auto& a = byCode.rows[i - 1];
            const auto& b = byCode.rows[i];
            const auto key = [](const std::map<QString, db::Value>& r) {
                return std::tuple(r.at("CODIGO_LINHA").toText(), r.at("CODIGO_PRODUTO").toFloat(),
                                  r.at("DATA_PRODUCAO").toFloat());
            };
            // Rows must not go down in the order (line code as text, product code, production
            // date). Because the line code compares as text, "10" sorts before "9".
            QVERIFY(!(key(b) < key(a)));
        }
    }
};

// Runs the test class with a non-GUI application object.
QTEST_GUILESS_MAIN(TestSummaryHostDb)
#include "test_summaryhostdb.moc"
