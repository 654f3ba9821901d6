// The Oracle-dialect adapter, checked by running its translations on a
// small SQLite fixture: each case is a statement of the host's dialect and
// the rows (or the effects) the host's database gives for it.

#include <QtTest>

#include <sqlite3.h>

#include "db/error.h"
#include "db/oracle/oracletranslator.h"
#include "support/sqliteexec.h"

namespace {

// Filled by recordCall as "NAME(arg,...)". The Fixture constructor clears it after loading
// fixture.sql, so a test sees only the calls made by its own statements.
QStringList calls; // procedure calls seen by the stand-in host functions

// NULL gives "NULL", integers print as they are, and floats print with 15 significant digits in
// 'g' form, so 5.0 gives "5" and 45005.5 gives "45005.5". Any other type is read as UTF-8 text.
QString valueText(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return QStringLiteral("NULL");
    case SQLITE_INTEGER: return QString::number(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return QString::number(sqlite3_value_double(v), 'g', 15);
    default: return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)));
    }
}

// Stand-ins of the host's session functions and procedures.
void sysdate(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_double(c, 45005.5); }
// SQLITE_STATIC is valid here because the string literal lives for the whole program.
void user(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_text(c, "TESTE", -1, SQLITE_STATIC); }
void getEmpresa(sqlite3_context* c, int, sqlite3_value**) { sqlite3_result_int(c, 1); }
// Keeps only the digits of the argument's text, so 'A-01' gives "01". The result is returned as
// text, so the leading zero survives.
void soNumero(sqlite3_context* c, int, sqlite3_value** v)
{
    QString digits;
    for (QChar ch : valueText(v[0])) {
        if (ch.isDigit())
            digits += ch;
    }
    const QByteArray utf8 = digits.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is destroyed when the function
    // returns.
    sqlite3_result_text(c, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}
// Records the call under the name given as user data at registration, with each argument passed
// through valueText. For example, GERAR with 3 and 45000.5 records "GERAR(3,45000.5)". It returns
// NULL, so the call can run as a SELECT.
void recordCall(sqlite3_context* c, int argc, sqlite3_value** v)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << valueText(v[i]);
    calls << QString::fromUtf8(static_cast<const char*>(sqlite3_user_data(c))) + "(" + args.join(",") + ")";
    sqlite3_result_null(c);
}

// Each test row builds its own Fixture: a fresh in-memory database with the translator's
// functions, the registered host functions and the contents of fixture.sql. Changes made by one
// row cannot reach the next.
struct Fixture {
    sqlite3* handle = nullptr;
    // Initialized before the constructor body runs, because the body calls translator->prepare
    // straight away.
    std::unique_ptr<db::oracle::Translator> translator = db::oracle::makeOracleTranslator();

    Fixture()
    {
        sqlite3_open(":memory:", &handle);
        translator->prepare(handle);
        // The functions are registered under their dotted names, which is how translated
        // statements call them. blockStatements shows a call written as SELECT "X.P"(...).
        sqlite3_create_function(handle, "SYS.SYSDATE", 0, SQLITE_UTF8, nullptr, sysdate, nullptr, nullptr);
        sqlite3_create_function(handle, "SYS.USER", 0, SQLITE_UTF8, nullptr, user, nullptr, nullptr);
        sqlite3_create_function(handle, "ZEMRA.PKG_ZEMRA.GET_EMPRESA", 0, SQLITE_UTF8, nullptr, getEmpresa, nullptr, nullptr);
        sqlite3_create_function(handle, "ZEMRA.SO_NUMERO", 1, SQLITE_UTF8, nullptr, soNumero, nullptr, nullptr);
        sqlite3_create_function(handle, "SYS.SET_ROLE", 2, SQLITE_UTF8, const_cast<char*>("SET_ROLE"), recordCall, nullptr, nullptr);
        sqlite3_create_function(handle, "ZEMRA_PCP.PKG.GERAR", 2, SQLITE_UTF8, const_cast<char*>("GERAR"), recordCall, nullptr, nullptr);
        sqlite3_create_function(handle, "ZEMRA.SET_NLS_PARAMETERS", 0, SQLITE_UTF8, const_cast<char*>("NLS"), recordCall, nullptr, nullptr);
        // Makes LIKE case-sensitive, which the row "LIKE is case-sensitive" relies on.
        exec("PRAGMA case_sensitive_like=ON");
        QFile file(QStringLiteral(":/oracle/fixture.sql"));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("fixture.sql is missing");
        exec(file.readAll().toStdString());
        calls.clear();
    }
    ~Fixture() { sqlite3_close(handle); }

    void exec(const std::string& sql) { testsupport::execSql(handle, QString::fromStdString(sql)); }

    // Runs every statement of the translation of `text`, binding `params`
    // in order as the connection does (each statement takes as many as its
    // highest mark), and gives the rows of the last one as "a|b;c|d".
    QString run(const QString& text, const QVariantList& params = {})
    {
        // translate throws db::Error on text it does not support, and the error propagates to the
        // caller.
        const db::oracle::Translation translation = translator->translate(text.toStdString());
        // A running index into params shared by all the statements of the translation, so a
        // block's statements take the values in their written order.
        int next = 0;
        QStringList rows;
        for (const db::oracle::Statement& st : translation.statements) {
            // Cleared for each statement, so only the rows of the last statement are returned.
            rows.clear();
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(handle, st.sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
                throw db::Error(std::string(sqlite3_errmsg(handle)) + " in " + st.sql);
            // The count is the highest mark number in the statement. An Int binds as an integer
            // and a Double as a double, and any other valid value binds as text. An invalid
            // QVariant, including the one that value() returns past the end of the list, is left
            // unbound and reads as NULL.
            for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
                const QVariant& p = params.value(next++);
                if (p.typeId() == QMetaType::Int)
                    sqlite3_bind_int64(stmt, i, p.toInt());
                else if (p.typeId() == QMetaType::Double)
                    sqlite3_bind_double(stmt, i, p.toDouble());
                else if (p.isValid())
                    sqlite3_bind_text(stmt, i, p.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
            }
            int rc;
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
                QStringList row;
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    row << valueText(sqlite3_column_value(stmt, c));
                rows << row.join('|');
            }
            // The message is copied before sqlite3_finalize, which can reset the connection's
            // error message.
            const std::string message = sqlite3_errmsg(handle);
            sqlite3_finalize(stmt);
            // Errors raised while stepping are thrown with the SQL text, including those from the
            // translator's functions, such as ORA-01722.
            if (rc != SQLITE_DONE)
                throw db::Error(message + " in " + st.sql);
        }
        // Every parameter must be used exactly once. If too few or too many marks were bound, the
        // run fails even when the rows match.
        if (next != params.size())
            throw db::Error("the translation used " + std::to_string(next) + " parameters");
        // Rows are joined with ';' and columns with '|', for example "1|10;2|NULL".
        return rows.join(';');
    }
};

} // namespace

class TestOracleAdapter : public QObject {
    Q_OBJECT
private slots:
    void queries_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("rows");

