/*
 * Explicitly instantiates the bare FX skeleton for the Balance module.
 */
#include "dsp/Balance.h"

namespace subrava::dsp
{
template class BareFxModule<BalanceModule>;
} // namespace subrava::dsp
