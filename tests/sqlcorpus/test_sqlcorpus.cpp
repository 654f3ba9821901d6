// Every statement the module sends to the host's database, run as the
// module runs it (a db::Query on "Data_Base", parameters bound by name)
// through the Oracle-dialect adapter on the host database stand-in, with
// the rows, effects or errors the host's Oracle gives for it. Each row
// takes its text from the module: a statement resource as the module's
// library holds it, or the module's routine that builds it from its
// template (BuscaValor, GravaClausulaIn, the typed-warehouse lookup).
// Statements of features not built yet come from pending/.
//
// The host sessions compare and sort text by its binary code (NLS_SORT
// BINARY), so " <Todas>" comes before letters and upper case before lower.

#include <QtTest>

#include "datasets/blockengine.h"
#include "datasets/summarydatasets.h"
#include "db/error.h"
#include "db/query.h"
#include "framework/orderbyclause.h"
#include "hostutils/dbutilities.h"
#include "lookup/filtro.h"
#include "report/statements.h"
#include "sqlcorpus/corpus.h"

using hostutils::BuscaValorSql;
using hostutils::GravaClausulaInSql;
using report::almoxarifadoCodigoSql;
using sqlcorpus::HostDatabase;
using sqlcorpus::moduleStatement;
using sqlcorpus::pendingStatement;

namespace {

using Params = QVariantMap;

// What a row checks after the statement has run.
enum class Check {
    Rows,          // the statement's own rows, in their order
    // For RowsAnyOrder, statements() splits both the rows got and the expected text at ';' and
    // sorts them before comparing, so a row's expected text may list its rows in any order.
    RowsAnyOrder,  // the statement's own rows; it fixes no order
    // The statement runs with exec() rather than open(), so it need not return rows. If exec()
    // throws, the effect query is never run and the row gets the error text instead.
    Effect,        // the rows of a plain SQLite query run afterwards
};

// The expected cut of the 300-character description in the inconsistency row below.
const QString x250 = QString(250, u'x');

// A search as the search dialogs run it: the list in the dialog's envelope,
// the filter line on `coluna` after the WHERE marker, the extra lines after
// it, and the typed value bound as PESQUISA next to the list's parameters.
struct Search {
    // The filtered statement's lines joined by '\n', ready for setSql().
    QString sql;
    // The caller's parameters plus the typed value under the name lookup::parametroPesquisa()
    // gives.
    Params params;
};
// lookup::filtro turns the column, comparison, case mode and typed text into a filter line and a
// value. The envelope wraps `lista`, comFiltro adds the filter line, and `after` is appended
// below. `params` is taken by value, so the caller's map is untouched. If it already holds a key
// with the search parameter's name, insert() overwrites it.
Search searched(const QString& envelope, const QString& lista, const QString& coluna, const QString& comparacao,
                lookup::Caso caso, const QString& typed, Params params = {}, const QStringList& after = {})
{
    const lookup::Filtro f = lookup::filtro(coluna, comparacao, caso, typed);
    params.insert(lookup::parametroPesquisa(), f.valor);
    // The lines are joined only after `after` is appended, so extra lines such as linhaSituacao's
    // come below the filter line.
    return {(lookup::comFiltro(lookup::envelope(envelope, lista), f.linha) + after).join(u'\n'), params};
}
// The two envelope resources a search can be wrapped in. envelopeSituacao is the one used with a
// lookup::linhaSituacao line in `after`.
const QString envelope5 = QStringLiteral(":/lookup/sql/pesquisa.sql");
const QString envelopeSituacao = QStringLiteral(":/lookup/sql/pesquisa_situacao.sql");

// A comparison helper for Check::RowsAnyOrder. QStringList::sort() is case-sensitive and orders by
// code point, so "10|x" comes before "2|y". An empty text stays one empty entry and rejoins as "",
// so "no rows" still matches "no rows".
QString sortedRows(const QString& rows)
{
    QStringList list = rows.split(u';');
    list.sort();
    return list.join(u';');
}

// Runs `sql` as the module does and gives its rows, the rows of `effect`
// after it, or "error: " and the database's message.
QString run(HostDatabase& host, const QString& sql, const Params& params, Check check, const QString& effect, bool declared)
{
    // Each call builds a fresh query, so no SQL, binding or declared type carries over from one
    // row to the next.
    db::Query query;
    try {
        // setSql comes first, before any binding, so bind() and declareUnbound() work on the
        // parameters of this statement.
        query.setSql(sql);
        sqlcorpus::bind(query, params);
        // declareUnbound runs after bind(), so it only gives Float to the parameters bind() left
        // without a type, such as those inside a disabled block of a dataset.
        if (declared)
            sqlcorpus::declareUnbound(query);
        if (check == Check::Effect) {
            query.exec();
            // The effect query goes straight to SQLite through the same handle. This is how a row
            // sees what the adapter's statement changed.
            return host.nativeRows(effect);
        }
        // open() expects a result set. rowsText then gives "" when there are no rows and "NULL"
        // for a row whose only value is null, which keeps "unknown code" apart from "empty value".
        query.open();
        return sqlcorpus::rowsText(query);
    } catch (const db::Error& e) {
        // Only db::Error becomes a row result. Any other exception leaves the test function and
        // fails the row.
        return "error: " + e.message();
    }
}

// An expected error matches an error whose message starts with it. A row
// with a known fault logs what it got, for the record.
void compare(const QString& got, const QString& expected, const QString& knownFault)
{
    // An error expectation is a prefix. "error: ORA-20001: Empresa 99 não cadastrada." matches
    // even when the message goes on with more lines. Any other expectation must equal the text got
    // exactly.
    const bool errorMatches = expected.startsWith(QLatin1String("error: ")) && got.startsWith(expected);
    // An empty knownFault means the row must pass. Otherwise the row is logged and marked as an
    // expected failure; if it then passes, QtTest reports an unexpected pass.
    if (!knownFault.isEmpty()) {
        qInfo().noquote() << "known fault, got:" << got.left(200);
        // The empty data tag applies the expectation to the current row. Continue lets the
        // function carry on after the failed compare.
        QEXPECT_FAIL("", qPrintable(knownFault), Continue);
    }
    // When the error prefix matches, expected is compared with itself and passes. Otherwise
    // QCOMPARE prints the full text got next to the expected text.
    QCOMPARE(errorMatches ? expected : got, expected);
}

} // namespace

