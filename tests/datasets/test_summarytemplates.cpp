#include <QRegularExpression>
#include <QtTest>

#include <map>
#include <set>

#include "datasets/blockengine.h"
#include "datasets/summarydatasets.h"
#include "db/query.h"
#include "db/sqltext.h"

using datasets::FilterState;

namespace {

// One enabled marker found in the text: its block name, whether it opens (I) or closes (F) the
// block, and the offsets of its first character and one past its last, so a block body is
// text.mid(open.end, close.at - open.end).
struct Marker {
    QString name;
    bool start;
    qsizetype at;
    qsizetype end;
};

QList<Marker> enabledMarkers(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(R"(/\*([A-Z0-9_]+)\((I|F)\)\*/)"));
    QList<Marker> out;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out.push_back({m.captured(1), m.captured(2) == QLatin1String("I"), m.capturedStart(), m.capturedEnd()});
    }
    return out;
}

// Number of enabled blocks per name.
std::map<QString, int> liveBlocks(const QString& text)
{
    // Only opening markers are counted, so a name whose block sits in both branches maps to 2; a
    // name absent from the text gets no entry at all, which matters when whole maps are compared.
    std::map<QString, int> out;
    for (const Marker& m : enabledMarkers(text))
        if (m.start)
            ++out[m.name];
    return out;
}

// Names are upper-cased so they compare with the upper-case sets below whatever case the text
// uses.
std::set<QString> paramNames(const db::Query& q)
{
    std::set<QString> out;
    for (const db::Param& p : q.params())
        out.insert(p.name().toUpper());
    return out;
}

// What the report run binds before every summary opens; the product
// summaries also get the two grouping flags.
const std::set<QString> sharedParameters = {
    "P_CODIGO_EMPRESA", "P_CODIGO_PRODUTO", "P_LINHA",      "P_CAMARA",         "P_CONTRATO",
    "P_DATA_INICIAL",   "P_DATA_FINAL",     "P_DIA_ESTOQUE_INI", "P_DIA_ESTOQUE_FIM", "P_TENDAL",
    "P_DESOSSA",        "P_MIUDO",          "P_SUBPRODUTO", "FILTRA_SIF",       "FILTRA_PROD_BLOQ",
    "DATA_BASE",        "P_ID_TIPO_CONSERVACAO", "FILTRA_DATA_BASE",
};

// Q_Produto and Q_LoteSeparacao are the only ones that get the grouping flags and two extra
// ordering blocks in the plan.
bool isProductSummary(const QString& name)
{
    return name == QLatin1String("Q_Produto") || name == QLatin1String("Q_LoteSeparacao");
}

// Serves both as what bindAsTheRun binds and as the exact parameter set expected once every block
// is disabled.
std::set<QString> outsideParameters(const QString& name)
{
    std::set<QString> out = sharedParameters;
    if (isProductSummary(name))
        out.insert({"AGRUPA_SIF", "AGRUPA_VALIDADE"});
    return out;
}

// Each run parameter gets the float 0, which gives it a non-null type before the pass runs.
void bindAsTheRun(db::Query& q, const QString& name)
{
    for (const QString& p : outsideParameters(name))
        q.paramByName(p).setAsFloat(0);
}

// First column of every data-driven test here; the row name and the value are both the dataset
// name.
void addDatasetColumn()
{
    QTest::addColumn<QString>("dataset");
}

// The slaughter-classification and chamber-and-address summaries have
// shapes of their own: three branches, and one branch with the address blocks.
bool ownShape(const QString& name)
{
    // Both are left out of addFamily and tested by their own slots.
    return name == QLatin1String("qryLinhaAbate") || name == QLatin1String("Q_CamaraEndereco");
}

// One row per catalogue name, so a summary added to the catalogue is checked without touching this
// file.
void addEveryDataset()
{
    addDatasetColumn();
    for (const QString& name : datasets::summaryDatasetNames())
        QTest::newRow(qPrintable(name)) << name;
}

// The two-branch family of the line, contract, date, ... summaries.
void addFamily()
{
    // Same rows as addEveryDataset minus the two ownShape summaries.
    addDatasetColumn();
    for (const QString& name : datasets::summaryDatasetNames())
        if (!ownShape(name))
            QTest::newRow(qPrintable(name)) << name;
}

} // namespace

