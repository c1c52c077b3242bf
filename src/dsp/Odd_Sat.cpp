#include "dsp/Odd_Sat.h"

namespace subrava::dsp
{
template class BareFxModule<OddSatModule>;
} // namespace subrava::dsp