// Lets the enum be stored in a QVariant, which QTest::addColumn<Check> and QFETCH(Check, ...)
// need.
Q_DECLARE_METATYPE(Check)

class TestSqlCorpus : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs each _data slot before its test slot and then runs the test slot once per row it
    // added.
    void statements_data();
    void statements();
    void oracleSemantics_data();
    void oracleSemantics();
};

// Every row streams eight values in column order. The rows, anyOrder, effect and dataset helpers
// fill in the fixed ones, and rows that need a setup statement stream all eight by hand.
void TestSqlCorpus::statements_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("setup");  // plain SQLite run first, or empty
    QTest::addColumn<Check>("check");
    QTest::addColumn<QString>("effect"); // the query of Check::Effect
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("knownFault"); // reason of an expected failure
    // A dataset declares its parameters with a type, so one that its before-
    // open handler leaves unbound (inside a disabled block) goes as null.
    QTest::addColumn<bool>("declared");

    // An empty text fills any column a row does not use. An empty setup is skipped, and an empty
    // knownFault means no expected failure.
    const QString none;
    // Ordered by all three columns, so the Effect text of the value-list rows does not depend on
    // SQLite's storage order.
    const QString lists = "SELECT CHAVE, NUMERO, CARACTER FROM \"ZEMRA.CLAUSULA_IN\" ORDER BY CHAVE, NUMERO, CARACTER";
    // A plain row: no setup, no known fault, and declared false, so a parameter left unbound is
    // not given a type.
    auto rows = [&](const char* tag, const QString& sql, const Params& params, const QString& expected) {
        QTest::newRow(tag) << sql << params << none << Check::Rows << none << expected << none << false;
    };
    // The same as rows() except for the check, so the comparison ignores row order.
    auto anyOrder = [&](const char* tag, const QString& sql, const Params& params, const QString& expected) {
        QTest::newRow(tag) << sql << params << none << Check::RowsAnyOrder << none << expected << none << false;
    };
    // The statement only runs with exec(). `query` is the plain SQLite query whose rows are
    // compared afterwards.
    auto effect = [&](const char* tag, const QString& sql, const Params& params, const QString& query, const QString& expected) {
        QTest::newRow(tag) << sql << params << none << Check::Effect << query << expected << none << false;
    };

    // Session settings and the after-connect steps.
    rows("settings: only *BDE* rows, case-sensitive, by n_value", moduleStatement(":/host/sql/le_parametros_sessao.sql"), {},
         "*BDE*DEFAULT COMPANY|2|1;*BDE*LANGUAGE|3|2");
    // The lower-case *bde* row survives, which agrees with the case-sensitive read in the row
    // above.
    effect("settings: consumed, other rows kept", moduleStatement(":/host/sql/apaga_parametros_sessao.sql"), {},
           "SELECT NAME FROM \"ZEMRA.ZEMRA_SESSION\" ORDER BY NAME", "*bde*LANGUAGE;HOST SETTING");
    // "SELECT 1" only proves that exec() returned. A refused statement returns its error text
    // instead, as in the next row.
    effect("role: enabled with its password", moduleStatement(":/host/sql/set_role.sql"), {{"senha", sqlcorpus::rolePassword()}},
           "SELECT 1", "1");
    effect("role: a wrong password is refused", moduleStatement(":/host/sql/set_role.sql"), {{"senha", QString("ERRADA")}}, "SELECT 1",
           "error: ORA-01979: missing or invalid password for role 'ZEMRA_USER'");
    effect("NLS parameters: the host procedure runs", moduleStatement(":/host/sql/set_nls_parameters.sql"), {}, "SELECT 1", "1");
    // The company is bound as a double, so bind() sends it as a float. GET_EMPRESA then reads back
    // the company the session now holds.
    effect("company: set from DEFAULT COMPANY", moduleStatement(":/host/sql/set_empresa.sql"), {{"empresa", 2.0}},
           "SELECT \"ZEMRA.PKG_ZEMRA.GET_EMPRESA\"()", "2");
    effect("company: an unknown company fails with the host's message", moduleStatement(":/host/sql/set_empresa.sql"), {{"empresa", 99.0}}, "SELECT 1",
           "error: ORA-20001: Empresa 99 não cadastrada.");

    // Utility routines.
    rows("server clock as a date-time", moduleStatement(":/hostutils/sql/data_hora_servidor.sql"), {}, "15/12/2026 10:30:00");
    // Expected values such as "1" and "15/12/2026 10:30:00" follow from the fixture's fixed user
    // and clock.
    rows("current company is the user's default", moduleStatement(":/hostutils/sql/empresa_atual.sql"), {}, "1");
    rows("company name by a float code", moduleStatement(":/hostutils/sql/nome_empresa.sql"), {{"empresa", 3.0}}, "Comércio de Carnes Ação e Cia Ltda");
    // No row at all gives "", not "NULL".
    rows("company name of an unknown code", moduleStatement(":/hostutils/sql/nome_empresa.sql"), {{"empresa", 7.0}}, "");
    rows("logo of the current company", moduleStatement(":/hostutils/sql/logotipo_empresa.sql"), {}, "PNG");
    // The setup switches the session to company 2 through plain SQLite before the statement runs.
    // "NULL" means one row whose logo is null.
    QTest::newRow("logo of a company without one") << moduleStatement(":/hostutils/sql/logotipo_empresa.sql") << Params{}
        << "SELECT \"ZEMRA.PKG_ZEMRA.SET_EMPRESA\"(2)" << Check::Rows << none << "NULL" << none << false;
    rows("database user", moduleStatement(":/hostutils/sql/usuario_banco.sql"), {}, "EST03");
    // BuscaValorSql's statement takes the key under the name "1". The key is always bound as text
    // here, even for number columns.
    rows("lookup: company name, mixed-case names", BuscaValorSql("ZEMRA_FIS.Empresa", "Razao_Social", "Codigo_empresa", QString()), {{"1", QString("2")}}, "Zemra Alimentos S.A.");
    rows("lookup: line description, text key", BuscaValorSql("ZEMRA_VEN.LINHA", "DESCRICAO", "CODIGO_LINHA", QString()), {{"1", QString("10")}}, "Miúdos");
    // The key column holds text, so "010" does not equal "10" and there is no row.
    rows("lookup: a text key compares as text", BuscaValorSql("ZEMRA_VEN.LINHA", "DESCRICAO", "CODIGO_LINHA", QString()), {{"1", QString("010")}}, "");
    rows("lookup: line key for the run", BuscaValorSql("ZEMRA_VEN.LINHA", "SEQUENCIAL_LINHA", "CODIGO_LINHA", QString()), {{"1", QString("10")}}, "3");
    // Here the key column is a number, so the text "102" is converted and matches. A text that is
    // no number fails instead, as the last oracleSemantics row shows.
    rows("lookup: chamber by a text key on a number column", BuscaValorSql("ZEMRA_MAT.CAMARA", "DESCRICAO", "CODIGO_CAMARA", QString()), {{"1", QString("102")}},
         "Câmara 02 Congelados");
    rows("lookup: chamber -1 is none", BuscaValorSql("ZEMRA_MAT.CAMARA", "DESCRICAO", "CODIGO_CAMARA", QString()), {{"1", QString("-1")}}, "");
    rows("lookup: sales order 0", BuscaValorSql("ZEMRA_VEN.ORDEM_VENDA", "DESCRICAO", "ID_ORDEM_VENDA", QString()), {{"1", QString("0")}}, "SEM CONTRATO");
    rows("lookup: sales order", BuscaValorSql("ZEMRA_VEN.ORDEM_VENDA", "DESCRICAO", "ID_ORDEM_VENDA", QString()), {{"1", QString("4")}}, "Contrato 2026/004 - Churrascaria Gaúcha");
    rows("lookup: conservation type", BuscaValorSql("ZEMRA_VEN.TIPO_CONSERVACAO", "DESCRICAO", "ID_TIPO_CONSERVACAO", QString()), {{"1", QString("3")}}, "Salgado");
    rows("lookup: product mix", BuscaValorSql("ZEMRA_VEN.PRODUTO_MIX", "DESCRICAO", "ID_PRODUTO_MIX", QString()), {{"1", QString("2")}}, "Mix Miúdos");
    // An int value binds as integer. Only key 1's rows go, and the rows of keys 2 and 3 stay.
    effect("value list: one key cleared", moduleStatement(":/hostutils/sql/limpa_clausula_in.sql"), {{"Chave", 1}}, lists, "2|226|NULL;3|NULL|PRD");
    // GravaClausulaInSql builds its statement from the type of the sample value it is given. The
    // text "12,5" with a decimal comma is stored as the real 12.5 next to the integer 226 already
    // under key 2.
    effect("value list: a decimal text becomes a number", GravaClausulaInSql(12.5), {{"CHAVE", 2}, {"DADOS", QString("12,5")}},
           "SELECT typeof(NUMERO), NUMERO FROM \"ZEMRA.CLAUSULA_IN\" WHERE CHAVE = 2 ORDER BY NUMERO", "real|12.5;integer|226");
    // typeof shows that the dd/mm/yyyy text is stored as an integer, not as text.
    effect("value list: a dd/mm/yyyy text becomes a date", GravaClausulaInSql(QDate(2026, 3, 16)), {{"CHAVE", 5}, {"DADOS", QString("16/03/2026")}},
           "SELECT typeof(DATA), DATA FROM \"ZEMRA.CLAUSULA_IN\" WHERE CHAVE = 5", "integer|46097");
    // The blanks around " REC " are kept, and the row sorts before "PRD" because a blank has a
    // lower code than letters.
    effect("value list: a text is stored as typed", GravaClausulaInSql(QString(" REC ")), {{"CHAVE", 3}, {"DADOS", QString(" REC ")}},
           "SELECT CARACTER FROM \"ZEMRA.CLAUSULA_IN\" WHERE CHAVE = 3 ORDER BY CARACTER", " REC ;PRD");

    // Error window and inconsistency report.
    const QString publish = "SELECT \"ZEMRA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA\"()";
    // Reads the table the host procedure fills. Three keys are recorded across two species.
    effect("inconsistencies: recorded by the host", moduleStatement(":/errors/sql/grava_inconsistencia.sql"), {},
           "SELECT CHAVE, ESPECIE FROM \"ZEMRA_FIS.INCONSISTENCIA_CONTABILIZACAO\" ORDER BY CHAVE", "K1|NFS;K2|NFE;K3|NFE");
    // The publish setup first records the inconsistencies, so clearing has rows to remove. Both
    // counts must then be 0.
    QTest::newRow("inconsistencies: cleared and deleted") << moduleStatement(":/errors/sql/zera_inconsistencia.sql") << Params{} << publish << Check::Effect
        << "SELECT (SELECT COUNT(*) FROM \"ZEMRA_FIS.INCONSISTENCIA_CONTABILIZACAO\"),"
           " (SELECT COUNT(*) FROM \"ZEMRA_FIS.INCONSISTENCIA_PENDENTE\")"
        << "0|0" << none << false;
    // The long description comes back whole in one column and cut to 250 characters in the next
    // (x250). Rows run by date, then by species.
    QTest::newRow("inconsistencies: by date and species, description cut at 250") << moduleStatement(":/errors/sql/inconsistencia.sql") << Params{} << publish
        << Check::Rows << none
        << "1|13/12/2026|K2|NFE|1001|" + QString(300, u'x') + "|" + x250
               + ";1|14/12/2026|K3|NFE|1003|Centro de custo inativo|Centro de custo inativo"
                 ";1|14/12/2026|K1|NFS|1002|Conta contábil não encontrada|Conta contábil não encontrada"
        << none << false;
    // A known code maps to its Portuguese text.
    rows("error text of a known code", moduleStatement(":/errors/sql/mensagem_erro.sql"), {{"1", QString("ORA-01722: invalid number")}}, "Número inválido.");
    // For an application error the code prefix and the trailing ORA-06512 line are dropped,
    // leaving only the host's message.
    rows("error text of an application error", moduleStatement(":/errors/sql/mensagem_erro.sql"),
         {{"1", QString("ORA-20001: Empresa 99 não cadastrada.\nORA-06512: at line 1")}}, "Empresa 99 não cadastrada.");
    // A message with no code comes back unchanged.
    rows("error text of a message without code", moduleStatement(":/errors/sql/mensagem_erro.sql"), {{"1", QString("Falha de leitura")}}, "Falha de leitura");

    // Report run.
    effect("base-date stock of one warehouse", moduleStatement(":/report/sql/gerar_estoque_data_base.sql"),
           {{"p_codigo_almoxaifado", 90}, {"p_data_base", QDateTime(QDate(2026, 12, 13), QTime(0, 0))}},
           "SELECT ID FROM \"ZEMRA.V_POSICAO_ETIQUETA_DBASE\" ORDER BY ID", "90001;90002;90003;90004;90005;90006;90008;90011;90012;90013;90014");
    // anyOrder is used because the statement has no ORDER BY.
    anyOrder("mix products of one mix", moduleStatement(":/report/sql/itens_mix.sql"), {{"ID_PRODUTO_MIX", 2.0}}, "20;21;22;23;24;25");
    // Mix 0 means every mix, so the products of all mixes come back.
    anyOrder("mix products of every mix for 0", moduleStatement(":/report/sql/itens_mix.sql"), {{"ID_PRODUTO_MIX", 0.0}},
             "1;5;6;7;8;12;19;20;21;22;23;24;25;31;32");
    rows("base-date pre-check finds a recent label gone out without date", moduleStatement(":/report/sql/etiquetas_sem_saida.sql"),
         {{"codigo_almoxarifado", 90.0}}, "1");
    // Warehouse 91's label is older than 100 days, so the pre-check finds nothing.
    rows("base-date pre-check ignores labels older than 100 days", moduleStatement(":/report/sql/etiquetas_sem_saida.sql"), {{"codigo_almoxarifado", 91.0}}, "");

    // Filter lookups, and the search dialogs' statements as the dialogs
    // wrap and filter them.
    anyOrder("search: companies the user may see", moduleStatement(":/report/sql/pesquisa_empresa.sql"), {},
             "1|Frigorífico Zemra Ltda;2|Zemra Alimentos S.A.;9|Frigorífico de Ensaio Ltda");
    {
        // " frigorí " is typed with blanks and in lower case. In Maiusculas mode it still matches
        // "Frigorífico", accented letter included.
        Search s = searched(envelope5, moduleStatement(":/report/sql/pesquisa_empresa.sql"), "Razão Social", "Iniciado",
                            lookup::Caso::Maiusculas, " frigorí ");
        // withOrderBy works on the statement's lines and takes a column title, so the statement is
        // split, ordered and rejoined.
        s.sql = framework::withOrderBy(s.sql.split(u'\n'), "Código Empresa").join(u'\n');
        rows("search: companies filtered in upper case, accents included, then sorted by a title", s.sql, s.params,
             "1|Frigorífico Zemra Ltda;9|Frigorífico de Ensaio Ltda");
    }
    // Binary order at work: " <Todas>" leads because of its blank, and "Cortes Especiais" comes
    // before "Cortes do Dianteiro" because 'E' has a lower code than 'd'.
    rows("search: lines with <Todas> first", moduleStatement(":/report/sql/pesquisa_linha.sql"), {},
         "0| <Todas>;3|Carcaças e Quartos;100|Cortes Especiais;2|Cortes do Dianteiro;1|Cortes do Traseiro;"
         "5|Linha Sem Produtos;10|Miúdos;20|Subprodutos");
    // Two leading blanks put "  <Todas>" before " <Sem Câmara>". Digits come before letters, so
    // "Câmara 03" comes before "Câmara Ação".
    rows("search: chambers with <Todas> and <Sem Câmara> first", moduleStatement(":/report/sql/pesquisa_camara.sql"), {},
         "0|  <Todas>|0;-1| <Sem Câmara>|0;202|Antecâmara Filial - 202|NULL;101|Câmara 01 Resfriados - 101|1;"
         "102|Câmara 02 Congelados - 102|2;103|Câmara 03 Miúdos - 103|3;301|Câmara Ação - 301|1;"
         "902|Câmara Bloqueada - 902|NULL;901|Câmara Ensaio - 901|9;201|Câmara Filial A - 201|1;"
         "211|Câmara Quarentena - 211|5;104|Túnel de Congelamento - 104|4");
    // The third column is a blank for the two fixed rows and NULL for a contract without a
    // reference.
    rows("search: contracts of one company", moduleStatement(":/report/sql/pesquisa_contrato.sql"), {{"codigo_empresa", 3.0}},
         "0|  <Todos>| ;-1| <Sem Contrato>| ;10|Contrato Ação 2026/201 - Churrascaria Gaúcha|CG-17;"
         "11|Contrato Ação 2026/202 - Atacadão das Carnes|NULL");
    // "Contendo" on "shanghai" in Maiusculas mode. Only company 1's contracts are searched.
    const Search contratos = searched(envelope5, moduleStatement(":/report/sql/pesquisa_contrato.sql"), "Ordem venda", "Contendo",
                                      lookup::Caso::Maiusculas, "shanghai", {{"codigo_empresa", 1.0}});
    // The returned description is exactly 55 characters long. The BuscaValor lookup of row 244
    // returns its description uncut.
    rows("search: contract descriptions cut at 55 characters", contratos.sql, contratos.params,
         "3|Contrato 2026/003 - Importadora Shanghai Foods - Miúdos|SH-2026-0091");
    rows("search: conservation types", moduleStatement(":/report/sql/pesquisa_conservacao.sql"), {}, "1|Resfriado;2|Congelado;3|Salgado;4|Maturado");
    rows("search: products of a line and conservation type", moduleStatement(":/report/sql/pesquisa_produto.sql"),
         {{"codigo_linha", QString("10")}, {"id_tipo_conservacao", 1.0}}, "0|<Todos>;4003|Língua;4005|Bucho");
    // The line text "0" means every line.
    rows("search: products of every line", moduleStatement(":/report/sql/pesquisa_produto.sql"), {{"codigo_linha", QString("0")}, {"id_tipo_conservacao", 3.0}},
         "0|<Todos>;5004|Couro Salgado");
    rows("search: product mixes", moduleStatement(":/report/sql/pesquisa_mix.sql"), {}, "1|Mix Churrasco;2|Mix Miúdos;3|Mix Vazio;4|Mix Exportação");
    // Three outcomes: a row with 1, a row with 0, and no row for a company without parameters.
    rows("lot panel on", moduleStatement(":/report/sql/parametros_lote_abate.sql"), {{"codigo_empresa", 1.0}}, "1");
    rows("lot panel off", moduleStatement(":/report/sql/parametros_lote_abate.sql"), {{"codigo_empresa", 2.0}}, "0");
    rows("lot panel without parameters", moduleStatement(":/report/sql/parametros_lote_abate.sql"), {{"codigo_empresa", 3.0}}, "");
    rows("product of the line and type", moduleStatement(":/report/sql/descricao_produto.sql"),
         {{"codigo_produto", 4003.0}, {"codigo_linha", QString("10")}, {"id_tipo_conservacao", 1.0}}, "Língua");
    // The product is found by its number, so the leading zero of its code does not stop the match.
    rows("product code with a leading zero found by number", moduleStatement(":/report/sql/descricao_produto.sql"),
         {{"codigo_produto", 305.0}, {"codigo_linha", QString("3")}, {"id_tipo_conservacao", 0.0}}, "Quarto Traseiro Congelado");
    rows("product of any line for the line text 0", moduleStatement(":/report/sql/descricao_produto.sql"),
         {{"codigo_produto", 305.0}, {"codigo_linha", QString("0")}, {"id_tipo_conservacao", 0.0}}, "Quarto Traseiro Congelado");
    rows("product of another line", moduleStatement(":/report/sql/descricao_produto.sql"),
         {{"codigo_produto", 4003.0}, {"codigo_linha", QString("1")}, {"id_tipo_conservacao", 0.0}}, "");
    rows("search: warehouses of a company, inactive ones included", moduleStatement(":/report/sql/almoxarifados.sql"), {{"codigo_empresa", 9.0}},
         "90|Almoxarifado Ensaio|1;91|Almoxarifado Ensaio Inativo|0");
    // The empty typed text with "Contendo" filters nothing. The situation line after the filter
    // keeps active warehouses only, so the inactive 12 of row 333 is left out.
    const Search almoxarifados = searched(envelopeSituacao, moduleStatement(":/report/sql/almoxarifados.sql"), "Descrição", "Contendo",
                                          lookup::Caso::Maiusculas, "", {{"codigo_empresa", 1.0}}, {lookup::linhaSituacao("ATIVO", 1)});
    anyOrder("search: active warehouses of a company", almoxarifados.sql, almoxarifados.params, "10|Câmaras Frias Matriz|1;11|Expedição Matriz|1");
    // The typed code goes as text. Unlike the search, this lookup returns inactive warehouses too.
    rows("warehouse typed: inactive ones too", almoxarifadoCodigoSql(),
         {{"codigo_empresa", 1.0}, {"codigo_almoxarifado", QString("12")}}, "12|Almoxarifado Desativado|0");
    rows("warehouse typed: of another company", almoxarifadoCodigoSql(),
         {{"codigo_empresa", 1.0}, {"codigo_almoxarifado", QString("20")}}, "");
    // Company 0 lifts the company filter.
    rows("warehouse typed: any company for 0", almoxarifadoCodigoSql(),
         {{"codigo_empresa", 0.0}, {"codigo_almoxarifado", QString("20")}}, "20|Estoque Filial|1");
    // The company goes as text here. "NULL" is a parameter row without a warehouse, and "" is a
    // company with no parameter row.
    rows("default warehouse", moduleStatement(":/report/sql/almoxarifado_padrao.sql"), {{"codigo_empresa", QString("9")}}, "90");
    rows("default warehouse empty", moduleStatement(":/report/sql/almoxarifado_padrao.sql"), {{"codigo_empresa", QString("3")}}, "NULL");
    rows("default warehouse without parameters", moduleStatement(":/report/sql/almoxarifado_padrao.sql"), {{"codigo_empresa", QString("4")}}, "");
    rows("search: movement species", moduleStatement(":/report/sql/pesquisa_especie.sql"), {},
         "AJE|Ajuste de Estoque;DEV|Devolução de Cliente;PRD|Produção;REC|Recepção de Produto;REP|Reprocesso;"
         "TRF|Transferência entre Almoxarifados");
    // In Minusculas mode "DE" matches the "de" of three descriptions. "Transferência entre
    // Almoxarifados" has no "de" and is left out.
    const Search especies = searched(envelope5, moduleStatement(":/report/sql/pesquisa_especie.sql"), "Descrição", "Contendo",
                                     lookup::Caso::Minusculas, "DE");
    rows("search: movement species filtered in lower case", framework::withOrderBy(especies.sql.split(u'\n'), "Descrição").join(u'\n'),
         especies.params, "AJE|Ajuste de Estoque;DEV|Devolução de Cliente;REC|Recepção de Produto");
    // The company is bound as an int rather than a float.
    rows("search: slaughter lots, latest first", moduleStatement(":/report/sql/pesquisa_lote_abate.sql"), {{"codigo_empresa", 9}},
         "72|09/12/2026|2;71|04/12/2026|1");
    rows("chamber with address structure", moduleStatement(":/report/sql/camara_possui_estrutura.sql"), {{"codigo_camara", 901.0}}, "90");
    rows("chamber without address structure", moduleStatement(":/report/sql/camara_possui_estrutura.sql"), {{"codigo_camara", 103.0}}, "");
    // Chamber 0 means any chamber. Binary order puts "A-01-02-03" and "Doca" before "b-01-04-05".
    rows("search: addresses of a warehouse by description", moduleStatement(":/report/sql/pesquisa_endereco.sql"),
         {{"codigo_almoxarifado", 90}, {"codigo_camara", 0}}, "9001|A-01-02-03|1;9003|Doca|1;9002|b-01-04-05|0");
    // ">=" with the typed code 9002 in Identico mode. The situation line asks for inactive
    // addresses (0), which leaves 9002 alone.
    const Search enderecos = searched(envelopeSituacao, moduleStatement(":/report/sql/pesquisa_endereco.sql"), "Código", ">=",
                                      lookup::Caso::Identico, "9002", {{"codigo_almoxarifado", 90}, {"codigo_camara", 901}},
                                      {lookup::linhaSituacao("ATIVO", 0)});
    rows("search: inactive addresses from a typed code", enderecos.sql, enderecos.params, "9002|b-01-04-05|0");
    rows("address typed within chamber and warehouse", moduleStatement(":/report/sql/endereco_almoxarifado.sql"),
         {{"codigo_camara", 901.0}, {"codigo_almoxarifado", 90.0}, {"codigo_endereco", 9001.0}}, "9001|A-01-02-03|90900");
    rows("address typed, any chamber and warehouse", moduleStatement(":/report/sql/endereco_almoxarifado.sql"),
         {{"codigo_camara", 0.0}, {"codigo_almoxarifado", 0.0}, {"codigo_endereco", 9003.0}}, "9003|Doca|90902");
    // Address 9001 lies in chamber 901, so asking for chamber 102 finds nothing.
    rows("address typed in another chamber", moduleStatement(":/report/sql/endereco_almoxarifado.sql"),
         {{"codigo_camara", 102.0}, {"codigo_almoxarifado", 90.0}, {"codigo_endereco", 9001.0}}, "");

    // The datasets of breaks 11 and 14 as their before-open handlers leave
    // them for company 9, ordered by code, on the current position (and the
    // analytic line list, not built yet).
    auto dataset = [&](const char* tag, const QString& sql, const Params& params, const QString& expected) {
        // Rows of this kind set declared to true, so every parameter a disabled block leaves
        // unbound is declared Float and sent as null.
        QTest::newRow(tag) << sql << params << none << Check::Rows << none << expected << none << true;
    };
    // The dataset's block list minus the four blocks that stay on is passed with false to
    // switchBlocks. The template goes to std::string and back because switchBlocks takes
    // std::string.
    auto company9ByCode = [](const char* name) {
        const datasets::SummaryDataset& d = datasets::summaryDataset(QLatin1String(name));
        QStringList off = d.plan.blocks;
        for (const char* on : {"P_CANCELADO", "P_EXPEDIDO", "P_CODIGO_EMPRESA", "P_ORDER_CODIGO"})
            off.removeAll(QLatin1String(on));
        return QString::fromStdString(datasets::switchBlocks(datasets::summaryTemplate(d).toStdString(), off, false));
    };
    const QString camaraEndereco = company9ByCode("Q_CamaraEndereco");
    const QString linhaAbate = company9ByCode("qryLinhaAbate");
    // Every value is a double, so each binds as a float. Parameters not listed here are only
    // declared.
    const Params chamberRun{{"TIPO_RELATORIO", 0.0}, {"P_TENDAL", 0.0}, {"P_DESOSSA", 0.0}, {"P_MIUDO", 1.0},
                            {"P_SUBPRODUTO", 0.0}, {"P_DIA_ESTOQUE_INI", 0.0}, {"P_DIA_ESTOQUE_FIM", 9999.0},
                            {"P_CODIGO_PRODUTO", 0.0}, {"FILTRA_SIF", 0.0}, {"FILTRA_PROD_BLOQ", 0.0},
                            {"P_CODIGO_EMPRESA", 9.0}};
    // Copies the base parameters and overwrites or adds each changed key. The base map is left as
    // it is.
    auto with = [](Params params, const Params& changes) {
        for (auto it = changes.begin(); it != changes.end(); ++it)
            params.insert(it.key(), it.value());
        return params;
    };
    // Four boxes in stock: one in no chamber, two at address 9001 (one on
    // pallet 90900), one of another product at address 9002.
    dataset("chamber and address, label by label", camaraEndereco, chamberRun,
            "NULL|NULL|NULL|Sem Câmara|NULL|Sem Endereço|0|Sem Pallet|22|4003|Língua|0000004003 Língua|1|1|0|0|"
            "1|1|0|0|1|1|0|0|4|8|40|10|5003|0|12/12/2026|01/01/2027;"
            "90|901|9|901 Câmara Ensaio|9001|9001 A-01-02-03|0|Sem Pallet|22|4003|Língua|0000004003 Língua|1|1|9.5|9.5|"
            "2|3|20|10|3|7|40|13.3333333333333|4|8|40|10|5002|1|10/12/2026 18:00:00|30/12/2026;"
            "90|901|9|901 Câmara Ensaio|9001|9001 A-01-02-03|90900|90900|22|4003|Língua|0000004003 Língua|1|2|10.5|10.5|"
            "2|3|20|10|3|7|40|13.3333333333333|4|8|40|10|5001|1|10/12/2026 06:00:00|30/12/2026;"
            "90|901|9|901 Câmara Ensaio|9002|9002 b-01-04-05|0|Sem Pallet|24|4005|Bucho|0000004005 Bucho|1|4|20|20|"
            "1|4|20|20|3|7|40|13.3333333333333|4|8|40|10|5004|1|05/12/2026|25/12/2026");
    // In the summary the address totals are the chamber's.
    dataset("chamber and address, summary", camaraEndereco, with(chamberRun, {{"TIPO_RELATORIO", 1.0}}),
            "NULL|NULL|NULL|Sem Câmara|NULL|NULL|NULL|NULL|22|4003|Língua|0000004003 Língua|1|1|0|0|"
            "1|1|0|0|1|1|0|0|4|8|40|10|NULL|0|NULL|NULL;"
            "90|901|9|901 Câmara Ensaio|NULL|NULL|NULL|NULL|22|4003|Língua|0000004003 Língua|2|3|20|10|"
            "3|7|40|13.3333333333333|3|7|40|13.3333333333333|4|8|40|10|NULL|1|NULL|NULL;"
            "90|901|9|901 Câmara Ensaio|NULL|NULL|NULL|NULL|24|4005|Bucho|0000004005 Bucho|1|4|20|20|"
            "3|7|40|13.3333333333333|3|7|40|13.3333333333333|4|8|40|10|NULL|1|NULL|NULL");
    // Filtering on product 4005 leaves one row, and the chamber and total columns shrink to that
    // box alone.
    dataset("chamber and address, one product by its code", camaraEndereco,
            with(chamberRun, {{"TIPO_RELATORIO", 1.0}, {"P_CODIGO_PRODUTO", 4005.0}}),
            "90|901|9|901 Câmara Ensaio|NULL|NULL|NULL|NULL|24|4005|Bucho|0000004005 Bucho|1|4|20|20|"
            "1|4|20|20|1|4|20|20|1|4|20|20|NULL|1|NULL|NULL");
    const Params labelList{{"P_SEQUENCIAL_PRODUTO", 22.0}, {"P_DIA_ESTOQUE_INI", 0.0}, {"P_DIA_ESTOQUE_FIM", 9999.0},
                           {"P_TENDAL", 1.0}, {"P_DESOSSA", 1.0}, {"P_MIUDO", 1.0}, {"P_SUBPRODUTO", 1.0},
                           {"FILTRA_SIF", 0.0}, {"FILTRA_DATA_BASE", 0.0}, {"FILTRA_PROD_BLOQ", 0.0},
                           {"P_CODIGO_EMPRESA", 9.0}, {"P_LINHA", 3.0}};
    // With Tendal on, the 'G' record 90008 appears, and so does box 90003, whose weight is NULL.
    dataset("label list of a line row, 'G' records with Tendal", pendingStatement("q_linhaana"), labelList,
            "90008|5|5008|10/12/2026|EST03;90001|10.5|5001|10/12/2026 06:00:00|EST03;"
            "90002|9.5|5002|10/12/2026 18:00:00|EST03;90003|NULL|5003|12/12/2026|EST03");
    // Turning Tendal off and filtering blocked products leaves only boxes 90001 and 90002.
    dataset("label list of a line row, unblocked boxes only", pendingStatement("q_linhaana"),
            with(labelList, {{"P_TENDAL", 0.0}, {"FILTRA_PROD_BLOQ", 1.0}}),
            "90001|10.5|5001|10/12/2026 06:00:00|EST03;90002|9.5|5002|10/12/2026 18:00:00|EST03");
    // The two dates go as QDate, so bind() sends them as dates and the echo columns show them as
    // dd/MM/yyyy.
    const Params classification{{"P_TENDAL", 1.0}, {"P_DIA_ESTOQUE_INI", 0.0}, {"P_DIA_ESTOQUE_FIM", 9999.0},
                                {"P_CODIGO_PRODUTO", 0.0}, {"FILTRA_SIF", 0.0}, {"FILTRA_PROD_BLOQ", 0.0},
                                {"P_CODIGO_EMPRESA", 9.0}, {"P_LINHA", 0.0}, {"P_CAMARA", 0.0}, {"P_CONTRATO", 0.0},
                                {"P_DATA_INICIAL", QDate(2026, 12, 1)}, {"P_DATA_FINAL", QDate(2026, 12, 15)},
                                {"P_ID_TIPO_CONSERVACAO", 0.0}};
    // A band-1 quarter of class A in a chamber, a 'G' record of class A, a
    // band-2 quarter of the blank class; the quarter without slaughter
    // record is left out. The run binds neither DATA_BASE nor FILTRA_DATA_BASE.
    const QString echoes = "|0|0|0|01/12/2026|15/12/2026|NULL|EST03|0";
    // The company column text, repeated in every classification row.
    const QString company = "|( 09) - Frigorífico de Ensaio Ltda";
    dataset("slaughter classification", linhaAbate, classification,
            "5|3|1|Carcaça Tipo A|1|3001|Quarto Traseiro Resfriado|0|NULL|1|100|1|100|100|1|NULL|1" + company + echoes + ";"
            "5|3|1|Carcaça Tipo A|2|3002|Quarto Dianteiro Resfriado|1|50|0|NULL|1|50|50|NULL|1|1" + company + echoes + ";"
            "5|3|4|Não Identificada|1|3001|Quarto Traseiro Resfriado|1|110|0|NULL|1|110|110|NULL|1|1" + company + echoes);
    // Without Tendal no classification row is left.
    dataset("slaughter classification without Tendal", linhaAbate, with(classification, {{"P_TENDAL", 0.0}}), "");
}

