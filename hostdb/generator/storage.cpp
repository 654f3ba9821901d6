// Storage addresses of every chamber and the pallets standing on them.
// Structured chambers get addresses "S-CC-NN-AA" (street, column, level,
// flat), a few of them written in lower case; the others get numbered
// positions. BUSCA, the address's search code, is chamber code * 1000 + n.

#include "hostdb/generator/context.h"
#include "hostdb/statement.h"

namespace hostdb::generator {
namespace {

QString structuredDescription(int street, int column, int level, int flat, bool lowerCase)
{
    // Streets 0 to 3 become the letters A to D, or a to d in lower case.
    const QChar letter = QLatin1Char(char((lowerCase ? 'a' : 'A') + street));
    // Street 1, column 3, level 2 and flat 1 give B-03-02-01.
    return QStringLiteral("%1-%2-%3-%4")
        .arg(letter)
        .arg(column, 2, 10, QLatin1Char('0'))
        .arg(level, 2, 10, QLatin1Char('0'))
        .arg(flat, 2, 10, QLatin1Char('0'));
}

std::vector<QString> descriptionsOf(const Chamber& chamber)
{
    std::vector<QString> descriptions;
    // A structured chamber gets 4 × 6 × 4 × 2 = 192 addresses, with street 3 of chamber 102 in
    // lower case; any other chamber gets 24, Posição 01 to Posição 24.
    if (chamber.structured) {
        for (int street = 0; street < 4; ++street)
            for (int column = 1; column <= 6; ++column)
                for (int level = 1; level <= 4; ++level)
                    for (int flat = 1; flat <= 2; ++flat)
                        descriptions.push_back(structuredDescription(
                            street, column, level, flat, chamber.code == 102 && street == 3));
    } else {
        for (int n = 1; n <= 24; ++n)
            descriptions.push_back(QStringLiteral("Posição %1").arg(n, 2, 10, QLatin1Char('0')));
    }
    return descriptions;
}

} // namespace

void generateStorage(Context& context)
{
    Random random = context.stream(2);
    Statement address(context.db, QStringLiteral("sql/demo/insert_address.sql"));
    Statement pallet(context.db, QStringLiteral("sql/demo/insert_pallet.sql"));
    std::int64_t nextAddress = 1;
    std::int64_t nextPallet = 1;
    for (const Chamber& chamber : context.catalogue.chambers) {
        // The code is pre-incremented before use, so chamber 102 gets search codes 102001 up to
        // 102192.
        std::int64_t search = chamber.code * 1000;
        for (const QString& description : descriptionsOf(chamber)) {
            Address a{nextAddress++, {}};
            // 5% of addresses are inactive.
            const bool active = !random.chance(0.05);
            address.execute(a.id, chamber.id, chamber.warehouse, ++search, description,
                            std::int64_t(active ? 1 : 0));
            // Half of the addresses get 1 to 3 pallets, dated 0 to 60 days back, with pallet ids
            // running on across all chambers.
            if (random.chance(0.5)) {
                for (auto n = random.between(1, 3); n > 0; --n) {
                    a.pallets.push_back(nextPallet);
                    pallet.execute(nextPallet++, a.id, context.today - double(random.between(0, 60)));
                }
            }
            // The address is pushed only after its pallets are made, so the labels step sees every
            // pallet of the address.
            context.addressesByChamber[chamber.id].push_back(a);
        }
    }
}

} // namespace hostdb::generator
