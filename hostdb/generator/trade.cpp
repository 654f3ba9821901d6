// Product receptions from suppliers and the customers' return reports that
// labels of species REC and DEV come from. Some receptions have no
// supplier and some return reports no customer.

#include "hostdb/generator/context.h"
#include "hostdb/statement.h"

namespace hostdb::generator {

void generateTrade(Context& context)
{
    Random random = context.stream(4);
    Statement reception(context.db, QStringLiteral("sql/demo/insert_reception.sql"));
    for (std::int64_t id = 1; id <= 60; ++id) {
        const std::optional<std::int64_t> supplier =
            random.chance(0.1) ? std::nullopt : std::optional(random.pick(context.catalogue.entities));
        reception.execute(id, supplier, context.today - double(random.between(0, 300)));
        context.receptions.push_back(id);
    }
    Statement report(context.db, QStringLiteral("sql/demo/insert_return_report.sql"));
    Statement reportItem(context.db, QStringLiteral("sql/demo/insert_return_report_item.sql"));
    std::int64_t nextItem = 1;
    for (std::int64_t id = 1; id <= 40; ++id) {
        const std::optional<std::int64_t> customer =
            random.chance(0.1) ? std::nullopt : std::optional(random.pick(context.catalogue.customers));
        report.execute(id, customer, context.today - double(random.between(0, 300)));
        for (auto n = random.between(1, 4); n > 0; --n) {
            reportItem.execute(nextItem, id);
            context.returnReportItems.push_back(nextItem++);
        }
    }
}

} // namespace hostdb::generator
