/*
 * Instantiates the odd saturation display template here, matching the header's extern declaration.
 */
#include "ui/visualizers/OddSatVisualizer.h"

namespace subrava::ui
{
template class ScopeVisualizer<dsp::OddSatModule>;
} // namespace subrava::ui
