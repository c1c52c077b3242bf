/*
 * Instantiates the shared module frame for warmth here, matching the header's extern template.
 */
#include "dsp/Warmth.h"

namespace subrava::dsp
{
template class BareFxModule<WarmthModule>;
} // namespace subrava::dsp
