/*
 * Instantiates the tone display template here, matching the header's extern declaration.
 */
#include "ui/visualizers/ToneVisualizer.h"

namespace subrava::ui
{
template class ScopeVisualizer<dsp::ToneModule>;
} // namespace subrava::ui
