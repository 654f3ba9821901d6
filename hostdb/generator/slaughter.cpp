// Cattle purchase orders, slaughter lots and the animals slaughtered in
// them, each with its carcass weighing (class) and the nomenclature and
// slaughter line of both bands. Companies 1 and 2 slaughter, over the 400
// days before the generation day.

#include "hostdb/generator/context.h"
#include "hostdb/statement.h"

namespace hostdb::generator {

void generateSlaughter(Context& context)
{
    Random random = context.stream(3);
    Statement order(context.db, QStringLiteral("sql/demo/insert_cattle_order.sql"));
    Statement lot(context.db, QStringLiteral("sql/demo/insert_slaughter_lot.sql"));
    Statement weighing(context.db, QStringLiteral("sql/demo/insert_carcass_weighing.sql"));
    Statement record(context.db, QStringLiteral("sql/demo/insert_slaughter_record.sql"));
    const Catalogue& c = context.catalogue;
    std::int64_t nextLot = 1;
    std::int64_t nextRecord = 1;
    std::map<std::int64_t, std::int64_t> lotNumber;
    // Days run oldest first, so slaughterRecords grows in ascending day order, which the label
    // step's binary search needs.
    for (int daysAgo = 400; daysAgo >= 0; --daysAgo) {
        const double day = context.today - daysAgo;
        // Numbers the day's lots across both companies: 1, or 1 and 2 when both companies
        // slaughter that day.
        int sequence = 0;
        for (const std::int64_t company : {1, 2}) {
            // Company 1 slaughters on 45% of days and company 2 on 25%.
            if (!random.chance(company == 1 ? 0.45 : 0.25))
                continue;
            // One id serves both the order and its lot, and lotNumber numbers each company's lots
            // from 1.
            const std::int64_t id = nextLot++;
            // Cattle are ordered 2 to 10 days before slaughter.
            order.execute(id, company, day - double(random.between(2, 10)));
            lot.execute(id, id, ++lotNumber[company], day, std::int64_t(++sequence));
            for (auto n = random.between(8, 24), animal = std::int64_t(1); animal <= n; ++animal) {
                const std::int64_t recordId = nextRecord++;
                std::optional<std::int64_t> weighed;
                // 95% of animals are weighed; the weighing reuses the record's id, which the
                // record then references, or null otherwise.
                if (!random.chance(0.05)) {
                    weighed = recordId;
                    const std::int64_t carcassClass = random.pick(c.carcassClasses);
                    weighing.execute(recordId, carcassClass, random.real(220.0, 340.0));
                }
                // Band B's nomenclature and line are null 30% of the time, while band A always has
                // both.
                const std::optional<std::int64_t> nomenclatureB =
                    random.chance(0.3) ? std::nullopt : std::optional(random.pick(c.nomenclatures));
                const std::optional<std::int64_t> lineB =
                    random.chance(0.3) ? std::nullopt : std::optional(random.pick(c.slaughterLines));
                const std::int64_t nomenclatureA = random.pick(c.nomenclatures);
                const std::int64_t lineA = random.pick(c.slaughterLines);
                record.execute(recordId, id, animal, weighed, nomenclatureA, nomenclatureB, lineA, lineB);
                context.slaughterRecords.push_back({recordId, day});
            }
        }
    }
}

} // namespace hostdb::generator
