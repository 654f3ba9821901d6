/*
 * Writes and clears value lists keyed by Chave. GravaClausulaInSql picks the target column from
 * the value's type and fills it into the grava_clausula_in template. GravaClausulaIn sends the
 * key, and the value as text, on a query of its own. LimpaClausulaIn empties a key's list.
 */
#include "hostutils/dbutilities.h"

#include <stdexcept>

#include "db/query.h"
#include "hostutils/statements.h"
#include "db/variant.h"

namespace hostutils {

namespace {

// The value column of a variant's type; empty for a type the list refuses.
QString columnFor(const QVariant& value)
{
    // A null value is refused like a type with no column.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    // The returned text carries the closing parenthesis and spacing that replace {Coluna} in the
    // template.
    case QMetaType::UChar: return QStringLiteral("NUMERO ) ");
    case QMetaType::QDate:
    case QMetaType::QDateTime: return QStringLiteral("DATA )");
    case QMetaType::QByteArray:
    case QMetaType::QString: return QStringLiteral("CARACTER ) ");
    default: return {};
    }
}

} // namespace

void LimpaClausulaIn(int Chave)
{
    db::Query query;
    query.setSql(utilityStatement("limpa_clausula_in"));
    query.paramByName(QStringLiteral("Chave")).setAsInteger(Chave);
    query.exec();
}

QString GravaClausulaInSql(const QVariant& Valor)
{
    const QString column = columnFor(Valor);
    if (column.isEmpty())
        throw std::invalid_argument("Tipo de dado inválido!");
    return utilityStatement("grava_clausula_in").replace(QLatin1String("{Coluna}"), column);
}

void GravaClausulaIn(int Chave, const QVariant& Valor)
{
    db::Query query;
    query.setSql(GravaClausulaInSql(Valor));
    query.paramByName(QStringLiteral("CHAVE")).setAsInteger(Chave);
    // Every type is sent as text, in the module's formats.
    query.paramByName(QStringLiteral("DADOS")).setAsString(db::variantText(Valor));
    query.exec();
}

} // namespace hostutils