        // DUAL, the session functions and the host's package functions.
        QTest::newRow("SYSDATE from DUAL") << "SELECT SYSDATE \"Data\" FROM DUAL" << QVariantList{} << "45005.5";
        // The lower-case user and dual must resolve to the same functions and table as the
        // upper-case forms.
        QTest::newRow("USER from dual") << "select user \"USER\" from dual" << QVariantList{} << "TESTE";
        // A package function written without parentheses still has to be recognized as a call.
        QTest::newRow("package function without parentheses")
            << "select ZEMRA.PKG_ZEMRA.Get_Empresa EMPRESA from dual" << QVariantList{} << "1";
        QTest::newRow("schema-qualified function") << "SELECT ZEMRA.SO_NUMERO('A-01') FROM DUAL" << QVariantList{} << "01";
        // GET_EMPRESA returns 1, so the condition selects the EMPRESA row with code 1.
        QTest::newRow("package function in a condition")
            << "SELECT RAZAO_SOCIAL FROM ZEMRA_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = ZEMRA.PKG_ZEMRA.GET_EMPRESA"
            << QVariantList{} << "Frigorífico Sul";
        // The three-part name zemra_fis.empresa.razao_social and the bare table name empresa refer
        // to the same table, which has no alias here.
        QTest::newRow("schema.table.column and bare table name")
            << "select zemra_fis.empresa.razao_social from zemra_fis.empresa where empresa.codigo_empresa = 2"
            << QVariantList{} << "Norte";

        // (+) outer joins.
        QTest::newRow("(+) keeps labels without chamber")
            << "SELECT E.ID, C.DESCRICAO FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.CAMARA C WHERE E.ID_CAMARA = C.ID_CAMARA(+) ORDER BY E.ID"
            << QVariantList{} << "1|Câmara Um;2|NULL;3|Câmara Dois;4|NULL";
        // A constant condition marked (+) goes into the ON clause. Chamber 2 has a non-zero flag,
        // so label 3 stays in the result with NULL instead of being dropped.
        QTest::newRow("(+) condition on a constant joins, it does not filter")
            << "SELECT E.ID, C.DESCRICAO FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.CAMARA C\n"
               "WHERE E.ID_CAMARA = C.ID_CAMARA (+) AND C.NAO_DISPONIVEL_VENDA(+) = 0 ORDER BY E.ID"
            << QVariantList{} << "1|Câmara Um;2|NULL;3|NULL;4|NULL";
        // Without (+), the NVL condition filters after the join. Label 3 is dropped because of its
        // chamber's flag, while labels 2 and 4 pass because NVL turns their NULL into 0.
        QTest::newRow("plain condition on the optional table filters after the join")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.CAMARA C\n"
               "WHERE E.ID_CAMARA = C.ID_CAMARA(+) AND NVL(C.NAO_DISPONIVEL_VENDA, 0) = 0 ORDER BY E.ID"
            << QVariantList{} << "1;2;4";
        // The optional tables come first in FROM: the chain must still join
        // ETIQUETA -> ENDERECO -> CAMARA.
        QTest::newRow("chain of (+) joins in any FROM order")
            << "SELECT E.ID, EN.BUSCA, C.CODIGO_CAMARA FROM ZEMRA_MAT.CAMARA C, ZEMRA_MAT.ENDERECO EN, ZEMRA.ETIQUETA E\n"
               "WHERE EN.ID_CAMARA = C.ID_CAMARA(+) AND E.ID_ENDERECO = EN.ID_ENDERECO(+) ORDER BY E.ID"
            << QVariantList{} << "1|A-01|10;2|NULL|NULL;3|B-02|20;4|NULL|NULL";
        // The (+) may sit on either side of '='. Both conditions on EN must land in the same ON
        // clause.
        QTest::newRow("(+) on the left-hand side and two columns in one ON")
            << "SELECT E.ID, EN.BUSCA FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.ENDERECO EN\n"
               "WHERE EN.ID_ENDERECO(+) = E.ID_ENDERECO AND EN.ID_CAMARA(+) = E.ID_CAMARA ORDER BY E.ID"
            << QVariantList{} << "1|A-01;2|NULL;3|B-02;4|NULL";
        // Each UNION ALL branch inside the view gets its own outer join.
        QTest::newRow("(+) in the branches of an inline view")
            << "SELECT T.* FROM (SELECT E.ID, C.CODIGO_CAMARA FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.CAMARA C\n"
               "  WHERE E.ID_CAMARA = C.ID_CAMARA(+) AND E.TIPO = 'E'\n"
               " UNION ALL SELECT E.ID, C.CODIGO_CAMARA FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.CAMARA C\n"
               "  WHERE E.ID_CAMARA = C.ID_CAMARA(+) AND E.TIPO = 'G') T ORDER BY T.ID"
            << QVariantList{} << "1|10;2|NULL;3|20;4|NULL";
        // Labels 1, 2 and 4 are of type E, and only label 1 has a matching chamber. COUNT(*)
        // therefore gives 3 and COUNT(C.ID_CAMARA) gives 1.
        QTest::newRow("(+) in a scalar sub-select")
            << "SELECT (SELECT COUNT(*) || '/' || COUNT(C.ID_CAMARA) FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.CAMARA C\n"
               " WHERE E.ID_CAMARA = C.ID_CAMARA(+) AND E.TIPO = 'E') N FROM DUAL"
            << QVariantList{} << "3/1";
        // A plain condition that the NULL-padded row of an optional table
        // fails makes that join an inner one; the rows must stay the host's.
        QTest::newRow("comparison on the optional table keeps only matched rows")
            << "SELECT E.ID, C.CODIGO_CAMARA FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.CAMARA C\n"
               "WHERE E.ID_CAMARA = C.ID_CAMARA(+) AND C.NAO_DISPONIVEL_VENDA = 0 ORDER BY E.ID"
            << QVariantList{} << "1|10";
        // IS NULL is true on the NULL-padded row, so the join stays LEFT and only the unmatched
        // labels 2 and 4 remain.
        QTest::newRow("IS NULL on the optional table keeps the unmatched rows")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.CAMARA C\n"
               "WHERE E.ID_CAMARA = C.ID_CAMARA(+) AND C.ID_CAMARA IS NULL ORDER BY E.ID"
            << QVariantList{} << "2;4";
        // C.CODIGO_CAMARA >= 10 fails on NULL, so both ENDERECO and CAMARA become inner joins and
        // labels 2 and 4 drop out.
        QTest::newRow("comparison at the end of a chain rejects the whole chain")
            << "SELECT E.ID, EN.BUSCA, C.CODIGO_CAMARA FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.ENDERECO EN, ZEMRA_MAT.CAMARA C\n"
               "WHERE E.ID_ENDERECO = EN.ID_ENDERECO(+) AND EN.ID_CAMARA = C.ID_CAMARA(+) AND C.CODIGO_CAMARA >= 10 ORDER BY E.ID"
            << QVariantList{} << "1|A-01|10;3|B-02|20";
        // The NVL sends labels without an address to chamber 2. Only chamber 2 has the flag 1, so
        // label 1, in chamber 1, drops out.
        QTest::newRow("NVL in the middle of a chain keeps the chain's unmatched rows")
            << "SELECT E.ID, C.CODIGO_CAMARA FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.ENDERECO EN, ZEMRA_MAT.CAMARA C\n"
               "WHERE E.ID_ENDERECO = EN.ID_ENDERECO(+) AND NVL(EN.ID_CAMARA, 2) = C.ID_CAMARA(+)\n"
               "  AND C.NAO_DISPONIVEL_VENDA = 1 ORDER BY E.ID"
            << QVariantList{} << "2|20;3|20;4|20";
        // The IS NOT NULL and <> conditions on E2 make this an inner self-join. Each of the E
        // labels 1, 2 and 4 keeps both weighted E matches, 1 and 4.
        QTest::newRow("several matches of one row all stay")
            << "SELECT E.ID, E2.ID FROM ZEMRA.ETIQUETA E, ZEMRA.ETIQUETA E2\n"
               "WHERE E.TIPO = E2.TIPO(+) AND E2.PESO IS NOT NULL AND E2.ID <> 3 ORDER BY 1, 2"
            << QVariantList{} << "1|1;1|4;2|1;2|4;4|1;4|4";
        // The star lists C's four columns before EN's three, in FROM order, even though EN is the
        // preserved side of the join.
        QTest::newRow("select star keeps the FROM order of an outer join")
            << "SELECT * FROM ZEMRA_MAT.CAMARA C, ZEMRA_MAT.ENDERECO EN WHERE C.ID_CAMARA(+) = EN.ID_CAMARA AND EN.ID_ENDERECO = 100"
            << QVariantList{} << "1|10|Câmara Um|0|100|1|A-01";

