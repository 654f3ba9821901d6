#pragma once
// What the generator's steps share: the handle, the reference data, the
// day the stock is generated up to, and the rows earlier steps made that
// later ones point to. Each step draws from its own random stream, so the
// number of labels changes no master row.

#include <cstdint>
#include <map>
#include <vector>

#include "hostdb/generator/catalogue.h"
#include "hostdb/generator/random.h"
#include "hostdb/hostdb.h"

struct sqlite3;

namespace hostdb::generator {

struct Address {
    std::int64_t id;
    std::vector<std::int64_t> pallets;
};

struct SlaughterRecord {
    std::int64_t id;
    double day; // slaughter day (midnight)
};

struct Context {
    sqlite3* db;
    std::uint64_t seed;
    Catalogue catalogue;
    double today; // day number of the generation day's midnight
    std::map<std::int64_t, std::vector<Address>> addressesByChamber;
    std::vector<SlaughterRecord> slaughterRecords; // ascending by day
    std::vector<std::int64_t> receptions;
    std::vector<std::int64_t> returnReportItems;

    // The random stream of one step, named by a small number.
    Random stream(std::uint64_t step) const { return Random(seed * 0x100000001B3ull + step); }
};

// The steps, in the order build() runs them.
Credentials generateLogins(Context& context, const Options& options);
void generateLogo(Context& context);
void generateStorage(Context& context);
void generateSlaughter(Context& context);
void generateTrade(Context& context);
void generateLabels(Context& context, int count);

} // namespace hostdb::generator
