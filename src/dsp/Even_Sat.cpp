/*
 * Explicitly instantiates BareFxModule for the even saturator, which the header's extern
 * declaration defers to here.
 */
#include "dsp/Even_Sat.h"

namespace subrava::dsp
{
template class BareFxModule<EvenSatModule>;
} // namespace subrava::dsp