// Each private slot is a test; a slot with a matching _data slot runs once per row that slot adds.
class TestSummaryTemplates : public QObject {
    Q_OBJECT
private slots:
    void catalogueHoldsEverySummary()
    {
        const QStringList names = datasets::summaryDatasetNames();
        // With exactly 15 names and all 15 distinct names below present, the catalogue is exactly
        // this set, with no duplicates.
        QCOMPARE(names.size(), 15);
        for (const char* n : {"Q_Linha", "Q_Contrato", "Q_Data", "Q_DataEmbalagem", "Q_Produto", "Q_Camara",
                              "Q_Rastreabilidade", "Q_Grupo", "Q_TipoConservacao", "qryLinhaAbate", "Q_Nomenclatura",
                              "Q_LoteSeparacao", "Q_CamaraEndereco", "Q_Almoxarifado", "Q_DataFornecedor"})
            QVERIFY2(names.contains(QString::fromLatin1(n)), n);
        // The unknown name extends a real one, so lookup has to throw std::out_of_range rather
        // than accept a prefix.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, datasets::summaryDataset(QStringLiteral("Q_CamaraEnderecoAna")));
    }

    void blocksAreWellFormed_data() { addEveryDataset(); }
    void blocksAreWellFormed()
    {
        QFETCH(QString, dataset);
        const QString text = datasets::summaryTemplate(datasets::summaryDataset(dataset));
        const QList<Marker> markers = enabledMarkers(text);
        // Every template has at least one enabled block.
        QVERIFY(!markers.isEmpty());
        // Start and end alternate, each end closing the block its start opened.
        for (qsizetype i = 0; i < markers.size(); ++i) {
            const Marker& m = markers[i];
            // Even positions must open and odd positions must close, which rules out nested or
            // overlapping blocks.
            QVERIFY2(m.start == (i % 2 == 0), qPrintable(m.name));
            if (!m.start) {
                // i is odd here, so markers[i - 1] exists and is the opener this end has to match.
                QCOMPARE(m.name, markers[i - 1].name);
                // The body between the pair may hold no comment opener or closer of its own.
                const QString body = text.mid(markers[i - 1].end, m.at - markers[i - 1].end);
                QVERIFY2(!body.contains(QLatin1String("/*")) && !body.contains(QLatin1String("*/")),
                         qPrintable(m.name + QStringLiteral(" holds a comment")));
            }
        }
        // An odd count would leave the last block unclosed.
        QVERIFY(markers.size() % 2 == 0);
        // Comments outside the markers would be cut by a disabled block.
        QCOMPARE(text.count(QLatin1String("/*")), markers.size() + text.count(QLatin1String("/*PRG#8303*/")));
        // Every comment opener in the text has a matching closer by count.
        QCOMPARE(text.count(QLatin1String("*/")), text.count(QLatin1String("/*")));

        // Names come from both the text and the plan, so a plan-only block such as P_LOTE_ABATE is
        // checked too.
        std::set<QString> names;
        for (const Marker& m : markers)
            names.insert(m.name);
        for (const QString& a : datasets::summaryDataset(dataset).plan.blocks)
            names.insert(a);
        // No name may end with another name; a block named CONTRATO, for instance, would fail
        // against P_CONTRATO.
        for (const QString& a : names)
            for (const QString& b : names)
                QVERIFY2(a == b || !a.endsWith(b), qPrintable(b + QStringLiteral(" is the tail of ") + a));

        // The text must hold no double colon anywhere.
        QVERIFY(!text.contains(QLatin1String("::")));
        static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        // Parameter references are found in a UTF-8 copy, and each name is decoded back from its
        // bytes before being matched as a plain identifier.
        const std::string utf8 = text.toStdString();
        for (const db::ParameterReference& ref : db::findParameterReferences(utf8))
            QVERIFY2(identifier.match(QString::fromUtf8(ref.name.data(), qsizetype(ref.name.size()))).hasMatch(),
                     std::string(ref.name).c_str());
    }

