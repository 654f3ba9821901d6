/*
 * Turns a backend's technical failure text into a Fault that pairs it with a Portuguese sentence
 * for the user. The sentence is chosen by searching the text for known database messages and error
 * codes. rethrowAsDatabaseFault lets a catch block rewrap a backend's db::Error this way while
 * passing on unchanged the failures that already speak to the user.
 */
#include "db/fault.h"

#include <algorithm>
#include <initializer_list>

#include <QRegularExpression>

#include "db/statementwatch.h"

namespace db {

namespace {

const QString sendDetails =
    QStringLiteral(" Se o erro continuar, envie ao suporte as informações técnicas (\"Copiar informações técnicas\").");

// A case-insensitive substring test, so "Database Is Locked" matches "database is locked".
bool mentions(const QString& technical, std::initializer_list<const char*> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return technical.contains(QLatin1String(w), Qt::CaseInsensitive); });
}

QString sentenceFor(const QString& technical)
{
    // For an application error, the text after the code and colon, up to the line's end, becomes
    // the sentence: "ORA-20001: texto" gives "texto".
    static const QRegularExpression application(QStringLiteral("ORA-20\\d{3}:[ \\t]*([^\\r\\n]+)"));
    const QRegularExpressionMatch own = application.match(technical);
    if (own.hasMatch())
        return own.captured(1).trimmed();
    // The tests run in order and the first match wins, so a text naming both a missing table and a
    // locked database gets the missing-table sentence. The login and role sentences carry no
    // request to send the details.
    if (mentions(technical, {"ORA-01017"}))
        return QStringLiteral("O banco de dados recusou o usuário ou a senha. Confira-os e tente de novo.");
    if (mentions(technical, {"ORA-01979", "ORA-01924"}))
        return QStringLiteral("O banco de dados recusou a senha do papel ZEMRA_USER. Confira com o administrador a "
                              "senha do papel (RolePassword em est03.ini).");
    if (mentions(technical, {"no such table", "no such column", "no such function", "Cannot read the columns",
                             "ORA-00942", "ORA-00904", "ORA-04043", "ORA-06550"}))
        return QStringLiteral("O banco de dados não tem uma tabela, visão ou coluna de que o módulo precisa: a "
                              "instalação do banco de dados está incompleta ou desatualizada. Avise o administrador "
                              "do banco de dados.")
             + sendDetails;
    if (mentions(technical, {"database is locked", "database table is locked", "ORA-00054", "ORA-00060"}))
        return QStringLiteral("O banco de dados está ocupado com o trabalho de outro usuário. Aguarde alguns "
                              "instantes e tente de novo.")
             + sendDetails;
    if (mentions(technical, {"database or disk is full", "ORA-01653", "ORA-01654", "ORA-01536"}))
        return QStringLiteral("O banco de dados está sem espaço. Avise o administrador do banco de dados.") + sendDetails;
    if (mentions(technical, {"disk I/O error", "unable to open database", "ORA-03113", "ORA-03114", "ORA-03135",
                             "ORA-12541", "ORA-12170", "Communication link failure"}))
        return QStringLiteral("A conexão com o banco de dados foi perdida. Confira a rede, feche o módulo e abra-o "
                              "de novo.")
             + sendDetails;
    return QStringLiteral("O banco de dados recusou um comando do módulo. Tente de novo.") + sendDetails;
}

} // namespace

Fault databaseFault(const QString& technical) { return Fault(technical, sentenceFor(technical)); }

Fault programFault(const QString& technical)
{
    return Fault(technical, QStringLiteral("Um erro interno do módulo impediu uma consulta ao banco de dados. Feche a "
                                           "janela e tente de novo.")
                                + sendDetails);
}

void rethrowAsDatabaseFault()
{
    // Fault and ConversionError derive from Error, so their clauses must come before the Error one
    // or they would be rewrapped. An exception that is no db::Error matches no clause and leaves
    // unchanged.
    try {
        throw;
    } catch (const Interrupted&) {
        throw;
    } catch (const ConversionError&) {
        throw;
    } catch (const Fault&) {
        throw;
    } catch (const Error& e) {
        throw databaseFault(e.message());
    }
}

} // namespace db