        // NULL text, ||, DECODE.
        QTest::newRow("'' is NULL") << "SELECT NVL('', 'vazio'), NVL2('', 1, 2) FROM DUAL" << QVariantList{} << "vazio|2";
        // 5.0 is written as "5" and 0.5 as ".5". NULL || '' stays NULL because '' is NULL. Label
        // 2's NULL description is skipped, leaving just "2".
        QTest::newRow("|| skips NULLs and writes numbers as the host does")
            << "SELECT 'a' || NULL || 'b', NULL || '', 'n=' || 5.0 || '/' || 0.5, E.ID || E.DESCRICAO FROM ZEMRA.ETIQUETA E WHERE E.ID = 2"
            << QVariantList{} << "ab|NULL|n=5/.5|2";
        // A NULL search value matches a NULL column, which plain '=' would not do.
        QTest::newRow("DECODE matches NULL with NULL")
            << "SELECT E.ID, DECODE(E.ID_CAMARA, NULL, 'sem', 1, 'um', 'outra') FROM ZEMRA.ETIQUETA E ORDER BY E.ID"
            << QVariantList{} << "1|um;2|sem;3|outra;4|outra";
        // Only label 2 has no chamber, so the first DECODE counts 1. The other labels weigh 3, 7
        // and 10.5, which sum to 20.5.
        QTest::newRow("DECODE without default gives NULL")
            << "SELECT COUNT(DECODE(ID_CAMARA,NULL,NVL(PESO,0))), SUM(DECODE(ID_CAMARA,NULL,NULL,NVL(PESO,0))) FROM ZEMRA.ETIQUETA"
            << QVariantList{} << "1|20.5";
        // The parameter appears twice and binds twice. '0202' is not 0, so DECODE returns the
        // second value and label 3 matches.
        QTest::newRow("DECODE of a parameter used twice")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E WHERE E.CODIGO_PRODUTO = DECODE(?,0,E.CODIGO_PRODUTO,?) ORDER BY 1"
            << QVariantList{QString("0202"), QString("0202")} << "3";
        // The first search value is the number 0, so the texts '0' and '00' are both read as 0,
        // and '00' matches the third search value.
        QTest::newRow("DECODE converts text values to the number of the first search value")
            << "SELECT DECODE('0', 0, 'todos', 'um'), DECODE(?, 0, 'todas', ?), DECODE(?, 1, 'um', NULL, 'nulo', 0, 'zero') FROM DUAL"
            << QVariantList{QString("0"), QString("0"), QString("00")} << "todos|todas|zero";
        // The first search value is text, so 5 becomes '5', and ID 2 is compared as '2'. IDs 3 and
        // 4 find no match and there is no default, so they give NULL.
        QTest::newRow("DECODE converts number values to the text of the first search value")
            << "SELECT E.ID, DECODE(5, '5', 'igual', 'diferente'), DECODE(E.ID, '1', 'um', 2, 'dois') FROM ZEMRA.ETIQUETA E ORDER BY E.ID"
            << QVariantList{} << "1|igual|um;2|igual|dois;3|igual|NULL;4|igual|NULL";
        // The result type follows the first result. The default '10' becomes the number 10 in the
        // first DECODE, and 10 becomes the text '10' in the second.
        QTest::newRow("DECODE converts its results to the type of the first result")
            << "SELECT COUNT(*) FROM DUAL WHERE DECODE(2, 1, 5, '10') = 10 AND DECODE(2, 1, 'a', 10) = '10'"
            << QVariantList{} << "1";
        // The number search values turn the text code into a number, so '0202' equals 202 and
        // label 3 matches.
        QTest::newRow("DECODE of a text column and number search values compares numbers")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E WHERE DECODE(E.CODIGO_PRODUTO, 202, 'x', 99, 'y') IS NOT NULL ORDER BY 1"
            << QVariantList{} << "3;4";

        // Built-ins with the host's meaning.
        QTest::newRow("TO_CHAR with the format '09'")
            << "SELECT '(' || TO_CHAR(CODIGO_EMPRESA,'09') || ') - ' || RAZAO_SOCIAL FROM ZEMRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = ?"
            << QVariantList{1} << "( 01) - Frigorífico Sul";
        // '999' pads -5 to four places, keeping a position for the sign. FM removes the padding.
        // 123 does not fit '99' and gives '###'. With no format, 0.5 prints as ".5".
        QTest::newRow("TO_CHAR of numbers")
            << "SELECT TO_CHAR(-5, '999'), TO_CHAR(1234.5, 'FM9,990.00'), TO_CHAR(123, '99'), TO_CHAR(0.5) FROM DUAL"
            << QVariantList{} << "  -5|1,234.50|###|.5";
        // TO_DATE gives the day number 45001 that valueText prints, and the time of day shows in
        // the formatted text.
        QTest::newRow("TO_CHAR and TO_DATE of dates")
            << "SELECT TO_CHAR(E.DATA_PRODUCAO, 'DD/MM/YYYY HH24:MI'), TO_DATE('16/03/2023', 'DD/MM/YYYY') FROM ZEMRA.ETIQUETA E WHERE E.ID = 1"
            << QVariantList{} << "15/03/2023 06:00|45001";
        // TRUNC of -2.5 moves toward zero and gives -2, and 12.345 cut to two places gives 12.34.
        // TRUNC of the SYSDATE value 45005.5 gives 45005, and 45005 minus label 3's 45002 is 3.
        QTest::newRow("TRUNC of dates and numbers")
            << "SELECT TRUNC(E.DATA_PRODUCAO), TRUNC(-2.5), TRUNC(12.345, 2), TRUNC(SYSDATE) - TRUNC(E.DATA_PRODUCAO) FROM ZEMRA.ETIQUETA E WHERE E.ID = 3"
            << QVariantList{} << "45002|-2|12.34|3";
        // Label 1 is at 45000.25, so adding 1 gives 45001.25, and 45005.5 minus 45000.25 gives
        // 5.25.
        QTest::newRow("date plus days and date minus date")
            << "SELECT E.DATA_PRODUCAO + 1, SYSDATE - E.DATA_PRODUCAO FROM ZEMRA.ETIQUETA E WHERE E.ID = 1"
            << QVariantList{} << "45001.25|5.25";
        // A start past the end gives '', which reads as NULL. The number 12345 is first turned
        // into text, so positions 2 to 3 give "23".
        QTest::newRow("SUBSTR reads position 0 as 1")
            << "SELECT SUBSTR('abcdef', 0, 2), SUBSTR('abcdef', -3), SUBSTR('abc', 5), SUBSTR('abcdef', 2, 3), SUBSTR(12345, 2, 2) FROM DUAL"
            << QVariantList{} << "ab|def|NULL|bcd|23";
        // LPAD turns the number 7 into text and pads it with '0' to "007". A shorter length cuts
        // 'abcdef' down to "abc". RPAD pads with blanks by default, and TRIM removes them again.
        QTest::newRow("LPAD and RPAD")
            << "SELECT LPAD(7, 3, 0), RPAD('ab', 4, '*'), LPAD('abcdef', 3), TRIM(RPAD('x', 10)) FROM DUAL"
            << QVariantList{} << "007|ab**|abc|x";
        // Trimming only blanks leaves '', which is NULL.
        QTest::newRow("TRIM of blanks is NULL") << "SELECT TRIM('   '), TRIM('  x ') FROM DUAL" << QVariantList{} << "NULL|x";
        QTest::newRow("UPPER and LOWER of accented letters")
            << "SELECT UPPER(DESCRICAO), LOWER('ÇÃO') FROM ZEMRA.ETIQUETA WHERE ID = 3" << QVariantList{} << "AÇÃO|ção";
        // '0101' becomes 101, and adding 1 gives 102.
        QTest::newRow("TO_NUMBER of a code") << "SELECT TO_NUMBER(E.CODIGO_PRODUTO) + 1 FROM ZEMRA.ETIQUETA E WHERE E.ID = 1" << QVariantList{} << "102";
        // 7/2 gives 3.5 rather than integer division. The IDs sum to 10 over 4 rows, which gives
        // 2.5.
        QTest::newRow("division is exact") << "SELECT 7 / 2, SUM(ID) / COUNT(ID) FROM ZEMRA.ETIQUETA" << QVariantList{} << "3.5|2.5";
        // With no replacement text the match is removed, and a NULL search value leaves the string
        // unchanged.
        QTest::newRow("REPLACE without replacement removes")
            << "SELECT REPLACE('a-b-c', '-'), REPLACE('abc', NULL, 'x') FROM DUAL" << QVariantList{} << "abc|abc";

