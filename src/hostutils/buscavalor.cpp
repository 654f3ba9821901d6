/*
 * Builds and runs the one-value lookup. BuscaValorSql fills the busca_valor template with checked
 * table and column names and adds the condition line when there is a condition. BuscaValor runs
 * that text on a query of its own, with the key value bound as text to the parameter 1.
 */
#include "hostutils/dbutilities.h"

#include <stdexcept>

#include <QRegularExpression>

#include "db/query.h"
#include "hostutils/statements.h"
#include "db/variant.h"

namespace hostutils {

namespace {

// Table and column names enter the text itself; they must be names.
const QString& identifier(const QString& name, const char* role)
{
    // The name must start with a letter or an underscore, followed by letters, digits, _, $, # or
    // dots. For example "zemra.cliente" passes, while "a b" and "1x" throw.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#.]*$"));
    if (!plain.match(name).hasMatch())
        throw std::invalid_argument(std::string("BuscaValor: ") + role + " '" + name.toStdString()
                                    + "' is not a plain name");
    return name;
}

} // namespace

QString BuscaValorSql(const QString& Tabela, const QString& Campo, const QString& CampoChave, const QString& Condicao)
{
    // Each name is checked as it replaces its placeholder, so a bad name throws before any query
    // exists.
    QStringList lines{utilityStatement("busca_valor")
                          .replace(QLatin1String("{Campo}"), identifier(Campo, "column"))
                          .replace(QLatin1String("{Tabela}"), identifier(Tabela, "table"))
                          .replace(QLatin1String("{CampoChave}"), identifier(CampoChave, "key column"))};
    if (!Condicao.isEmpty())
        lines << utilityStatement("busca_valor_condicao").replace(QLatin1String("{Condicao}"), Condicao);
    return lines.join(u'\n');
}

QVariant BuscaValor(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                    const QString& Condicao, const QVariant& Valor)
{
    db::Query query;
    query.setSql(BuscaValorSql(Tabela, Campo, CampoChave, Condicao));
    query.paramByName(QStringLiteral("1")).setAsString(db::variantText(Valor));
    query.open();
    // Gives the first column of the first row, or a null variant when no row matches.
    return query.eof() ? QVariant() : db::toVariant(query.field(0).value());
}

} // namespace hostutils
