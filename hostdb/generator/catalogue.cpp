/*
 * Loads the reference lists the generator builds on by running one stored query per list and
 * copying its rows into vectors and maps. Plain key lists take column 0 of each row. The
 * per-company maps put column 0 under the company in column 1. Warehouses, chambers and products
 * are filled field by field in column order, with a nonzero integer read as true. Catalogue::read
 * runs the queries in turn and returns the whole Catalogue.
 */
#include "hostdb/generator/catalogue.h"

#include "hostdb/statement.h"

namespace hostdb::generator {
namespace {

std::vector<std::int64_t> readKeys(sqlite3* db, const char* resource)
{
    Statement query(db, QString::fromLatin1(resource));
    std::vector<std::int64_t> keys;
    while (query.next())
        keys.push_back(query.integer(0));
    return keys;
}

std::map<std::int64_t, std::vector<std::int64_t>> readByCompany(sqlite3* db, const char* resource)
{
    Statement query(db, QString::fromLatin1(resource));
    std::map<std::int64_t, std::vector<std::int64_t>> keys;
    // operator[] makes an empty list the first time a company shows up, so only companies with at
    // least one row get a key; rows (7, 1) and (8, 1) give {1: [7, 8]}.
    while (query.next())
        keys[query.integer(1)].push_back(query.integer(0));
    return keys;
}

} // namespace

Catalogue Catalogue::read(sqlite3* db)
{
    Catalogue c;
    c.companies = readKeys(db, "sql/demo/read_companies.sql");
    Statement warehouses(db, QStringLiteral("sql/demo/read_warehouses.sql"));
    while (warehouses.next())
        c.warehouses.push_back({warehouses.integer(0), warehouses.integer(1), warehouses.integer(2) != 0});
    Statement chambers(db, QStringLiteral("sql/demo/read_chambers.sql"));
    while (chambers.next()) {
        c.chambers.push_back({chambers.integer(0), chambers.integer(1), chambers.integer(2),
                              chambers.integer(3) != 0});
    }
    Statement products(db, QStringLiteral("sql/demo/read_products.sql"));
    while (products.next()) {
        c.products.push_back({products.integer(0), products.text(1), products.text(2),
                              products.integer(3), int(products.integer(4))});
    }
    c.contractsByCompany = readByCompany(db, "sql/demo/read_contracts.sql");
    c.sifByCompany = readByCompany(db, "sql/demo/read_sif.sql");
    c.nomenclatures = readKeys(db, "sql/demo/read_nomenclatures.sql");
    c.carcassClasses = readKeys(db, "sql/demo/read_carcass_classes.sql");
    c.slaughterLines = readKeys(db, "sql/demo/read_slaughter_lines.sql");
    c.entities = readKeys(db, "sql/demo/read_entities.sql");
    c.customers = readKeys(db, "sql/demo/read_customers.sql");
    return c;
}

} // namespace hostdb::generator
