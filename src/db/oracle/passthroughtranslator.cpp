/*
 * Supplies a Translator that leaves statements unchanged: translate returns the whole text as one
 * Statement with empty other members, and prepare does nothing.
 */
#include "db/oracle/translator.h"

namespace db::oracle {

namespace {

class PassThroughTranslator : public Translator {
public:
    Translation translate(const std::string& text) const override { return {{Statement{text, {}, {}}}}; }
    void prepare(sqlite3*) const override {}
};

} // namespace

std::unique_ptr<Translator> makePassThroughTranslator() { return std::make_unique<PassThroughTranslator>(); }

} // namespace db::oracle
