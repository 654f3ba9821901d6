#pragma once
// Optional SQL blocks: named stretches of a query template switched on
// (live SQL between the comments "/*NAME(I)*/" and "/*NAME(F)*/") or off
// (one comment from "/*NAME(R)" to "NAME(R)*/", every colon inside doubled
// so that its parameter references disappear) by rewriting the text.

#include <string>

#include <QString>
#include <QStringList>

namespace db {
class Query;
}

namespace datasets {

// Every occurrence of `procurado` in `texto` replaced by `novo`, left to
// right, without overlap; the inserted text is never searched again. An
// empty `procurado` is never found. Case-sensitive.
std::string SubstituiTodos(const std::string& texto, const std::string& procurado, const std::string& novo);
QString SubstituiTodos(const QString& texto, const QString& procurado, const QString& novo);

// The text with the named blocks enabled (`ativar`) or disabled; names
// without blocks, or already in the requested form, are left alone.
std::string switchBlocks(const std::string& text, const QStringList& nomes, bool ativar);

// Rewrites the query's text with `switchBlocks` and sets it once, which
// closes the query and derives its parameters again, also when nothing
// changed.
void AtivaBlocosSQL(db::Query& query, const QStringList& nomes, bool ativar);

} // namespace datasets
