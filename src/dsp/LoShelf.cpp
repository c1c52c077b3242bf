/*
 * Compiles the low-EQ body once for this module, as the header's extern declaration expects.
 */
#include "dsp/LoShelf.h"

namespace subrava::dsp
{
template class LowEqFxModule<LoShelfModule>;
} // namespace subrava::dsp