        // Implicit conversions of comparisons.
        QTest::newRow("text column compared with a number compares numerically")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E WHERE E.CODIGO_PRODUTO > 100 ORDER BY 1" << QVariantList{} << "1;2;3";
        // The number 101 makes '0101' compare as a number, so labels 1 and 2 match.
        QTest::newRow("text column and a number parameter")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E WHERE E.CODIGO_PRODUTO = ? ORDER BY 1" << QVariantList{101} << "1;2";
        // The text '101' is compared with '0101' as text, so no label matches and the result is
        // empty.
        QTest::newRow("text column and a text parameter compare as text")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E WHERE E.CODIGO_PRODUTO = ? ORDER BY 1" << QVariantList{QString("101")} << "";
        // The text '2,0' is read as 2 with a comma decimal, and ' 7 ' is read as 7 despite its
        // blanks.
        QTest::newRow("text parameter compared with a number compares numerically")
            << "SELECT COUNT(*) FROM DUAL WHERE ? = 0 AND ? IN (1, 2) AND ' 7 ' BETWEEN 6 AND 8" << QVariantList{QString("0"), QString("2,0")} << "1";
        QTest::newRow("number column and a text parameter")
            << "SELECT RAZAO_SOCIAL FROM ZEMRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = ?" << QVariantList{QString("2")} << "Norte";
        QTest::newRow("text column IN a list of numbers")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E WHERE E.CODIGO_PRODUTO IN (99, 202) ORDER BY 1" << QVariantList{} << "3;4";

