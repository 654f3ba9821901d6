#pragma once
// The parameters every summary dataset shares, bound by the report run from
// the run's filters before it opens the summary of the chosen break.

#include <optional>

#include "datasets/filterstate.h"

namespace db {
class Query;
}

namespace datasets {

// What a break binds besides the shared parameters: AGRUPA_SIF and
// AGRUPA_VALIDADE of the product summaries; unset ones are not bound.
struct Agrupamento {
    std::optional<double> sif;
    std::optional<double> validade;
};

// Binds the shared parameters of `resumo` from `state`. The slaughter-
// classification break (11) binds only Tendal of the product types. Throws
// db::Error when a field is not a number or the query lacks a parameter.
void bindSharedParameters(db::Query& resumo, const FilterState& state, const Agrupamento& agrupa);

} // namespace datasets