    // Both branches carry every filter block; the cancelled and expedited
    // blocks likewise, with the FROM heads of the 'E' branch besides.
    void everyBranchCarriesItsBlocks_data() { addFamily(); }
    void everyBranchCarriesItsBlocks()
    {
        QFETCH(QString, dataset);
        std::map<QString, int> expected;
        for (const char* n : {"P_CODIGO_EMPRESA", "P_LINHA", "P_CONTRATO", "SEM_CONTRATO", "P_CAMARA", "P_SEM_CAMARA",
                              "P_DATA", "P_DATA_EMBALAGEM", "P_ALMOXARIFADO", "P_ESPECIE_MOVIMENTO", "P_MIX_PRODUTO",
                              "P_ID_TIPO_CONSERVACAO", "P_DISPONIVEL_VENDA", "P_CANCELADO", "P_DATA_BASE"})
            expected[QString::fromLatin1(n)] = 2;
        // Three expected P_EXPEDIDO blocks against two for the filters: one per branch plus the
        // extra in the 'E' branch's FROM head.
        expected[QStringLiteral("P_EXPEDIDO")] = 3;
        // Ordering blocks are expected once for the whole text, not once per branch.
        expected[QStringLiteral("P_ORDER_CODIGO")] = 1;
        expected[QStringLiteral("P_ORDER_DESCRICAO")] = 1;
        if (isProductSummary(dataset)) {
            expected[QStringLiteral("P_ORDER_VALIDADECOD")] = 1;
            expected[QStringLiteral("P_ORDER_VALIDADEDESC")] = 1;
        }
        // Whole-map equality, so any extra block name in the template fails as well as a missing
        // or miscounted one.
        QCOMPARE(liveBlocks(datasets::summaryTemplate(datasets::summaryDataset(dataset))), expected);
    }

    // The disable-all list names every block of the template (and the lot
    // block, which no template holds); afterwards only the parameters the
    // run binds are left, so its bindings survive every rewrite.
    void disableAllLeavesOnlyTheRunsParameters_data() { addFamily(); }
    void disableAllLeavesOnlyTheRunsParameters()
    {
        QFETCH(QString, dataset);
        const datasets::SummaryDataset& d = datasets::summaryDataset(dataset);
        const QString text = datasets::summaryTemplate(d);
        QStringList missing = d.plan.blocks;
        for (const auto& [name, count] : liveBlocks(text)) {
            // Every live block must be in the plan's disable list.
            QVERIFY2(d.plan.blocks.contains(name), qPrintable(name));
            missing.removeAll(name);
        }
        // The lot block is the only plan name no template holds.
        QCOMPARE(missing, QStringList{QStringLiteral("P_LOTE_ABATE")});
        // 15 two-branch filters, P_EXPEDIDO, two ordering blocks and P_LOTE_ABATE make 19; the two
        // validity ordering blocks bring product summaries to 21.
        QCOMPARE(d.plan.blocks.size(), isProductSummary(dataset) ? 21 : 19);

        db::Query q;
        q.setSql(text);
        // Before disabling, the warehouse parameter is present, so the final comparison shows that
        // disabling blocks drops the parameters those blocks held.
        QVERIFY(q.findParam(QStringLiteral("P_ALMOXARIFADO")) != nullptr);
        // The false flag disables every listed block in the query's SQL.
        datasets::AtivaBlocosSQL(q, d.plan.blocks, false);
        QVERIFY(liveBlocks(q.sql()).empty());
        QCOMPARE(paramNames(q), outsideParameters(dataset));
    }

