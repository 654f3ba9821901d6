// The Oracle adapter's parser and printer on any text: a translation either
// fails with db::Error or gives statements SQLite prepares or refuses with
// its own message; nothing else (a crash, a hang, a stack overflow).

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include <sqlite3.h>

#include "db/error.h"
#include "db/oracle/oracletranslator.h"

namespace {

struct Adapter {
    sqlite3* handle = nullptr;
    std::unique_ptr<db::oracle::Translator> translator = db::oracle::makeOracleTranslator();

    Adapter()
    {
        sqlite3_open(":memory:", &handle);
        std::ifstream file(ADAPTER_FIXTURE);
        std::stringstream schema;
        schema << file.rdbuf();
        sqlite3_exec(handle, schema.str().c_str(), nullptr, nullptr, nullptr);
        translator->prepare(handle);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Adapter adapter;
    try {
        const db::oracle::Translation translation =
            adapter.translator->translate(std::string(reinterpret_cast<const char*>(data), size));
        for (const db::oracle::Statement& statement : translation.statements) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(adapter.handle, statement.sql.c_str(), -1, &stmt, nullptr);
            sqlite3_finalize(stmt);
        }
    } catch (const db::Error&) {
    }
    return 0;
}