        // Query shapes.
        QTest::newRow("window sums")
            << "SELECT E.ID, SUM(NVL(E.PESO,0)) OVER (PARTITION BY E.TIPO) T, SUM(1) OVER () N FROM ZEMRA.ETIQUETA E ORDER BY E.ID"
            << QVariantList{} << "1|13.5|4;2|13.5|4;3|7|4;4|13.5|4";
        // The sub-select returns CLAUSULA_IN's numbers for key 1, which are 1 and 3.
        QTest::newRow("CASE, BETWEEN and IN sub-select")
            << "SELECT E.ID, CASE WHEN E.PESO BETWEEN 5 AND 11 THEN 'medio' ELSE 'outro' END FROM ZEMRA.ETIQUETA E\n"
               "WHERE E.ID IN (SELECT NUMERO FROM ZEMRA.CLAUSULA_IN WHERE CHAVE = 1) ORDER BY E.ID"
            << QVariantList{} << "1|medio;3|medio";
        // The ascending row numbers put the NULL weight last, and the descending ones put it
        // first.
        QTest::newRow("ORDER BY puts NULLs last, and first when descending")
            << "SELECT A.P, B.P FROM (SELECT PESO P, ROW_NUMBER() OVER (ORDER BY PESO) R FROM ZEMRA.ETIQUETA) A,\n"
               " (SELECT PESO P, ROW_NUMBER() OVER (ORDER BY PESO DESC) R FROM ZEMRA.ETIQUETA) B WHERE A.R = B.R ORDER BY A.R"
            << QVariantList{} << "3|NULL;7|10.5;10.5|7;NULL|3";
        // MINUS removes CLAUSULA_IN's numbers 1 and 3, leaving 2 and 4.
        QTest::newRow("MINUS") << "SELECT ID FROM ZEMRA.ETIQUETA MINUS SELECT NUMERO FROM ZEMRA.CLAUSULA_IN ORDER BY 1" << QVariantList{} << "2;4";
        QTest::newRow("parenthesized branch with its own ORDER BY")
            << "SELECT * FROM (SELECT ID FROM ZEMRA.ETIQUETA WHERE ID < 3 UNION ALL (SELECT 9 FROM DUAL)) ORDER BY 1 DESC"
            << QVariantList{} << "9;2;1";
        // The quoted aliases from the inner query are read by name in the outer WHERE and ORDER
        // BY, and the comments between clauses are skipped.
        QTest::newRow("search dialog wrapper with quoted names and comments")
            << "SELECT * FROM (\nselect codigo_empresa \"Código\", razao_social \"Razão Social\" from zemra_fis.empresa\n)\n"
               "/* Clausula WHERE */\nWHERE UPPER(\"Razão Social\") LIKE 'NOR%'\n/* Clausula ORDER BY */\nORDER BY \"Código\""
            << QVariantList{} << "2|Norte";
        // The colons inside the block comment and its quoted text are not taken as binds. Only the
        // two '?' marks bind, to 'E' and 5.
        QTest::newRow("disabled block with colons is a comment")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E WHERE E.TIPO = ?\n/*P_LINHA(R) AND E.ID = :P_LINHA AND E.DESCRICAO = 'x:y' P_LINHA(R)*/\n"
               "AND E.PESO > ? ORDER BY 1"
            << QVariantList{QString("E"), 5} << "1";
        // The ANSI join is kept as written. The two marks inside DECODE(NVL(?,0)...) bind 20 and
        // 20.
        QTest::newRow("ANSI inner join as written")
            << "select e.busca from zemra_mat.camara c inner join zemra_mat.endereco e on c.id_camara = e.id_camara\n"
               "where c.codigo_camara = decode(nvl(?,0),0,c.codigo_camara,?)"
            << QVariantList{20, 20} << "B-02";
        QTest::newRow("LIKE is case-sensitive") << "SELECT COUNT(*) FROM ZEMRA_MAT.CAMARA WHERE DESCRICAO LIKE 'câmara%'" << QVariantList{} << "0";
    }
    // A new Fixture for each row keeps the rows independent. A db::Error from translating or
    // running the statement is turned into a QFAIL with its message.
    void queries()
    {
        QFETCH(QString, oracle);
        QFETCH(QVariantList, params);
        QFETCH(QString, rows);
        Fixture f;
        try {
            QCOMPARE(f.run(oracle, params), rows);
        } catch (const db::Error& e) {
            QFAIL(e.what());
        }
    }

    void dataChanges_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QStringList>("expectedCalls");

        // Reads all of CLAUSULA_IN. As fixture.sql leaves it, this gives
        // "1|1|NULL|NULL;1|3|NULL|NULL;3|NULL|NULL|DEV".
        const QString lists = "SELECT CHAVE, NUMERO, DATA, CARACTER FROM ZEMRA.CLAUSULA_IN ORDER BY CHAVE, NUMERO";
        // The DELETE without FROM must remove both key-1 rows and leave only key 3.
        QTest::newRow("DELETE without FROM")
            << "DELETE ZEMRA.CLAUSULA_IN WHERE CHAVE = ?" << QVariantList{1} << lists << "3|NULL|NULL|DEV" << QStringList{};
        // The DD/MM/YYYY text bound for DATA is stored as day number 45001, the same value TO_DATE
        // gives for that text.
        QTest::newRow("INSERT converts text to the column's date and number")
            << "INSERT INTO ZEMRA.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( ? , ? )" << QVariantList{5, QString("16/03/2023")}
            << "SELECT DATA FROM ZEMRA.CLAUSULA_IN WHERE CHAVE = 5" << "45001" << QStringList{};
        // The NUMBER column turns '12,5' into 12.5, and the character column stores 7.0 as '7'.
        // ORDER BY 1 puts the NULL NUMERO last.
        QTest::newRow("INSERT of a decimal text and of a number as text")
            << "BEGIN INSERT INTO ZEMRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (6, ?); INSERT INTO ZEMRA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (6, ?); END;"
            << QVariantList{QString("12,5"), 7.0} << "SELECT NUMERO, CARACTER FROM ZEMRA.CLAUSULA_IN WHERE CHAVE = 6 ORDER BY 1"
            << "12.5|NULL;NULL|7" << QStringList{};
        QTest::newRow("INSERT of '' stores NULL")
            << "INSERT INTO ZEMRA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (7, '')" << QVariantList{}
            << "SELECT COUNT(*) FROM ZEMRA.CLAUSULA_IN WHERE CHAVE = 7 AND CARACTER IS NULL" << "1" << QStringList{};
        // The alias C must work both in SET and in WHERE; 'x' || 'DEV' gives 'xDEV'.
        QTest::newRow("UPDATE with an alias")
            << "UPDATE ZEMRA.CLAUSULA_IN C SET C.CARACTER = 'x' || C.CARACTER WHERE C.CHAVE = 3" << QVariantList{} << lists
            << "1|1|NULL|NULL;1|3|NULL|NULL;3|NULL|NULL|xDEV" << QStringList{};
        // The block runs as three statements, and the parameters go in written order: 3 and
        // 45000.5 to GERAR, then 1 to the DELETE. The NLS procedure, written without parentheses,
        // is recorded with no arguments.
        QTest::newRow("block of calls and DML, one statement each, parameters in order")
            << "begin\n  zemra_pcp.pkg.gerar(?,\n ?);\n  DELETE ZEMRA.CLAUSULA_IN WHERE CHAVE = ?;\n  ZEMRA.SET_NLS_PARAMETERS;\nend;"
            << QVariantList{3, 45000.5, 1} << lists << "3|NULL|NULL|DEV" << QStringList{"GERAR(3,45000.5)", "NLS()"};
        QTest::newRow("block written without separators")
            << "BEGIN  ZEMRA.SET_NLS_PARAMETERS;  DELETE ZEMRA.CLAUSULA_IN;END;" << QVariantList{}
            << "SELECT COUNT(*) FROM ZEMRA.CLAUSULA_IN" << "0" << QStringList{"NLS()"};
        // The password is passed as a parameter and reaches SET_ROLE exactly as bound. The table
        // is left unchanged.
        QTest::newRow("SET ROLE with the password as a parameter")
            << "SET ROLE ZEMRA_USER IDENTIFIED BY ?" << QVariantList{QString("S3GR3D0")} << lists
            << "1|1|NULL|NULL;1|3|NULL|NULL;3|NULL|NULL|DEV" << QStringList{"SET_ROLE(ZEMRA_USER,S3GR3D0)"};
        // The unquoted role name is folded to upper case, while the password keeps its case as
        // written.
        QTest::newRow("SET ROLE folds the role name, not the password")
            << "set role zemra_user identified by Senha1" << QVariantList{} << lists
            << "1|1|NULL|NULL;1|3|NULL|NULL;3|NULL|NULL|DEV" << QStringList{"SET_ROLE(ZEMRA_USER,Senha1)"};
    }
    // The check query runs on the same Fixture after the change, so it sees the statement's
    // effects. calls is compared last and holds only the procedures that the statement called.
    void dataChanges()
    {
        QFETCH(QString, oracle);
        QFETCH(QVariantList, params);
        QFETCH(QString, check);
        QFETCH(QString, rows);
        QFETCH(QStringList, expectedCalls);
        Fixture f;
        try {
            f.run(oracle, params);
            QCOMPARE(f.run(check), rows);
        } catch (const db::Error& e) {
            QFAIL(e.what());
        }
        QCOMPARE(calls, expectedCalls);
    }

    // Each statement of a block numbers its own marks from 1, so the DELETE's mark becomes ?1. The
    // procedure call becomes a SELECT of the quoted dotted name, and the DELETE gains FROM and a
    // parenthesized condition.
    void blockStatements()
    {
        Fixture f;
        const auto translation = f.translator->translate("BEGIN X.P(?, ?); DELETE t WHERE c = ?; END;");
        QCOMPARE(translation.statements.size(), std::size_t(2));
        QCOMPARE(translation.statements[0].sql, std::string("SELECT \"X.P\"(?1, ?2)"));
        QCOMPARE(translation.statements[1].sql, std::string("DELETE FROM t WHERE (c = ?1)"));
    }

    // The optional tables that a plain condition rejects join as inner
    // ones, which leaves SQLite free to order them; the others stay LEFT.
    void leftJoins_data()
    {
        // leftJoins counts the occurrences of "LEFT JOIN" in the first translated statement.
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<int>("leftJoins");
        QTest::newRow("rejected by a comparison")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.CAMARA C WHERE E.ID_CAMARA = C.ID_CAMARA(+) AND C.CODIGO_CAMARA = 10" << 0;
        QTest::newRow("rejected through the chain that joins it")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.ENDERECO EN, ZEMRA_MAT.CAMARA C\n"
               "WHERE E.ID_ENDERECO = EN.ID_ENDERECO(+) AND EN.ID_CAMARA = C.ID_CAMARA(+) AND C.ID_CAMARA IS NOT NULL" << 0;
        // NVL, IS NULL and EN's own join condition all accept the NULL-padded row, so both joins
        // stay LEFT.
        QTest::newRow("NVL, IS NULL and a condition of its own join do not reject")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.ENDERECO EN, ZEMRA_MAT.CAMARA C\n"
               "WHERE E.ID_ENDERECO = EN.ID_ENDERECO(+) AND EN.ID_CAMARA = C.ID_CAMARA(+)\n"
               "  AND NVL(C.NAO_DISPONIVEL_VENDA, 0) = 0 AND EN.BUSCA IS NULL" << 2;
    }
    void leftJoins()
    {
        QFETCH(QString, oracle);
        QFETCH(int, leftJoins);
        Fixture f;
        const QString sql = QString::fromStdString(f.translator->translate(oracle.toStdString()).statements.at(0).sql);
        QCOMPARE(sql.count(QStringLiteral("LEFT JOIN")), leftJoins);
    }

    // dates lists the result column indexes that the translation marks as dates.
    void dateColumns_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QList<int>>("dates");
        QTest::newRow("SYSDATE") << "SELECT SYSDATE \"Data\" FROM DUAL" << QList<int>{0};
        // Columns 1, 2, 3, 5, 6 and 8 are dates. Column 4 is date minus date, a number; column 7
        // truncates a weight; column 0 is an ID.
        QTest::newRow("declared DATE, TRUNC, date plus days, NVL and DECODE of dates, not date minus date")
            << "SELECT E.ID, E.DATA_PRODUCAO, TRUNC(E.DATA_PRODUCAO) D, E.DATA_PRODUCAO + 1, E.DATA_PRODUCAO - E.DATA_PRODUCAO,\n"
               " NVL(E.DATA_PRODUCAO, SYSDATE), DECODE(E.ID, 1, NULL, E.DATA_PRODUCAO), TRUNC(E.PESO), MAX(E.DATA_PRODUCAO) FROM ZEMRA.ETIQUETA E\n"
               " GROUP BY E.ID, E.DATA_PRODUCAO, E.PESO"
            << QList<int>{1, 2, 3, 5, 6, 8};
        // Column 0 is NULL in the first branch, so its type comes from DATA in the second branch.
        QTest::newRow("through an inline view of a union")
            << "SELECT T.* FROM (SELECT NULL X, E.ID FROM ZEMRA.ETIQUETA E UNION ALL SELECT DATA, 1 FROM ZEMRA.CLAUSULA_IN) T"
            << QList<int>{0};
        QTest::newRow("star over an outer join") << "SELECT * FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.CAMARA C WHERE E.ID_CAMARA = C.ID_CAMARA(+)"
                                                 << QList<int>{6};
        // A parameter's type is unknown when the statement is translated, so it is never listed as
        // a date.
        QTest::newRow("a date parameter is not known to be a date") << "SELECT ?, E.ID FROM ZEMRA.ETIQUETA E" << QList<int>{};
    }
    void dateColumns()
    {
        QFETCH(QString, oracle);
        QFETCH(QList<int>, dates);
        Fixture f;
        const auto translation = f.translator->translate(oracle.toStdString());
        QCOMPARE(translation.statements.size(), std::size_t(1));
        const auto& found = translation.statements[0].dateColumns;
        QCOMPARE(QList<int>(found.begin(), found.end()), dates);
    }

    // Each echo is written as column:mark, where mark is the mark's number within the statement.
    void echoedParameters_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QString>("echoes"); // column:mark, ...
        // The marks at columns 0 and 2 are marks 1 and 2. The third mark sits in WHERE and is not
        // a column, so it is not listed.
        QTest::newRow("columns that are a mark, numbered within the statement")
            << "SELECT ?, E.ID, ? X FROM ZEMRA.ETIQUETA E WHERE E.ID = ?" << "0:1,2:2";
        QTest::newRow("the first branch of a compound query")
            << "SELECT ? FROM DUAL UNION ALL SELECT SYSDATE FROM DUAL" << "0:1";
        // A mark inside an expression is not an echo, even though it is a whole argument.
        QTest::newRow("a mark inside an expression is no echo") << "SELECT NVL(?, 1), ? + 1 FROM DUAL" << "";
        // After the star, column positions are not known, so the second mark is not listed.
        QTest::newRow("none after a star") << "SELECT ?, E.*, ? FROM ZEMRA.ETIQUETA E" << "0:1";
    }
    void echoedParameters()
    {
        QFETCH(QString, oracle);
        QFETCH(QString, echoes);
        Fixture f;
        const auto translation = f.translator->translate(oracle.toStdString());
        QStringList found;
        for (const db::oracle::EchoedParameter& e : translation.statements.at(0).echoedParameters)
            found << QString("%1:%2").arg(e.column).arg(e.mark);
        QCOMPARE(found.join(','), echoes);
    }

    // A query grouping a UNION ALL of plain queries is grouped branch by
    // branch, and combines the partial results, when SQLite reads each
    // branch in the order of the keys (here through the indexes the test
    // adds); a branch it would sort, or anything the partial results cannot
    // give, keeps the whole form. Both give the host's rows.
    void unionGroupedByBranch_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<bool>("byBranch");
        // The shared inline view splits the labels by TIPO into two branches. The cases that must
        // stay whole build on it.
        const QString byType = "FROM (SELECT E.TIPO, E.CODIGO_PRODUTO, E.PESO FROM ZEMRA.ETIQUETA E WHERE E.TIPO = 'E'\n"
                               "      UNION ALL SELECT G.TIPO, G.CODIGO_PRODUTO, G.PESO FROM ZEMRA.ETIQUETA G WHERE G.TIPO = 'G') TM\n";
        // Products 0101 and 0202 have labels in both branches, 0101 two in the first.
        QTest::newRow("a key computed from a column, every combinable aggregate")
            << "SELECT TO_NUMBER(TM.CODIGO_PRODUTO) PRODUTO, COUNT(*) N, COUNT(TM.PESO) COM_PESO, SUM(TM.PESO) PESO,\n"
               "       MIN(TM.ID) PRIMEIRA, MAX(TM.ID) ULTIMA\n"
               "FROM (SELECT E.ID, E.CODIGO_PRODUTO, E.PESO FROM ZEMRA.ETIQUETA E WHERE E.PESO IS NULL OR E.PESO < 11\n"
               "      UNION ALL SELECT G.ID, G.CODIGO_PRODUTO, G.PESO FROM ZEMRA.ETIQUETA G WHERE G.PESO > 5) TM\n"
               "GROUP BY TO_NUMBER(TM.CODIGO_PRODUTO) ORDER BY 1"
            << QVariantList{} << "99|1|1|3|4|4;101|3|2|21|1|2;202|2|2|14|3|3" << true;
        // The two NULL keys form a single group. SUM over only NULL weights stays NULL, while
        // COUNT gives 0.
        QTest::newRow("a null key is one group; a sum of nulls is null, their count 0")
            << "SELECT TM.ID_CAMARA, COUNT(TM.PESO), SUM(TM.PESO)\n"
               "FROM (SELECT ID_CAMARA, PESO FROM ZEMRA.ETIQUETA WHERE PESO IS NULL\n"
               "      UNION ALL SELECT ID_CAMARA, PESO FROM ZEMRA.ETIQUETA WHERE NVL(ID_CAMARA, 2) = 2) TM\n"
               "GROUP BY TM.ID_CAMARA ORDER BY 1"
            << QVariantList{} << "2|1|7;NULL|0|NULL" << true;
        // The marks bind in written order: 100 to the outer expression, then 5 and 3 to the
        // branches. G has label 3 twice, each weighing 7, so its total is 14 + 100 = 114. E's only
        // weight above 5 is 10.5, so its total is 110.5.
        QTest::newRow("parameters in the query and its branches, ordered by an aggregate")
            << "SELECT TM.TIPO || '-' || COUNT(*) K, SUM(TM.PESO) + ? S\n"
               "FROM (SELECT TIPO, PESO FROM ZEMRA.ETIQUETA WHERE PESO > ?\n"
               "      UNION ALL SELECT TIPO, PESO FROM ZEMRA.ETIQUETA WHERE ID = ?) TM\n"
               "GROUP BY TM.TIPO ORDER BY SUM(TM.PESO) DESC"
            << QVariantList{100, 5, 3} << "G-2|114;E-1|110.5" << true;
        // With no input rows, the grouped query must return no rows at all, not a single group
        // with count 0.
        QTest::newRow("no rows, no groups")
            << "SELECT TM.TIPO, COUNT(*) FROM (SELECT TIPO FROM ZEMRA.ETIQUETA WHERE ID = 0\n"
               "      UNION ALL SELECT TIPO FROM ZEMRA.ETIQUETA WHERE ID < 0) TM GROUP BY TM.TIPO"
            << QVariantList{} << "" << true;
        // No index covers DESCRICAO, so SQLite would have to sort the branch, and the query keeps
        // its whole form.
        QTest::newRow("a branch SQLite would sort stays whole")
            << "SELECT TM.DESCRICAO, COUNT(*) FROM (SELECT DESCRICAO FROM ZEMRA.ETIQUETA\n"
               "      UNION ALL SELECT DESCRICAO FROM ZEMRA.ETIQUETA WHERE TIPO = 'G') TM GROUP BY TM.DESCRICAO ORDER BY 1"
            << QVariantList{} << "ação|2;caixa|1;NULL|2" << false;
        QTest::newRow("a condition on the view stays whole")
            << "SELECT TM.TIPO, COUNT(*) " + byType + "WHERE TM.PESO > 5 GROUP BY TM.TIPO ORDER BY 1"
            << QVariantList{} << "E|1;G|1" << false;
        QTest::newRow("AVG stays whole") << "SELECT TM.TIPO, AVG(TM.PESO) " + byType + "GROUP BY TM.TIPO ORDER BY 1"
                                         << QVariantList{} << "E|6.75;G|7" << false;
        QTest::newRow("COUNT(DISTINCT) stays whole")
            << "SELECT TM.TIPO, COUNT(DISTINCT TM.CODIGO_PRODUTO) " + byType + "GROUP BY TM.TIPO ORDER BY 1"
            << QVariantList{} << "E|2;G|1" << false;
        QTest::newRow("HAVING stays whole")
            << "SELECT TM.TIPO, COUNT(*) " + byType + "GROUP BY TM.TIPO HAVING COUNT(*) > 1" << QVariantList{} << "E|3" << false;
        QTest::newRow("UNION stays whole")
            << "SELECT TM.TIPO, COUNT(*) FROM (SELECT TIPO, CODIGO_PRODUTO FROM ZEMRA.ETIQUETA\n"
               "      UNION SELECT TIPO, CODIGO_PRODUTO FROM ZEMRA.ETIQUETA) TM GROUP BY TM.TIPO ORDER BY 1"
            << QVariantList{} << "E|2;G|1" << false;
        QTest::newRow("a column outside the keys stays whole")
            << "SELECT TM.TIPO, MAX(TM.PESO), TM.CODIGO_PRODUTO " + byType + "GROUP BY TM.TIPO ORDER BY 1"
            << QVariantList{} << "E|10.5|0101;G|7|0202" << false;
    }
    void unionGroupedByBranch()
    {
        QFETCH(QString, oracle);
        QFETCH(QVariantList, params);
        QFETCH(QString, rows);
        QFETCH(bool, byBranch);
        Fixture f;
        // The indexes let SQLite read each branch in key order, which is what makes the by-branch
        // form possible for these keys.
        f.exec("CREATE INDEX ETIQUETA_PRODUTO ON \"ZEMRA.ETIQUETA\" (CODIGO_PRODUTO, TIPO, PESO);"
               "CREATE INDEX ETIQUETA_CAMARA ON \"ZEMRA.ETIQUETA\" (ID_CAMARA, PESO);"
               "CREATE INDEX ETIQUETA_TIPO ON \"ZEMRA.ETIQUETA\" (TIPO, PESO)");
        const std::string sql = f.translator->translate(oracle.toStdString()).statements.at(0).sql;
        // A statement that was grouped branch by branch contains "PARTIAL_", and a statement kept
        // whole does not.
        QCOMPARE(sql.find("PARTIAL_") != std::string::npos, byBranch);
        try {
            // Both forms must still return the same rows.
            QCOMPARE(f.run(oracle, params), rows);
        } catch (const db::Error& e) {
            QFAIL(e.what());
        }
    }

    // Result columns carry the names the host's database gives them, and a
    // sub-select keeps the names its enclosing query or its ORDER BY reads.
    void columnNames_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QStringList>("names");
        // Unquoted names are folded to upper case and quoted aliases keep their case. An
        // expression is named by its text in upper case with the blanks removed, while quoted
        // literals inside it keep their contents.
        QTest::newRow("columns, aliases and expressions")
            << "SELECT E.id, E.peso p, E.peso \"Peso Líquido\", COUNT(*), e.descricao AS nome, NVL(e.descricao, 'Sem nome')\n"
               "FROM ZEMRA.ETIQUETA E GROUP BY E.id, E.peso, e.descricao"
            << QStringList{"ID", "P", "Peso Líquido", "COUNT(*)", "NOME", "NVL(E.DESCRICAO,'Sem nome')"};
        // A sub-select column is named by its full text with every blank removed.
        QTest::newRow("a sub-select column is named by its whole text")
            << "SELECT (SELECT (SELECT MAX(E.PESO) FROM ZEMRA.ETIQUETA E) FROM DUAL), 1 + (SELECT 2 FROM DUAL) FROM DUAL"
            << QStringList{"(SELECT(SELECTMAX(E.PESO)FROMZEMRA.ETIQUETAE)FROMDUAL)", "1+(SELECT2FROMDUAL)"};
        QTest::newRow("an inline view read by name inside a sub-select")
            << "SELECT (SELECT MAX(T.\"COUNT(*)\") FROM (SELECT COUNT(*) FROM ZEMRA.ETIQUETA E GROUP BY E.TIPO) T) N FROM DUAL"
            << QStringList{"N"};
        QTest::newRow("an inline view read by star, then by name")
            << "SELECT V.\"NVL(E.PESO,0)\" FROM (SELECT * FROM (SELECT NVL(E.PESO, 0) FROM ZEMRA.ETIQUETA E)) V"
            << QStringList{"NVL(E.PESO,0)"};
        QTest::newRow("an alias ordered by inside a sub-select")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E WHERE E.ID IN (SELECT X.ID + 0 K FROM ZEMRA.ETIQUETA X ORDER BY K)"
            << QStringList{"ID"};
        QTest::newRow("the first branch of a compound query names it")
            << "SELECT E.TIPO || 'x' FROM ZEMRA.ETIQUETA E UNION SELECT (SELECT 'y' FROM DUAL) FROM DUAL"
            << QStringList{"E.TIPO||'x'"};
    }
    void columnNames()
    {
        QFETCH(QString, oracle);
        QFETCH(QStringList, names);
        Fixture f;
        const auto translation = f.translator->translate(oracle.toStdString());
        sqlite3_stmt* stmt = nullptr;
        // The statement is only prepared, never run, and the names are read from the prepared
        // statement.
        QVERIFY2(sqlite3_prepare_v2(f.handle, translation.statements[0].sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK,
                 sqlite3_errmsg(f.handle));
        QStringList found;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c)
            found << QString::fromUtf8(sqlite3_column_name(stmt, c));
        sqlite3_finalize(stmt);
        QCOMPARE(found, names);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QString>("message");
        // Positions count from 1. "SELECT E.ID FROM ZEMRA.ETIQUETA E " is 34 characters, so
        // CONNECT starts at column 35.
        QTest::newRow("hierarchical query")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E CONNECT BY PRIOR E.ID = E.ID"
            << "Unsupported construct hierarchical query (CONNECT BY) at line 1, column 35";
        // The position counts lines. ROWNUM begins at column 7 of the second line.
        QTest::newRow("ROWNUM") << "SELECT ID FROM ZEMRA.ETIQUETA\nWHERE ROWNUM < 2" << "Unsupported construct ROWNUM at line 2, column 7";
        QTest::newRow("(+) inside OR")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.CAMARA C WHERE E.ID_CAMARA = C.ID_CAMARA(+) OR E.ID = 1"
            << "Unsupported outer join: (+) inside OR at line 1, column 75";
        QTest::newRow("(+) on two tables in one condition")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E, ZEMRA_MAT.CAMARA C WHERE E.ID_CAMARA(+) = C.ID_CAMARA(+)"
            << "Unsupported outer join: (+) on columns of two tables in one condition at line 1, column 78";
        QTest::newRow("(+) together with JOIN")
            << "SELECT E.ID FROM ZEMRA.ETIQUETA E JOIN ZEMRA_MAT.ENDERECO N ON N.ID_ENDERECO = E.ID_ENDERECO, ZEMRA_MAT.CAMARA C\n"
               "WHERE E.ID_CAMARA = C.ID_CAMARA(+)"
            << "Unsupported outer join: (+) together with JOIN syntax at line 1, column 95";
        QTest::newRow("unknown function") << "SELECT ADD_MONTHS(SYSDATE, 1) FROM DUAL" << "Unsupported function ADD_MONTHS at line 1, column 8";
        QTest::newRow("argument count") << "SELECT NVL(1) FROM DUAL" << "Unsupported number of arguments (1) for NVL at line 1, column 8";
        QTest::newRow("unterminated text") << "SELECT 'abc FROM DUAL" << "Unterminated string at line 1, column 8";
        QTest::newRow("unterminated comment") << "SELECT 1 FROM DUAL /* P_LINHA(R)" << "Unterminated comment at line 1, column 20";
        QTest::newRow("truncated statement") << "SELECT 1 FROM DUAL\nWHERE" << "Statement not understood: unexpected end of text at line 2, column 6";
        QTest::newRow("unknown column of a known table")
            << "SELECT E.NADA FROM ZEMRA.ETIQUETA E" << "Unknown column NADA of E at line 1, column 8";
        QTest::newRow("RIGHT JOIN") << "SELECT 1 FROM ZEMRA.ETIQUETA E RIGHT JOIN ZEMRA_MAT.CAMARA C ON 1 = 1"
                                    << "Unsupported construct RIGHT JOIN at line 1, column 32";
        QTest::newRow("TRIM with LEADING") << "SELECT TRIM(LEADING '0' FROM '007') FROM DUAL"
                                           << "Unsupported construct LEADING inside a call at line 1, column 13";
        QTest::newRow("TRUNC of a date to a format") << "SELECT TRUNC(SYSDATE, 'MM') FROM DUAL"
                                                     << "Unsupported construct TRUNC of a date to a format at line 1, column 8";
    }
    // Only translate is called; an error must come from translation, since nothing is run.
    void errors()
    {
        QFETCH(QString, oracle);
        QFETCH(QString, message);
        Fixture f;
        try {
            f.translator->translate(oracle.toStdString());
            QFAIL("the translation did not fail");
        } catch (const db::Error& e) {
            QCOMPARE(e.message(), message);
        }
    }

    // Nesting past the limit is refused with the limit named, never by a
    // stack overflow; nesting within it translates.
    void depthLimit_data()
    {
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<bool>("refused");
        // Repeats a piece n times, which is used to build the deeply nested texts.
        const auto repeat = [](const QString& piece, int n) { return piece.repeated(n); };
        QTest::newRow("10,000 parentheses") << "SELECT " + repeat("(", 10000) + "1" + repeat(")", 10000) + " FROM DUAL" << true;
        QTest::newRow("10,000-term OR") << "SELECT 1 FROM DUAL WHERE 1 = 1" + repeat(" OR 1 = 1", 9999) << true;
        QTest::newRow("100,000 || terms") << "SELECT 'a'" + repeat(" || 'a'", 99999) + " FROM DUAL" << true;
        QTest::newRow("10,000 minus signs") << "SELECT " + repeat("- ", 10000) + "1 FROM DUAL" << true;
        QTest::newRow("10,000 NOT") << "SELECT 1 FROM DUAL WHERE " + repeat("NOT ", 10000) + "1 = 1" << true;
        QTest::newRow("2,000 nested sub-selects")
            << "SELECT " + repeat("(SELECT ", 2000) + "1" + repeat(" FROM DUAL)", 2000) + " FROM DUAL" << true;
        // Three nested NVL calls, each with 400-term + chains inside and after it, go past the
        // limit only when nesting and chains are counted together.
        QTest::newRow("chains inside calls add up")
            << "SELECT " + repeat("NVL(", 3) + "1" + repeat(" + 1", 400) + repeat(", 0)" + repeat(" + 1", 400), 3)
                   + " FROM DUAL" << true;
        // 900 levels fit within the limit of 1000 named in the message, so these must translate.
        QTest::newRow("900 parentheses") << "SELECT " + repeat("(", 900) + "1" + repeat(")", 900) + " FROM DUAL" << false;
        QTest::newRow("900-term OR") << "SELECT 1 FROM DUAL WHERE 1 = 1" + repeat(" OR 1 = 1", 899) << false;
        QTest::newRow("200 nested sub-selects")
            << "SELECT " + repeat("(SELECT ", 200) + "1" + repeat(" FROM DUAL)", 200) + " FROM DUAL" << false;
    }
    void depthLimit()
    {
        QFETCH(QString, oracle);
        QFETCH(bool, refused);
        Fixture f;
        try {
            f.translator->translate(oracle.toStdString());
            QVERIFY2(!refused, "the translation did not fail");
        } catch (const db::Error& e) {
            QVERIFY2(refused, qPrintable(e.message()));
            // Refusals must begin with the depth-limit message, which names the maximum depth of
            // 1000.
            QVERIFY2(e.message().startsWith("Expressão grande demais (profundidade máxima 1000)"), qPrintable(e.message()));
        }
    }

    // Each level of nested sub-selects adds a bounded piece to the
    // translation, so its size (and the time to write it) grows with the
    // depth, not with its square.
    void nestingGrowsLinearly()
    {
        // 400 levels of sub-selects are enough for any per-level growth to show in the translated
        // size.
        const int levels = 400;
        const QString oracle = "SELECT " + QString("(SELECT ").repeated(levels) + "1" + QString(" FROM DUAL)").repeated(levels)
            + " FROM DUAL";
        Fixture f;
        const std::string sql = f.translator->translate(oracle.toStdString()).statements.at(0).sql;
        // The translated text must stay under four times the length of the input. Growth with the
        // square of the depth would go far beyond that bound.
        QVERIFY2(sql.size() < 4 * std::size_t(oracle.size()), qPrintable(QString("%1 characters").arg(sql.size())));
    }

    // Where the host converts a text to a number and it is none.
    void invalidNumbers_data()
    {
        // Each case makes the translation convert a text to a number, and the text is not a valid
        // number.
        QTest::addColumn<QString>("oracle");
        QTest::addColumn<QVariantList>("params");
        QTest::newRow("number column and a text parameter")
            << "SELECT RAZAO_SOCIAL FROM ZEMRA_FIS.EMPRESA WHERE CODIGO_EMPRESA = ?" << QVariantList{QString("abc")};
        QTest::newRow("text literal and a number") << "SELECT COUNT(*) FROM DUAL WHERE 'um' = 1" << QVariantList{};
        QTest::newRow("DECODE of a text with a number search value")
            << "SELECT DECODE(?, 0, 'zero', 'outro') FROM DUAL" << QVariantList{QString("zero")};
        QTest::newRow("text stored into a number column")
            << "INSERT INTO ZEMRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 'doze')" << QVariantList{};
    }
    void invalidNumbers()
    {
        QFETCH(QString, oracle);
        QFETCH(QVariantList, params);
        Fixture f;
        try {
            f.run(oracle, params);
            QFAIL("the statement did not fail");
        } catch (const db::Error& e) {
            // Only the start of the message is checked, since run adds " in " and the SQL after
            // it.
            QVERIFY2(e.message().startsWith("ORA-01722: invalid number"), qPrintable(e.message()));
        }
    }

    void functionErrors()
    {
        Fixture f;
        // These three statements fail while running: 'doze' cannot go into a NUMBER column, the
        // date text names a day its month does not have, and '9X' is not a valid number format.
        QVERIFY_THROWS_EXCEPTION(db::Error, f.run("INSERT INTO ZEMRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 'doze')"));
        QVERIFY_THROWS_EXCEPTION(db::Error, f.run("SELECT TO_DATE('31/02/2023', 'DD/MM/YYYY') FROM DUAL"));
        QVERIFY_THROWS_EXCEPTION(db::Error, f.run("SELECT TO_CHAR(1, '9X') FROM DUAL"));
    }
};

QTEST_GUILESS_MAIN(TestOracleAdapter)
#include "test_oracle_adapter.moc"
