/*
 * Loads the hand-written SQLite floor queries for a fixed set of breaks and runs any statement
 * through a backend connection. Each statement's parameters are bound from the module's own query,
 * and every row is collected, so the module's statement and its floor can be timed on the same
 * rows.
 */
#include "summaryfloor.h"

#include <fstream>
#include <stdexcept>

#include "db/connection.h"
#include "db/error.h"
#include "db/query.h"
#include "db/sqltext.h"

namespace summaryfloor {

std::vector<int> breaks() { return {0, 2, 5, 13, 16}; }

std::string floorText(int quebra)
{
    return floorFile("quebra" + std::to_string(quebra) + ".sql");
}

std::string floorFile(const std::string& name)
{
    const std::string path = std::string(SUMMARY_FLOOR_DIR) + "/" + name;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("no floor query " + name + ": cannot read " + path);
    std::string text;
    for (std::string line; std::getline(in, line);) {
        const auto first = line.find_first_not_of(" \t");
        // Only lines whose first non-blank characters are "--" are dropped; blank lines and
        // comments after code stay in the text.
        if (first == std::string::npos || line.compare(first, 2, "--") != 0)
            text += line + '\n';
    }
    return text;
}

Rows fetchAll(db::Connection& connection, const std::string& text, db::Query& query)
{
    std::vector<db::Value> values;
    // Each parameter reference found in the text takes the current value of the same-named
    // parameter of `query`, in the order the references are found.
    for (const db::ParameterReference& reference : db::findParameterReferences(text)) {
        const QString name = QString::fromUtf8(reference.name.data(), static_cast<qsizetype>(reference.name.size()));
        values.push_back(query.paramByName(name).value());
    }
    const std::unique_ptr<db::Cursor> cursor = connection.execute(db::serverText(text), values);
    Rows rows;
    std::vector<db::Value> row;
    // Every row is copied into the result, so the timing includes fetching and storing the whole
    // result set.
    while (cursor->fetch(row))
        rows.push_back(row);
    return rows;
}

} // namespace summaryfloor
