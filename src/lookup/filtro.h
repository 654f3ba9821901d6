#pragma once
// The text rules of the search dialogs: the caller's statement wrapped as
// an inline view between the markers "/* Clausula WHERE */" and "/* Clausula
// ORDER BY */", and the filter line that compares one output column with
// the typed value, which travels only as the bound parameter PESQUISA.

#include <QString>
#include <QStringList>

namespace lookup {

// The case choice of the search panel.
enum class Caso { Maiusculas, Minusculas, Identico };

// The comparisons of the search panel, in list order ("Iniciado", ...).
const QStringList& comparacoes();

// The name of the parameter that carries the searched value.
QString parametroPesquisa();

// The filter line and the value to bind as PESQUISA.
struct Filtro {
    QString linha;
    QString valor;
};

// The comparison part for `comparacao` (an item of comparacoes()) and the
// value bound for it: the typed value trimmed; under the LIKE comparisons
// its "%", "_" and "\" are searched as text. Throws for an unknown item.
Filtro Predicado(const QString& comparacao, const QString& valor);

// What a searched column holds: a date is searched by what the grid shows.
enum class TipoColuna { Texto, Data };

// The filter line "WHERE <column expression> <comparison part>" for the
// output column `coluna` (its inner double quotes doubled) and the bound
// value, with the value's case as `caso` says. A date column is compared by
// the text the grid shows of its day ("dd/mm/yyyy", so "12/2026" is
// contained in 13/12/2026), and under "<", "<=", ">" and ">=" by its day,
// the typed value read as a date (db::ConversionError when it is not one).
Filtro filtro(const QString& coluna, const QString& comparacao, Caso caso, const QString& valor,
              TipoColuna tipo = TipoColuna::Texto);

// The lines of the wrapped statement: the envelope of `envelope`
// (":/lookup/sql/pesquisa.sql" or ":/lookup/sql/pesquisa_situacao.sql")
// with `sql` as one line; then, when `ordem` is not blank, the line ORDER BY
// and the trimmed name in double quotes.
QStringList envelope(const QString& recurso, const QString& sql, const QString& ordem = QString());

// `linhas` with the previous filter (the lines from the last WHERE marker
// up to the last ORDER BY marker) replaced by the marker and `linhaFiltro`.
QStringList comFiltro(QStringList linhas, const QString& linhaFiltro);

// The line that keeps active (1) or inactive (0) rows of the situation column.
QString linhaSituacao(const QString& campo, int valor);

// The earlier dialog's re-sort of a whole query text by the output column
// `campo`: the text is cut at its first "where" and first "order by" (found
// in lower case), rebuilt as the head and the condition, and ordered by the
// quoted name ascending, or descending when the text was ascending by it;
// when the old ordering is exactly the quoted name, the text is left
// without one. A final line break is dropped.
QString reordenado(const QString& texto, const QString& campo);

// The text of a lookup resource (":/lookup/...").
QString recurso(const QString& caminho);

} // namespace lookup
