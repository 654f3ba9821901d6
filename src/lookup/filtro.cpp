/*
 * Builds the search windows' SQL pieces from tab-separated resource tables. comparacoes.tsv gives
 * each comparison its SQL part, its value template and its date mode. casos.tsv and datas.tsv say
 * how the column and the typed value are changed. filtro joins these into one WHERE line and its
 * value. envelope wraps a query in a template, comFiltro swaps the filter between the markers,
 * reordenado toggles the ORDER BY on a column, and linhaSituacao fills the status line. Each table
 * is read once into a function-local static.
 */
#include "lookup/filtro.h"

#include <algorithm>
#include <stdexcept>

#include <QHash>

#include "db/formatsettings.h"
#include "framework/orderbyclause.h"
#include "ui/resource.h"

static void initLookupResources()
{
    Q_INIT_RESOURCE(lookup);
}

namespace lookup {

namespace {

const QString whereMarker = QStringLiteral("/* Clausula WHERE */");
const QString orderMarker = QStringLiteral("/* Clausula ORDER BY */");

// The rows of a tab-separated resource, without its comment lines.
QList<QStringList> tabela(const QString& caminho)
{
    QList<QStringList> rows;
    for (const QString& line : recurso(caminho).split(u'\n')) {
        // Blank lines and lines starting with # are skipped. Any other line splits on tabs, so
        // "x\ty" gives two cells.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        rows << line.split(u'\t');
    }
    return rows;
}

QStringList comparacao(const QString& item)
{
    // The table is loaded on the first call and kept; an item that no row names throws.
    static const QList<QStringList> rows = tabela(QStringLiteral(":/lookup/comparacoes.tsv"));
    for (const QStringList& row : rows)
        if (row.value(0) == item)
            return row;
    throw std::invalid_argument("Unknown search comparison: " + item.toStdString());
}

// The row of datas.tsv named `modo`, laid out as a row of casos.tsv.
QStringList comoData(const QString& modo)
{
    static const QList<QStringList> rows = tabela(QStringLiteral(":/lookup/datas.tsv"));
    for (const QStringList& row : rows)
        if (row.value(0) == modo)
            return row;
    throw std::invalid_argument("Unknown way to compare a date: " + modo.toStdString());
}

// Double quotes inside the name are doubled: a"b becomes "a""b".
QString quoted(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

QString escapedForLike(QString value)
{
    // Backslashes go first, so the escapes added for % and _ are not escaped again: 10%_a becomes
    // 10\%\_a.
    return value.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
}

qsizetype lastLineWith(const QStringList& lines, const QString& marker)
{
    // Without the marker the result is 0, so comFiltro then inserts at the top.
    qsizetype last = 0;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].contains(marker))
            last = i;
    return last;
}

} // namespace

QString recurso(const QString& caminho)
{
    initLookupResources();
    return ui::resourceText(caminho);
}

const QStringList& comparacoes()
{
    // Items keep the order of the file's rows.
    static const QStringList items = [] {
        QStringList list;
        for (const QStringList& row : tabela(QStringLiteral(":/lookup/comparacoes.tsv")))
            list << row.value(0);
        return list;
    }();
    return items;
}

QString parametroPesquisa() { return QStringLiteral("PESQUISA"); }

Filtro Predicado(const QString& item, const QString& valor)
{
    const QStringList row = comparacao(item);
    const QString parte = row.value(1);
    const QString v = valor.trimmed();
    // Only a SQL part that starts with LIKE gets its value escaped.
    const bool like = parte.startsWith(QLatin1String("LIKE"));
    return {parte, QString(row.value(2)).replace(QLatin1String("{v}"), like ? escapedForLike(v) : v)};
}

Filtro filtro(const QString& coluna, const QString& comparacao, Caso caso, const QString& valor, TipoColuna tipo)
{
    static const QList<QStringList> casos = tabela(QStringLiteral(":/lookup/casos.tsv"));
    // A column expression with {coluna} and what the typed value becomes.
    QStringList row = casos.at(static_cast<int>(caso));
    if (tipo == TipoColuna::Data)
        row = comoData(lookup::comparacao(comparacao).value(3));
    const QString& forma = row.value(2);
    // The third cell is "upper", "lower" or "typed"; any other text is a date format, and the
    // value is parsed as a date-time and written in it.
    const QString typed = forma == QLatin1String("upper")   ? valor.toUpper()
                          : forma == QLatin1String("lower") ? valor.toLower()
                          : forma == QLatin1String("typed") ? valor
                                                            : db::format::parseDateTime(valor).date().toString(forma);
    const Filtro parte = Predicado(comparacao, typed);
    QString linha = recurso(QStringLiteral(":/lookup/sql/filtro.sql")).trimmed();
    // The quoted column fills the row's expression, and that expression fills {coluna} in
    // filtro.sql.
    linha.replace(QLatin1String("{coluna}"), QString(row.value(1)).replace(QLatin1String("{coluna}"), quoted(coluna)));
    linha.replace(QLatin1String("{comparacao}"), parte.linha);
    return {linha, parte.valor};
}

