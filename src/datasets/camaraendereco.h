#pragma once
// The before-open plan of Q_CamaraEndereco, the stock by chamber, storage
// address and pallet of break 14: unlike the other summaries it binds every
// parameter itself, the run binds none.

#include "datasets/beforeopen.h"

namespace datasets {

BeforeOpenPlan camaraEnderecoPlan();

} // namespace datasets
