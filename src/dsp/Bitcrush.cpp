/*
 * Explicitly instantiates BareFxModule for the bit crusher, which the header's extern declaration
 * defers to here.
 */
#include "dsp/Bitcrush.h"

namespace subrava::dsp
{
template class BareFxModule<BitcrushModule>;
} // namespace subrava::dsp