QStringList envelope(const QString& caminho, const QString& sql, const QString& ordem)
{
    QStringList lines = recurso(caminho).split(u'\n');
    // Trailing empty lines are dropped, so the resource's final line break adds no line.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // The line that is exactly {sql} is replaced by the query text.
    lines.replace(lines.indexOf(QStringLiteral("{sql}")), sql);
    return ordem.trimmed().isEmpty() ? lines : framework::withOrderBy(lines, ordem.trimmed());
}

QStringList comFiltro(QStringList linhas, const QString& linhaFiltro)
{
    const qsizetype w = lastLineWith(linhas, whereMarker);
    const qsizetype o = lastLineWith(linhas, orderMarker);
    // The lines from the last WHERE marker up to the last ORDER marker are removed, then the
    // marker and the new filter go in at the same place. For example [select, WHERE, old, ORDER]
    // gives w=1 and o=3 and becomes [select, WHERE, new, ORDER].
    if (o - w > 0)
        linhas.erase(linhas.begin() + w, linhas.begin() + o);
    linhas.insert(w, whereMarker);
    linhas.insert(w + 1, linhaFiltro);
    return linhas;
}

QString reordenado(const QString& texto, const QString& campo)
{
    static const QHash<QString, QString> palavras = [] {
        QHash<QString, QString> words;
        for (const QStringList& row : tabela(QStringLiteral(":/lookup/reordenacao.tsv")))
            words.insert(row.value(0), row.value(1));
        return words;
    }();
    // The keywords come from reordenacao.tsv with their spacing; the text is searched for their
    // trimmed forms, lowercase on both sides.
    const QString& onde = palavras[QStringLiteral("onde")];
    const QString& ordem = palavras[QStringLiteral("ordem")];
    const QString& ascendente = palavras[QStringLiteral("ascendente")];
    const QString semQuebra = texto.endsWith(u'\n') ? texto.chopped(1) : texto;
    const QString minusculas = semQuebra.toLower();
    const qsizetype w = minusculas.indexOf(onde.trimmed());
    const qsizetype o = minusculas.indexOf(ordem.trimmed());
    const qsizetype fim = o >= 0 ? o : semQuebra.size();
    const qsizetype cabeca = w >= 0 ? w : fim;
    // The condition starts one character after the WHERE keyword.
    const qsizetype inicioCondicao = w + onde.trimmed().size() + 1;
    // The text between WHERE and ORDER, or the end, trimmed; it is empty when there is no WHERE.
    const QString condicao = w >= 0 ? semQuebra.mid(inicioCondicao, std::max<qsizetype>(0, fim - inicioCondicao)).trimmed() : QString();
    const QString ordenacao = o >= 0 ? semQuebra.mid(o + ordem.trimmed().size() + 1) : QString();
    const QString nome = quoted(campo);
    QString novo = semQuebra.left(cabeca);
    if (!condicao.isEmpty())
        novo += onde + condicao;
    // Ascending on this column becomes descending; any other state becomes ascending.
    const bool eraAscendente = semQuebra.contains(ordem + nome + ascendente);
    // When the ordering after the keyword is exactly the quoted name, no ORDER BY is written at
    // all.
    if (ordenacao != nome)
        novo += ordem + nome + (eraAscendente ? palavras[QStringLiteral("descendente")] : ascendente);
    return novo;
}

QString linhaSituacao(const QString& campo, int valor)
{
    QString linha = recurso(QStringLiteral(":/lookup/sql/situacao.sql"));
    // A final line break is dropped before the placeholders are filled.
    linha.chop(linha.endsWith(u'\n') ? 1 : 0);
    return linha.replace(QLatin1String("{campo}"), campo).replace(QLatin1String("{valor}"), QString::number(valor));
}

} // namespace lookup
