/*
 * Lists the SQLite texts a translation runs, one per statement, or none when it is a single
 * statement identical to the given text.
 */
#include "db/oracle/translator.h"

namespace db::oracle {

std::vector<std::string> translatedTexts(const Translation& translation, const std::string& text)
{
    if (translation.statements.size() == 1 && translation.statements.front().sql == text)
        return {};
    std::vector<std::string> texts;
    texts.reserve(translation.statements.size());
    for (const Statement& statement : translation.statements)
        texts.push_back(statement.sql);
    return texts;
}

} // namespace db::oracle
