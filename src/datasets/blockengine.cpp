#include "datasets/blockengine.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "db/query.h"

namespace datasets {

std::string SubstituiTodos(const std::string& texto, const std::string& procurado, const std::string& novo)
{
    if (procurado.empty())
        return texto;
    std::string result;
    result.reserve(texto.size());
    std::size_t from = 0;
    for (std::size_t at = texto.find(procurado); at != std::string::npos; at = texto.find(procurado, from)) {
        result.append(texto, from, at - from);
        result += novo;
        from = at + procurado.size();
    }
    result.append(texto, from, std::string::npos);
    return result;
}

QString SubstituiTodos(const QString& texto, const QString& procurado, const QString& novo)
{
    return QString::fromStdString(SubstituiTodos(texto.toStdString(), procurado.toStdString(), novo.toStdString()));
}

namespace {

bool isNameChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || (c >= 'a' && c <= 'z'); }

} // namespace

std::string switchBlocks(const std::string& text, const QStringList& nomes, bool ativar)
{
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(nomes.size()));
    for (const QString& nome : nomes)
        names.push_back(nome.toStdString());

    // Blocks do not nest and rewriting one never touches the markers of
    // another, so one sweep over the text rewrites the blocks of every name
    // exactly as handling the names one after another would.
    const std::string_view startForm = ativar ? "(R)" : "(I)*/";
    std::string out;
    std::size_t copied = 0;
    for (std::size_t at = text.find("/*"); at != std::string::npos; at = text.find("/*", at + 2)) {
        std::size_t nameEnd = at + 2;
        while (nameEnd < text.size() && isNameChar(text[nameEnd]))
            ++nameEnd;
        const std::string_view name(text.data() + at + 2, nameEnd - at - 2);
        if (name.empty() || std::string_view(text).substr(nameEnd, startForm.size()) != startForm ||
            std::find(names.begin(), names.end(), name) == names.end())
            continue;
        const std::string n(name);
        const std::string searchStart = ativar ? "/*" + n + "(R)" : "/*" + n + "(I)*/";
        const std::string searchEnd = ativar ? n + "(R)*/" : "/*" + n + "(F)*/";
        const std::string newStart = ativar ? "/*" + n + "(I)*/" : "/*" + n + "(R)";
        const std::string newEnd = ativar ? "/*" + n + "(F)*/" : n + "(R)*/";
        const std::size_t end = text.find(searchEnd, at + searchStart.size());
        if (end == std::string::npos)
            continue;
        const std::size_t blockEnd = end + searchEnd.size();
        if (out.empty())
            out.reserve(text.size() + text.size() / 8);
        out.append(text, copied, at - copied);
        std::string block = text.substr(at, blockEnd - at);
        block = SubstituiTodos(block, searchStart, newStart);
        block = SubstituiTodos(block, searchEnd, newEnd);
        out += ativar ? SubstituiTodos(block, "::", ":") : SubstituiTodos(block, ":", "::");
        copied = blockEnd;
        at = blockEnd - 2;
    }
    if (copied == 0)
        return text;
    out.append(text, copied, std::string::npos);
    return out;
}

void AtivaBlocosSQL(db::Query& query, const QStringList& nomes, bool ativar)
{
    query.setSqlUtf8(switchBlocks(query.sqlUtf8(), nomes, ativar));
}

} // namespace datasets
