/*
 * Prepares the set_role statement. On other connections the password is bound to the parameter
 * senha. On Oracle, passwords that a quoted identifier cannot hold are refused first; otherwise
 * the password is written into the text, in double quotes, at the place of the senha reference.
 */
#include "host/rolestatement.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "db/query.h"
#include "db/sqltext.h"
#include "host/statements.h"

namespace host {

namespace {

const QString passwordParam = QStringLiteral("senha");

bool fitsQuotedIdentifier(const QString& password)
{
    // True for an empty password as well. It is false as soon as one double quote or one control
    // character appears.
    return std::none_of(password.begin(), password.end(),
                        [](QChar c) { return c == u'"' || c.category() == QChar::Other_Control; });
}

} // namespace

void setRoleStatement(db::Query& query, const QString& password, bool oracle)
{
    const QString text = hostStatement("set_role");
    if (!oracle) {
        query.setSql(text);
        query.paramByName(passwordParam).setAsString(password);
        return;
    }
    if (!fitsQuotedIdentifier(password))
        throw std::runtime_error("A senha do papel ZEMRA_USER (RolePassword) não pode conter aspas duplas nem "
                                 "caracteres de controle");
    std::string written = text.toStdString();
    const auto references = db::findParameterReferences(written);
    // The name is compared without case, so :SENHA and :Senha match too. The first matching
    // reference is the one used.
    const auto senha = std::find_if(references.begin(), references.end(), [](const db::ParameterReference& r) {
        return QString::fromUtf8(r.name.data(), qsizetype(r.name.size())).compare(passwordParam, Qt::CaseInsensitive) == 0;
    });
    if (senha == references.end())
        throw std::runtime_error("set_role.sql has no parameter senha");
    // For example "... BY :senha" with the password abc becomes "... BY "abc"". Position and
    // length are offsets in the UTF-8 std::string that the references were found in.
    written.replace(senha->position, senha->length, '"' + password.toStdString() + '"');
    query.setSql(QString::fromStdString(written));
}

} // namespace host