// Each row gets a fresh HostDatabase, so setup statements and effects from one row never reach
// another.
void TestSqlCorpus::statements()
{
    QFETCH(QString, sql);
    QFETCH(Params, params);
    QFETCH(QString, setup);
    QFETCH(Check, check);
    QFETCH(QString, effect);
    QFETCH(QString, expected);
    QFETCH(QString, knownFault);
    QFETCH(bool, declared);

    HostDatabase host;
    // The setup's rows are thrown away; only its effect on the database matters.
    if (!setup.isEmpty())
        host.nativeRows(setup);
    QString got = run(host, sql, params, check, effect, declared);
    // The sorting is applied to both texts only for RowsAnyOrder. An error text is a single entry
    // and stays the same.
    if (check == Check::RowsAnyOrder) {
        got = sortedRows(got);
        expected = sortedRows(expected);
    }
    compare(got, expected, knownFault);
}

// Oracle behaviours the module's statements rely on, beyond those the
// adapter's own tests pin down, checked on the host database stand-in.
void TestSqlCorpus::oracleSemantics_data()
{
    // Each row is a single statement written for Oracle and run through the adapter like the
    // module's own statements.
    QTest::addColumn<QString>("oracle");
    QTest::addColumn<Params>("params");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("knownFault");

    // The text '0' and the text parameter "0" both equal the number 0 after conversion, so both
    // DECODEs take their first result.
    QTest::newRow("DECODE converts a text value to the number of the first search value")
        << "SELECT DECODE('0', 0, 'todos', 'um'), DECODE(:linha, 0, 'todas', :linha) FROM DUAL"
        << Params{{"linha", QString("0")}} << "todos|todas" << QString();
    QTest::newRow("DECODE converts a number value to the text of the first search value")
        << "SELECT DECODE(5, '5', 'igual', 'diferente') FROM DUAL" << Params{} << "igual" << QString();
    // The text "0" is converted and compared as the number 0, so the row counts.
    QTest::newRow("a text parameter compared with a number compares as a number")
        << "SELECT COUNT(*) FROM DUAL WHERE :codigo = 0" << Params{{"codigo", QString("0")}} << "1" << QString();
    // NVL falls back to 'X' and NVL2 gives 0 because the empty text is treated as NULL.
    QTest::newRow("a text parameter bound empty is NULL")
        << "SELECT NVL(:fornecedor, 'X'), NVL2(:fornecedor, 1, 0) FROM DUAL" << Params{{"fornecedor", QString("")}} << "X|0" << QString();
    QTest::newRow("a date parameter echoed as a column is a date")
        << "SELECT :p_data_inicial FROM DUAL" << Params{{"p_data_inicial", QDate(2026, 12, 1)}} << "01/12/2026" << QString();
    QTest::newRow("LIKE '%%' leaves out NULL texts")
        << "SELECT COUNT(*) FROM ZEMRA_VEN.ORDEM_VENDA WHERE NUMERO_REFERENCIA_CLIENTE LIKE '%%'" << Params{} << "9" << QString();
    // Boxes 90001 and 90002 were produced at 06:00 and 18:00 on 10/12/2026. A QDate binds as that
    // day's midnight, so only 90008, which has no time of day, falls inside BETWEEN.
    QTest::newRow("a date parameter is midnight, so a later time of that day is outside BETWEEN")
        << "SELECT ID FROM ZEMRA_PCP.LOTE_ENTRADA WHERE ID IN (90001, 90002, 90008)\n"
           " AND DATA_PRODUCAO BETWEEN :p_data_inicial AND :p_data_final ORDER BY ID"
        << Params{{"p_data_inicial", QDate(2026, 12, 10)}, {"p_data_final", QDate(2026, 12, 10)}} << "90008" << QString();
    // With the fixture clock, TRUNC(SYSDATE) is 15/12/2026, so the range runs from 10/12 00:00 to
    // 12/12 00:00. It takes in both times of 10/12 and the midnight of 12/12.
    QTest::newRow("days subtracted from TRUNC(SYSDATE) by float parameters")
        << "SELECT ID FROM ZEMRA_PCP.LOTE_ENTRADA WHERE ID BETWEEN 90001 AND 90008\n"
           " AND DATA_PRODUCAO BETWEEN TRUNC(SYSDATE) - :fim AND TRUNC(SYSDATE) - :ini ORDER BY ID"
        << Params{{"fim", 5.0}, {"ini", 3.0}} << "90001;90002;90003;90005;90008" << QString();
    // Takes the part of the address description that starts at the chamber's POSICAO_RUA and is
    // TAMANHO_RUA long. Both sides are trimmed and upper-cased, so blanks and case in the typed
    // text do not matter.
    const QString street = "SELECT E.BUSCA FROM ZEMRA_MAT.ENDERECO_ALMOXARIFADO E, ZEMRA_MAT.CAMARA C\n"
                           " WHERE C.ID_CAMARA = E.ID_CAMARA AND C.CODIGO_CAMARA = :camara\n"
                           "   AND TRIM(SUBSTR(UPPER(E.DESCRICAO),C.POSICAO_RUA,C.TAMANHO_RUA)) = TRIM(UPPER(:rua)) ORDER BY 1";
    QTest::newRow("address part at the chamber's positions, typed in lower case with blanks")
        << street << Params{{"camara", 901.0}, {"rua", QString(" b ")}} << "9002" << QString();
    // Chamber 902 has no positions, so SUBSTR gives NULL and the equality never holds.
    QTest::newRow("address part of a chamber without positions matches nothing")
        << street << Params{{"camara", 902.0}, {"rua", QString("D")}} << "" << QString();
    // The text "abc" cannot become a number, so the comparison with a number column fails with the
    // same prefix the error expectations use.
    QTest::newRow("a number column compared with a text that is no number fails")
        << "SELECT RAZAO_SOCIAL FROM ZEMRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1" << Params{{"1", QString("abc")}}
        << "error: ORA-01722: invalid number" << QString();
}

// The same run() as statements(), with no setup, no effect query and no Float declaration for
// unbound parameters.
void TestSqlCorpus::oracleSemantics()
{
    QFETCH(QString, oracle);
    QFETCH(Params, params);
    QFETCH(QString, expected);
    QFETCH(QString, knownFault);

    HostDatabase host;
    compare(run(host, oracle, params, Check::Rows, QString(), false), expected, knownFault);
}

// Runs the tests with a QCoreApplication and no GUI. The moc file included below is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestSqlCorpus)
#include "test_sqlcorpus.moc"