    // The state column picks one of the cases in the test's switch; live lists the block names
    // expected to be enabled after the pass.
    void passEnablesWhatTheFiltersAskFor_data()
    {
        addDatasetColumn();
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("live");
        const QStringList normal = {"P_CANCELADO", "P_EXPEDIDO"};
        for (const QString& name : datasets::summaryDatasetNames()) {
            if (ownShape(name))
                continue;
            // Only Q_Produto switches to the validity ordering blocks under break 7; every other
            // summary, Q_LoteSeparacao included, keeps P_ORDER_CODIGO and P_ORDER_DESCRICAO.
            const QString byCode = name == QLatin1String("Q_Produto") ? QStringLiteral("P_ORDER_VALIDADECOD")
                                                                      : QStringLiteral("P_ORDER_CODIGO");
            const QString byText = name == QLatin1String("Q_Produto") ? QStringLiteral("P_ORDER_VALIDADEDESC")
                                                                      : QStringLiteral("P_ORDER_DESCRICAO");
            // With no filter set, only cancelled, expedited and code ordering stay live.
            QTest::addRow("%s: no filter", qPrintable(name)) << name << 0 << normal + QStringList{"P_ORDER_CODIGO"};
            QTest::addRow("%s: no chamber, a contract, alphabetical", qPrintable(name))
                << name << 1 << normal + QStringList{"P_SEM_CAMARA", "P_CONTRATO", "P_ORDER_DESCRICAO"};
            // The base date case expects neither the cancelled nor the expedited block to be live.
            QTest::addRow("%s: base date keeps cancelled and expedited", qPrintable(name))
                << name << 2 << QStringList{"P_DATA_BASE", "P_ORDER_CODIGO"};
            QTest::addRow("%s: every filter, break 7 by code", qPrintable(name))
                << name << 3
                << normal + QStringList{"P_CODIGO_EMPRESA", "P_LINHA", "SEM_CONTRATO", "P_CAMARA", "P_DATA",
                                        "P_DATA_EMBALAGEM", "P_ALMOXARIFADO", "P_ESPECIE_MOVIMENTO", "P_MIX_PRODUTO",
                                        "P_ID_TIPO_CONSERVACAO", "P_DISPONIVEL_VENDA", byCode};
            QTest::addRow("%s: break 7 alphabetical", qPrintable(name)) << name << 4 << normal + QStringList{byText};
        }
    }
    // Rows map to states 0 to 4; e.g. case 1 sets chamber "-1" and contract "7", and its row
    // expects P_SEM_CAMARA and P_CONTRATO live, while case 3's contract "-1" and chamber "3"
    // expect SEM_CONTRATO and P_CAMARA.
    void passEnablesWhatTheFiltersAskFor()
    {
        QFETCH(QString, dataset);
        QFETCH(int, state);
        QFETCH(QStringList, live);
        FilterState s;
        switch (state) {
        case 1:
            s.camara = QStringLiteral("-1");
            s.contrato = QStringLiteral("7");
            s.ordenacao = 1;
            break;
        case 2:
            s.dataBase = true;
            s.vUtilizaFiltroDataBase = 1;
            break;
        case 3:
            s.empresa = QStringLiteral("1");
            s.linha = QStringLiteral("2");
            s.contrato = QStringLiteral("-1");
            s.camara = QStringLiteral("3");
            s.almoxarifado = QStringLiteral("5");
            s.conservacao = QStringLiteral("2");
            s.periodo = s.dataEmbalagem = s.somenteDisponivelVenda = true;
            s.embalagemInicio = QDate(2026, 1, 1);
            s.embalagemFim = QDate(2026, 2, 1);
            // The lot flag is set too, yet no lot block is expected, since no template holds
            // P_LOTE_ABATE.
            s.vUtilizaFiltroLote = s.vUtilizaFiltroEspecieMovimento = s.vUtilizaFiltroMixProduto = 1;
            s.quebra = datasets::Quebra::ProdutoDataDeProducaoEValidade;
            break;
        case 4:
            s.quebra = datasets::Quebra::ProdutoDataDeProducaoEValidade;
            s.ordenacao = 1;
            break;
        default:
            break;
        }
        const datasets::SummaryDataset& d = datasets::summaryDataset(dataset);
        db::Query q;
        q.setSql(datasets::summaryTemplate(d));
        // Run parameters are bound first so the typed-parameter check below covers the pass's own
        // bindings together with the run's.
        bindAsTheRun(q, dataset);
        // A pass starts from whatever the previous open left.
        datasets::runBeforeOpen(q, d.plan, FilterState{});
        datasets::runBeforeOpen(q, d.plan, s);

        std::map<QString, int> expected;
        for (const QString& name : live)
            expected[name] = liveBlocks(datasets::summaryTemplate(d))[name];
        QCOMPARE(liveBlocks(q.sql()), expected);
        // Every parameter the text now references has been given a type.
        for (const db::Param& p : q.params())
            QVERIFY2(p.dataType() != db::Type::Null, qPrintable(p.name()));
    }

