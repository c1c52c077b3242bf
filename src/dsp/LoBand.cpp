/*
 * Compiles the low-EQ body once for this module, as the header's extern declaration expects.
 */
#include "dsp/LoBand.h"

namespace subrava::dsp
{
template class LowEqFxModule<LoBandModule>;
} // namespace subrava::dsp
