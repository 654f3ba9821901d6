#include "datasets/blockengine.h"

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

std::string switchBlocks(std::string text, const QStringList& nomes, bool ativar)
{
    for (const QString& nome : nomes) {
        const std::string name = nome.toStdString();
        const std::string enabledStart = "/*" + name + "(I)*/";
        const std::string enabledEnd = "/*" + name + "(F)*/";
        const std::string disabledStart = "/*" + name + "(R)";
        const std::string disabledEnd = name + "(R)*/";
        const std::string& searchStart = ativar ? disabledStart : enabledStart;
        const std::string& searchEnd = ativar ? disabledEnd : enabledEnd;
        const std::string& newStart = ativar ? enabledStart : disabledStart;
        const std::string& newEnd = ativar ? enabledEnd : disabledEnd;
        // Blocks follow each other as start, end, start, end: one sweep
        // rewrites every block of the name.
        std::size_t start = text.find(searchStart);
        if (start == std::string::npos)
            continue;
        std::string out;
        out.reserve(text.size() + text.size() / 8);
        std::size_t copied = 0;
        while (start != std::string::npos) {
            const std::size_t end = text.find(searchEnd, start + searchStart.size());
            if (end == std::string::npos)
                break;
            const std::size_t blockEnd = end + searchEnd.size();
            out.append(text, copied, start - copied);
            std::string block = text.substr(start, blockEnd - start);
            block = SubstituiTodos(block, searchStart, newStart);
            block = SubstituiTodos(block, searchEnd, newEnd);
            out += ativar ? SubstituiTodos(block, "::", ":") : SubstituiTodos(block, ":", "::");
            copied = blockEnd;
            start = text.find(searchStart, blockEnd);
        }
        out.append(text, copied, std::string::npos);
        text = std::move(out);
    }
    return text;
}

void AtivaBlocosSQL(db::Query& query, const QStringList& nomes, bool ativar)
{
    query.setSqlUtf8(switchBlocks(query.sqlUtf8(), nomes, ativar));
}

} // namespace datasets
