/*
 * Instantiates the tape display template here, matching the header's extern declaration.
 */
#include "ui/visualizers/TapeVisualizer.h"

namespace subrava::ui
{
template class ScopeVisualizer<dsp::TapeModule>;
} // namespace subrava::ui
