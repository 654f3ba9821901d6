#pragma once
// The age of the stock: per product line, the boxes in stock by days since
// production, in five bands. The bands follow how a meat plant's stock
// ages: the first week (chilled product still fresh), the rest of the first
// month (chilled product near its end, frozen product settled), the
// quarter, the half year (the usual limit of frozen product's shelf life
// the plant plans sales within), and what stands beyond it.

#include <array>
#include <vector>

#include <QString>

namespace datasets {
struct FilterState;
}

namespace report {

inline constexpr int stockAgeBands = 5;

// The band captions, youngest first.
const std::array<QString, stockAgeBands>& stockAgeBandCaptions();

struct StockAgeLine {
    QString linha; // code and description, as the summary by line prints it
    std::array<double, stockAgeBands> caixas{};
    double total() const;
};

struct StockAge {
    std::vector<StockAgeLine> linhas;
    // The boxes of band b over every line.
    double bandTotal(int b) const;
    double total() const;
};

// The figures under the run's filters, those of the summary by line: one
// statement (sql/idade_estoque.sql), its blocks switched and its
// parameters bound as that summary's are. Throws what the query throws.
StockAge readStockAge(const datasets::FilterState& filtros);

} // namespace report