    // The slaughter classification: three branches, the packing date in
    // the two of labelled quarters, the base date as the first branch's
    // source and the others' condition; disabled, only what the run binds
    // is left, without the three product types other than Tendal.
    void slaughterClassificationBranches()
    {
        // The slaughter classification's template has three branches.
        const datasets::SummaryDataset& d = datasets::summaryDataset(QStringLiteral("qryLinhaAbate"));
        const QString text = datasets::summaryTemplate(d);
        std::map<QString, int> expected;
        for (const char* n : {"P_CODIGO_EMPRESA", "P_LINHA", "P_CONTRATO", "SEM_CONTRATO", "P_CAMARA", "P_SEM_CAMARA",
                              "P_DATA", "P_ALMOXARIFADO", "P_ESPECIE_MOVIMENTO", "P_MIX_PRODUTO",
                              "P_ID_TIPO_CONSERVACAO", "P_DISPONIVEL_VENDA", "P_CANCELADO", "P_DATA_BASE"})
            expected[QString::fromLatin1(n)] = 3;
        // Only two of the three branches carry the packing date block.
        expected[QStringLiteral("P_DATA_EMBALAGEM")] = 2;
        // Four P_EXPEDIDO blocks: one in each of the three branches plus one more.
        expected[QStringLiteral("P_EXPEDIDO")] = 4;
        expected[QStringLiteral("P_ORDER_CODIGO")] = 1;
        expected[QStringLiteral("P_ORDER_DESCRICAO")] = 1;
        QCOMPARE(liveBlocks(text), expected);
        // This fixed comment appears four times; it is the one comment blocksAreWellFormed allows
        // outside the markers.
        QCOMPARE(text.count(QLatin1String("/*PRG#8303*/")), 4);

        db::Query q;
        q.setSql(text);
        datasets::AtivaBlocosSQL(q, d.plan.blocks, false);
        // The expected set is the shared run parameters minus P_DESOSSA, P_MIUDO and P_SUBPRODUTO.
        std::set<QString> run = sharedParameters;
        for (const char* n : {"P_DESOSSA", "P_MIUDO", "P_SUBPRODUTO"})
            run.erase(QString::fromLatin1(n));
        QCOMPARE(paramNames(q), run);
    }

    // The chamber-and-address summary binds everything itself: after its
    // pass every parameter the text references has a value, whatever the
    // filters; the address structure counts only while its panel is shown
    // and for a part that is not blank.
    void chamberAndAddressBindsItsOwnParameters_data()
    {
        // Each row is one filter state for Q_CamaraEndereco and the block names that must be live
        // after its pass.
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("live");
        QTest::newRow("no filter, code order") << 0 << QStringList{"P_CANCELADO", "P_EXPEDIDO", "P_ORDER_CODIGO"};
        QTest::newRow("every filter, an address code")
            << 1 << QStringList{"P_CANCELADO", "P_EXPEDIDO", "P_CODIGO_EMPRESA", "P_LINHA", "P_CONTRATO", "P_CAMARA",
                                "P_DATA", "P_DATA_EMBALAGEM", "P_ALMOXARIFADO", "P_ENDERECO_ALMOXARIFADO",
                                "P_ESPECIE_MOVIMENTO", "P_MIX_PRODUTO", "P_ID_TIPO_CONSERVACAO",
                                "P_DISPONIVEL_VENDA", "P_ORDER_DESCRICAO"};
        // Street " a " and level "02" are not blank, but the column holds only spaces, so
        // P_PESQUISA_CAMARA_COLUNA is not expected.
        QTest::newRow("street and level typed, column blank")
            << 2 << QStringList{"P_CANCELADO", "P_EXPEDIDO", "P_PESQUISA_CAMARA_RUA", "P_PESQUISA_CAMARA_NIVEL",
                                "P_ORDER_CODIGO"};
        // The same typed parts with estruturaEndereco false enable no address block at all.
        QTest::newRow("structure typed while its panel is hidden")
            << 3 << QStringList{"P_CANCELADO", "P_EXPEDIDO", "P_ORDER_CODIGO"};
        QTest::newRow("base date, no chamber, no contract") << 4 << QStringList{"P_DATA_BASE", "SEM_CONTRATO",
                                                                                "P_SEM_CAMARA", "P_ORDER_CODIGO"};
    }
    void chamberAndAddressBindsItsOwnParameters()
    {
        QFETCH(int, state);
        QFETCH(QStringList, live);
        FilterState s;
        // Every row is analytic with a fixed period; the remaining fields vary by state.
        s.analitico = true;
        s.dataInicial = QDate(2026, 1, 1);
        s.dataFinal = QDate(2026, 2, 1);
        switch (state) {
        case 1:
            s.empresa = QStringLiteral("1");
            s.linha = QStringLiteral("2");
            // The line parameter is expected to carry this 20 (checked below), not the code "2".
            s.v_sequencialLinha = 20;
            s.contrato = QStringLiteral("7");
            s.camara = QStringLiteral("3");
            s.almoxarifado = QStringLiteral("5");
            s.conservacao = QStringLiteral("2");
            s.endereco = QStringLiteral("9001");
            s.idEnderecoAlmoxarifado = QStringLiteral("90900");
            s.periodo = s.dataEmbalagem = s.somenteDisponivelVenda = true;
            s.embalagemInicio = QDate(2026, 1, 1);
            s.embalagemFim = QDate(2026, 2, 1);
            s.vUtilizaFiltroLote = s.vUtilizaFiltroEspecieMovimento = s.vUtilizaFiltroMixProduto = 1;
            s.ordenacao = 1;
            break;
        case 2:
        case 3:
            // States 2 and 3 differ only in whether the address panel is shown.
            s.estruturaEndereco = state == 2;
            s.rua = QStringLiteral(" a ");
            s.coluna = QStringLiteral("   ");
            s.nivel = QStringLiteral("02");
            break;
        case 4:
            s.dataBase = true;
            s.vUtilizaFiltroDataBase = 1;
            s.contrato = s.camara = QStringLiteral("-1");
            break;
        default:
            break;
        }
        const datasets::SummaryDataset& d = datasets::summaryDataset(QStringLiteral("Q_CamaraEndereco"));
        // 24 plan blocks, against 19 or 21 in the two-branch family.
        QCOMPARE(d.plan.blocks.size(), 24);
        const QString text = datasets::summaryTemplate(d);
        db::Query q;
        q.setSql(text);
        // No bindAsTheRun here: this summary's pass must bind on its own every parameter the text
        // references.
        datasets::runBeforeOpen(q, d.plan, FilterState{});
        datasets::runBeforeOpen(q, d.plan, s);
        std::map<QString, int> expected;
        for (const QString& name : live)
            expected[name] = liveBlocks(text)[name];
        QCOMPARE(liveBlocks(q.sql()), expected);
        for (const db::Param& p : q.params())
            QVERIFY2(p.dataType() != db::Type::Null, qPrintable(p.name()));
        // TIPO_RELATORIO must be 0 in every row, even though analitico is true.
        QCOMPARE(q.paramByName(QStringLiteral("TIPO_RELATORIO")).value().toFloat(), 0.0);
        if (state == 1) {
            // The address identifier string "90900" is expected as the float 90900.
            QCOMPARE(q.paramByName(QStringLiteral("ID_ENDERECO_ALMOXARIFADO")).value().toFloat(), 90900.0);
            QCOMPARE(q.paramByName(QStringLiteral("P_LINHA")).value().toFloat(), 20.0);
        }
        if (state == 2)
            QCOMPARE(q.paramByName(QStringLiteral("P_PESQUISA_CAMARA_RUA")).value().toText(), QStringLiteral(" a "));
    }

