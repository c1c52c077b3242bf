/*
 * Instantiates the low-shelf display template here, matching the header's extern declaration.
 */
#include "ui/visualizers/LoShelfVisualizer.h"

namespace subrava::ui
{
template class ScopeVisualizer<dsp::LoShelfModule>;
} // namespace subrava::ui
