// The labels: 'E' boxes of every category and 'G' records of quarters,
// over 400 days up to the generation day, in every warehouse, chamber and
// state the report tells apart, with the production plans, traceability
// codes, separation lots and slaughter quarters they come from.

#include <algorithm>
#include <cmath>

#include "hostdb/generator/context.h"
#include "hostdb/statement.h"

namespace hostdb::generator {
namespace {

using Key = std::pair<std::int64_t, std::int64_t>;
using OptionalId = std::optional<std::int64_t>;

// Rounds at the given number of decimals: rounded(97.12345, 3) scales to 97123.45, rounds to 97123
// and returns 97.123.
double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

class LabelWriter {
public:
    // Each statement is prepared once here and executed for every row of its kind; every draw
    // comes from stream 5, in the order write() makes them.
    explicit LabelWriter(Context& context)
        : c_(context), random_(context.stream(5)),
          label_(context.db, QStringLiteral("sql/demo/insert_label.sql")),
          quarter_(context.db, QStringLiteral("sql/demo/insert_quarter.sql")),
          plan_(context.db, QStringLiteral("sql/demo/insert_plan.sql")),
          planItem_(context.db, QStringLiteral("sql/demo/insert_plan_item.sql")),
          separationLot_(context.db, QStringLiteral("sql/demo/insert_separation_lot.sql")),
          preLabel_(context.db, QStringLiteral("sql/demo/insert_pre_label.sql")),
          automatic_(context.db, QStringLiteral("sql/demo/insert_automatic_production.sql")),
          receptionItem_(context.db, QStringLiteral("sql/demo/insert_reception_item.sql")),
          returnItem_(context.db, QStringLiteral("sql/demo/insert_return_item.sql"))
    {
        for (const Product& p : c_.catalogue.products) {
            if (p.category == QLatin1String("CCO"))
                quarters_.push_back(p);
        }
    }

    void write(std::int64_t id);

private:
    std::int64_t pickCompany();
    const Warehouse& pickWarehouse(std::int64_t company);
    std::int64_t planOf(std::int64_t company, double day);
    const std::vector<std::int64_t>& itemsOf(std::int64_t company, std::int64_t plan, const Product& product);
    std::int64_t separationLotOf(double day);
    std::int64_t preLabelOf(std::int64_t plan, const Product& product, double day);
    OptionalId slaughterRecordUpTo(double day);
    QString speciesOf(bool record);
    double weightOf(const Product& product, bool record);
    std::int64_t quantityOf(const Product& product);

