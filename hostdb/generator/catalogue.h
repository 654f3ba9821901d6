#pragma once
// The fixed reference data the generator builds on, read back from the
// database after data/reference.sql has loaded it.

#include <cstdint>
#include <map>
#include <vector>

#include <QString>

struct sqlite3;

namespace hostdb::generator {

struct Warehouse {
    std::int64_t code;
    std::int64_t company;
    bool active;
};

struct Chamber {
    std::int64_t id;
    std::int64_t code;
    std::int64_t warehouse;
    bool structured; // its addresses' descriptions have street, column, level, flat
};

struct Product {
    std::int64_t id;
    QString code;
    QString category; // CCO, CSO, MIU, SUB
    std::int64_t conservation;
    int validityDays;
};

struct Catalogue {
    std::vector<std::int64_t> companies;
    std::vector<Warehouse> warehouses;
    std::vector<Chamber> chambers;
    std::vector<Product> products;
    std::map<std::int64_t, std::vector<std::int64_t>> contractsByCompany;
    std::map<std::int64_t, std::vector<std::int64_t>> sifByCompany;
    std::vector<std::int64_t> nomenclatures;
    std::vector<std::int64_t> carcassClasses;
    std::vector<std::int64_t> slaughterLines;
    std::vector<std::int64_t> entities;
    std::vector<std::int64_t> customers;

    // Reads every list; throws Error when a query fails.
    static Catalogue read(sqlite3* db);
};

} // namespace hostdb::generator
