#include "datasets/blockengine.h"

#include <initializer_list>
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

// The markers of one block name in the rewrite of one direction, held in
// the arena of one call.
struct Markers {
    std::string_view searchStart, searchEnd, newStart, newEnd;
};

// Marker texts for the names of one call, made without an allocation per
// name: the arena is reserved once and never grows, so its views stay valid.
class MarkerArena {
public:
    explicit MarkerArena(const QStringList& nomes)
    {
        std::size_t size = 0;
        for (const QString& nome : nomes)
            size += 4 * static_cast<std::size_t>(nome.size()) + 40;
        m_text.reserve(size);
    }

    Markers make(std::string_view n, bool ativar)
    {
        const std::string_view on = add({"/*", n, "(I)*/"}), offStart = add({"/*", n, "(R)"}),
                               offEnd = add({n, "(R)*/"}), onEnd = add({"/*", n, "(F)*/"});
        return ativar ? Markers{offStart, offEnd, on, onEnd} : Markers{on, onEnd, offStart, offEnd};
    }

private:
    std::string_view add(std::initializer_list<std::string_view> parts)
    {
        const std::size_t at = m_text.size();
        for (std::string_view part : parts)
            m_text += part;
        return std::string_view(m_text).substr(at);
    }

    std::string m_text;
};

// Appends body with its parameter references switched: every "::" made
// ":" when enabling, every ":" made "::" when disabling.
void appendSwitchedColons(std::string& out, std::string_view body, bool ativar)
{
    std::size_t from = 0;
    for (std::size_t at = body.find(':'); at != std::string_view::npos; at = body.find(':', from)) {
        out.append(body, from, at - from + 1);
        if (!ativar)
            out += ':';
        else if (at + 1 < body.size() && body[at + 1] == ':')
            ++at;
        from = at + 1;
    }
    out.append(body, from, std::string_view::npos);
}

} // namespace

std::string switchBlocks(const std::string& text, const QStringList& nomes, bool ativar)
{
    // The markers of each name, made when its first block is met.
    MarkerArena arena(nomes);
    std::vector<Markers> markers(static_cast<std::size_t>(nomes.size()));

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
        if (name.empty() || std::string_view(text).substr(nameEnd, startForm.size()) != startForm)
            continue;
        const qsizetype index = nomes.indexOf(QLatin1StringView(name.data(), static_cast<qsizetype>(name.size())));
        if (index < 0)
            continue;
        Markers* m = &markers[static_cast<std::size_t>(index)];
        if (m->searchStart.empty())
            *m = arena.make(name, ativar);
        const std::size_t bodyStart = at + m->searchStart.size();
        const std::size_t end = text.find(m->searchEnd, bodyStart);
        if (end == std::string::npos)
            continue;
        if (out.empty())
            out.reserve(text.size() + text.size() / 8);
        out.append(text, copied, at - copied);
        const std::size_t blockEnd = end + m->searchEnd.size();
        const std::string_view rest(text.data() + bodyStart, blockEnd - bodyStart);
        if (rest.find(m->searchStart) == std::string_view::npos) {
            // The usual block: its markers hold no colon and no marker of its
            // name lies within it, so swapping the markers and switching the
            // body's colons rewrites it as the replacements below would.
            out += m->newStart;
            appendSwitchedColons(out, std::string_view(text.data() + bodyStart, end - bodyStart), ativar);
            out += m->newEnd;
        } else {
            std::string block = text.substr(at, blockEnd - at);
            block = SubstituiTodos(block, std::string(m->searchStart), std::string(m->newStart));
            block = SubstituiTodos(block, std::string(m->searchEnd), std::string(m->newEnd));
            out += ativar ? SubstituiTodos(block, "::", ":") : SubstituiTodos(block, ":", "::");
        }
        copied = blockEnd;
        at = copied - 2;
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