    Context& c_;
    Random random_;
    Statement label_, quarter_, plan_, planItem_, separationLot_, preLabel_, automatic_,
        receptionItem_, returnItem_;
    std::vector<Product> quarters_;
    // Caches of rows already inserted, so each plan, plan item set, separation lot set and
    // pre-label is made once per key and then reused.
    std::map<Key, std::int64_t> plans_;
    std::map<Key, std::vector<std::int64_t>> planItems_;
    std::map<std::int64_t, std::vector<std::int64_t>> separationLots_;
    std::map<Key, std::int64_t> preLabels_;
    std::int64_t nextPlanItem_ = 1, nextSeparationLot_ = 1, nextPreLabel_ = 1, nextAutomatic_ = 1,
                 nextQuarter_ = 1, nextReceptionItem_ = 1, nextReturnItem_ = 1;
};

std::int64_t LabelWriter::pickCompany()
{
    const auto& companies = c_.catalogue.companies;
    const double r = random_.real();
    // About 60% of labels go to the first company, 30% to the second and 10% to the third; with
    // two companies, r = 0.95 gives index 2, which is clamped to 1.
    const std::size_t index = r < 0.6 ? 0 : r < 0.9 ? 1 : 2;
    return companies[std::min(index, companies.size() - 1)];
}

// Company 1 keeps a few labels in its deactivated warehouse; the
// quarantine warehouse 21 holds fewer labels than the main one.
const Warehouse& LabelWriter::pickWarehouse(std::int64_t company)
{
    std::vector<const Warehouse*> candidates;
    for (const Warehouse& w : c_.catalogue.warehouses) {
        // An inactive warehouse joins the candidates with 2% chance, and that draw is made only
        // for inactive warehouses.
        if (w.company == company && (w.active || random_.chance(0.02)))
            candidates.push_back(&w);
    }
    const Warehouse* chosen = candidates[std::size_t(random_.next() % candidates.size())];
    // Once drawn, warehouse 21 yields 60% of the time to the company's first candidate.
    if (chosen->code == 21 && random_.chance(0.6))
        chosen = candidates.front();
    return *chosen;
}

std::int64_t LabelWriter::planOf(std::int64_t company, double day)
{
    // Keyed by the whole day number, so there is one plan per company per day, with ids numbered
    // in creation order.
    const Key key{company, std::int64_t(day)};
    const auto found = plans_.find(key);
    if (found != plans_.end())
        return found->second;
    const auto id = std::int64_t(plans_.size() + 1);
    plan_.execute(id, company, day, QStringLiteral("Plano de produção %1").arg(id));
    plans_.emplace(key, id);
    return id;
}

// A plan has one item per product it made, with a traceability code or
// none; now and then a second item of the same product.
const std::vector<std::int64_t>& LabelWriter::itemsOf(std::int64_t company, std::int64_t plan,
                                                      const Product& product)
{
    // An empty entry, new from operator[], means the plan's items for this product have not been
    // made yet.
    auto& items = planItems_[{plan, product.id}];
    if (!items.empty())
        return items;
    const auto contracts = c_.catalogue.contractsByCompany.find(company);
    for (int n = random_.chance(0.05) ? 2 : 1; n > 0; --n) {
        const OptionalId order = contracts == c_.catalogue.contractsByCompany.end()
            ? std::nullopt : OptionalId(random_.pick(contracts->second));
        // One item in five has no code. Otherwise company 1, plan 37, a product code ending in
        // 2345 and the first item give 01, 0037, 2345 and 01 joined: 010037234501.
        const QString code = random_.chance(0.2) ? QString()
            : QStringLiteral("%1%2%3%4")
                  .arg(company, 2, 10, QLatin1Char('0'))
                  .arg(plan % 10000, 4, 10, QLatin1Char('0'))
                  .arg(product.code.right(4), 4, QLatin1Char('0'))
                  .arg(items.size() + 1, 2, 10, QLatin1Char('0'));
        planItem_.execute(nextPlanItem_, plan, product.id, order, company, code);
        items.push_back(nextPlanItem_++);
    }
    return items;
}

std::int64_t LabelWriter::separationLotOf(double day)
{
    // A day's one to three lots, numbered 1 to n, are made on the day's first request; each call
    // then draws one of them.
    auto& lots = separationLots_[std::int64_t(day)];
    if (lots.empty()) {
        for (std::int64_t sequence = 1, n = random_.between(1, 3); sequence <= n; ++sequence) {
            separationLot_.execute(nextSeparationLot_, day, sequence);
            lots.push_back(nextSeparationLot_++);
        }
    }
    return random_.pick(lots);
}

std::int64_t LabelWriter::preLabelOf(std::int64_t plan, const Product& product, double day)
{
    // There is one pre-label per plan and product, and its separation lot is drawn only when the
    // pre-label is first made.
    const Key key{plan, product.id};
    const auto found = preLabels_.find(key);
    if (found != preLabels_.end())
        return found->second;
    const std::int64_t id = nextPreLabel_++;
    preLabel_.execute(id, plan, product.id, separationLotOf(day));
    preLabels_.emplace(key, id);
    return id;
}

OptionalId LabelWriter::slaughterRecordUpTo(double day)
{
    const auto& records = c_.slaughterRecords;
    // Records are ascending by day, so every record before upper_bound is on or before day. Days
    // 10, 10 and 12 with day 11 leave the first two, and an empty range yields nullopt.
    const auto end = std::upper_bound(records.begin(), records.end(), day,
                                      [](double d, const SlaughterRecord& r) { return d < r.day; });
    if (end == records.begin())
        return std::nullopt;
    return records[std::size_t(random_.next() % std::uint64_t(end - records.begin()))].id;
}

QString LabelWriter::speciesOf(bool record)
{
    // Records are always PRD; other labels are PRD 80%, REC 7%, DEV 5%, TRF 4%, REP 3% and AJE 1%
    // of the time.
    if (record)
        return QStringLiteral("PRD");
    const double r = random_.real();
    return r < 0.80 ? QStringLiteral("PRD") : r < 0.87 ? QStringLiteral("REC")
         : r < 0.92 ? QStringLiteral("DEV") : r < 0.96 ? QStringLiteral("TRF")
         : r < 0.99 ? QStringLiteral("REP") : QStringLiteral("AJE");
}

double LabelWriter::weightOf(const Product& product, bool record)
{
    // Records weigh 95 to 140, and any category besides CCO, CSO and MIU takes 18 to 26; every
    // weight is rounded to three decimals.
    if (record)
        return rounded(random_.real(95.0, 140.0), 3);
    const QString& k = product.category;
    const double w = k == QLatin1String("CCO") ? random_.real(55.0, 125.0)
                   : k == QLatin1String("CSO") ? random_.real(8.0, 32.0)
                   : k == QLatin1String("MIU") ? random_.real(4.0, 22.0)
                                               : random_.real(18.0, 26.0);
    return rounded(w, 3);
}

std::int64_t LabelWriter::quantityOf(const Product& product)
{
    if (product.category == QLatin1String("CSO"))
        return random_.between(1, 12);
    if (product.category == QLatin1String("MIU"))
        return random_.between(1, 20);
    return 1;
}

void LabelWriter::write(std::int64_t id)
{
    const Catalogue& cat = c_.catalogue;
    const std::int64_t company = pickCompany();
    const Warehouse& warehouse = pickWarehouse(company);
    // About 12% of labels are 'G' records of a CCO product.
    const bool record = random_.chance(0.12);
    const Product& product = record ? random_.pick(quarters_) : random_.pick(cat.products);

    // One label in twenty is 151 to 400 days old; the rest are 0 to 150 days old.
    const std::int64_t age = random_.chance(0.05) ? random_.between(151, 400) : random_.between(0, 150);
    const double day = c_.today - double(age);
    // A plant records the production day; only the recent 'G' records keep
    // a time of day, which the days-in-stock rules of the 'G' branch tell
    // apart from midnight. The draw is made for every label, so that the
    // rest of the data does not depend on it.
    const double timeOfDay = random_.real(0.25, 0.75);
    const double produced = day + (record && age <= 2 ? timeOfDay : 0.0);
    // A label is printed within 1.5 days of production, or within 0.1 day for today's labels;
    // validity counts from the midnight day, not from the production time.
    const double labelled = produced + random_.real(0.0, age > 0 ? 1.5 : 0.1);
    const double validity = day + product.validityDays;

    OptionalId chamber, address, pallet;
    std::vector<const Chamber*> chambers;
    for (const Chamber& ch : cat.chambers) {
        if (ch.warehouse == warehouse.code)
            chambers.push_back(&ch);
    }
    // Chamber, address and pallet are set with 70%, 85% and 60% chance, each only after the one
    // before it is set and only when it has candidates.
    if (!chambers.empty() && random_.chance(0.7)) {
        const Chamber& ch = *chambers[std::size_t(random_.next() % chambers.size())];
        chamber = ch.id;
        const auto& addresses = c_.addressesByChamber[ch.id];
        if (!addresses.empty() && random_.chance(0.85)) {
            const Address& a = random_.pick(addresses);
            address = a.id;
            if (!a.pallets.empty() && random_.chance(0.6))
                pallet = random_.pick(a.pallets);
        }
    }

    OptionalId contract;
    // Below 0.4 the label takes one of its company's contracts. A company with none falls through,
    // so a draw of 0.3 then gives contract 0, as any draw below 0.42 does.
    const double contractDraw = random_.real();
    const auto contracts = cat.contractsByCompany.find(company);
    if (contractDraw < 0.4 && contracts != cat.contractsByCompany.end())
        contract = random_.pick(contracts->second);
    else if (contractDraw < 0.42)
        contract = 0;

    // 'E' boxes leave stock expedited or cancelled; 'G' records by their
    // exit release. Exit dates are missing only for old labels and in the
    // quarantine warehouse 21.
    std::int64_t expedited = 0, cancelled = 0;
    std::optional<std::int64_t> releasedIn, releasedOut;
    if (record) {
        releasedIn = random_.chance(0.85) ? 1 : 0;
        releasedOut = random_.chance(0.15) ? 1 : 0;
    } else {
        // Below 0.08 the box is expedited, from 0.08 to 0.10 it is cancelled, and it is never
        // both.
        const double state = random_.real();
        expedited = state < 0.08 ? 1 : 0;
        cancelled = state >= 0.08 && state < 0.10 ? 1 : 0;
    }
    std::optional<double> exit;
    if (expedited || cancelled || releasedOut == 1) {
        // The chance is drawn for warehouse 21 or for labels over 100 days old, records included,
        // but only boxes stay undated.
        const bool undated = (warehouse.code == 21 || age > 100) && random_.chance(0.3) && !record;
        // The exit lies between labelling and today + 0.9, and max clamps the span to zero. A
        // record of yesterday produced at 0.7 and labelled 1.4 later (today + 1.1) exits at its
        // labelling.
        if (!undated)
            exit = labelled + random_.real() * std::max(0.0, c_.today + 0.9 - labelled);
    }

    const QString species = speciesOf(record);
    OptionalId receptionItem, returnItem;
    // Uses the receptions and return report items of the trade step, which must therefore run
    // before this one.
    if (species == QLatin1String("REC") && random_.chance(0.85)) {
        receptionItem = nextReceptionItem_++;
        receptionItem_.execute(*receptionItem, random_.pick(c_.receptions), product.id);
    } else if (species == QLatin1String("DEV") && random_.chance(0.85)) {
        returnItem = nextReturnItem_++;
        returnItem_.execute(*returnItem, random_.pick(c_.returnReportItems));
    }

    OptionalId plan, planItem;
    // 92% of labels come from their company's plan of the day.
    if (random_.chance(0.92)) {
        plan = planOf(company, day);
        planItem = random_.pick(itemsOf(company, *plan, product));
    }

    std::int64_t conservation = product.conservation;
    // One label in twenty with conservation at most 2 takes 3 minus it, which swaps 1 and 2.
    if (random_.chance(0.05) && conservation <= 2)
        conservation = 3 - conservation;

    OptionalId nomenclature, carcassClass;
    // Records always carry a carcass class, and a nomenclature nine times in ten.
    if (record) {
        if (!random_.chance(0.1))
            nomenclature = random_.pick(cat.nomenclatures);
        carcassClass = random_.pick(cat.carcassClasses);
    }

    const std::optional<double> weight =
        random_.chance(0.01) ? std::nullopt : std::optional(weightOf(product, record));
    const std::int64_t quantity = quantityOf(product);
    // at() throws std::out_of_range if the chosen company has no SIF row.
    const std::int64_t sif = random_.pick(cat.sifByCompany.at(company));
    const std::int64_t blocked = random_.chance(0.03) ? 1 : 0;
    label_.execute(id, 100000 + id, record ? QStringLiteral("G") : QStringLiteral("E"), product.id,
                   weight, quantity, warehouse.code, chamber, address, pallet, produced,
                   labelled, validity, exit, contract, sif, blocked, cancelled, expedited, releasedIn,
                   releasedOut, species, conservation, plan, planItem, nomenclature, carcassClass,
                   receptionItem, returnItem);

    // 85% of CCO boxes get a quarter of a slaughter record on or before their day, with band 1 or
    // 2, or, one time in twenty, none.
    if (!record && product.category == QLatin1String("CCO") && random_.chance(0.85)) {
        if (const OptionalId slaughter = slaughterRecordUpTo(day)) {
            const OptionalId band = random_.chance(0.05) ? std::nullopt : OptionalId(random_.between(1, 2));
            quarter_.execute(nextQuarter_++, id, *slaughter, band);
        }
    }
    // Half of the boxes with a plan item also get an automatic-production row through the
    // pre-label of their plan and product.
    if (!record && planItem && random_.chance(0.5))
        automatic_.execute(nextAutomatic_++, preLabelOf(*plan, product, day), id);
}

} // namespace

void generateLabels(Context& context, int count)
{
    // Ids run from 1 to count, so a count of zero or less writes nothing; each label's draws
    // follow those of the earlier labels.
    LabelWriter writer(context);
    for (std::int64_t id = 1; id <= count; ++id)
        writer.write(id);
}

} // namespace hostdb::generator