    // A single pass with nothing bound beforehand must still set FILTRA_PROD_BLOQ from
    // producaoBloqueada, here 2.
    void packingDateSummaryBindsTheBlockedFlagAgain()
    {
        const datasets::SummaryDataset& d = datasets::summaryDataset(QStringLiteral("Q_DataEmbalagem"));
        db::Query q;
        q.setSql(datasets::summaryTemplate(d));
        FilterState s;
        s.producaoBloqueada = 2;
        datasets::runBeforeOpen(q, d.plan, s);
        QCOMPARE(q.paramByName(QStringLiteral("FILTRA_PROD_BLOQ")).value().toFloat(), 2.0);
    }

    // With the packing filter on, the end date is expected as a date value and the warehouse text
    // "12" as the float 12.
    void packingFilterBindsItsDates()
    {
        const datasets::SummaryDataset& d = datasets::summaryDataset(QStringLiteral("Q_Linha"));
        db::Query q;
        q.setSql(datasets::summaryTemplate(d));
        FilterState s;
        s.dataEmbalagem = true;
        s.embalagemInicio = QDate(2026, 3, 1);
        s.embalagemFim = QDate(2026, 3, 31);
        s.almoxarifado = QStringLiteral("12");
        datasets::runBeforeOpen(q, d.plan, s);
        QCOMPARE(q.paramByName(QStringLiteral("P_DATA_EMBALAGEM_FIM")).value(), db::Value::date(s.embalagemFim));
        QCOMPARE(q.paramByName(QStringLiteral("P_ALMOXARIFADO")).value().toFloat(), 12.0);
    }
};

// Builds main without a GUI application; the moc include that follows is required because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSummaryTemplates)
#include "test_summarytemplates.moc"
