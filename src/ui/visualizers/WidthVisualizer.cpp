/*
 * Instantiates the width display template here, matching the header's extern declaration.
 */
#include "ui/visualizers/WidthVisualizer.h"

namespace subrava::ui
{
template class ScopeVisualizer<dsp::WidthModule>;
} // namespace subrava::ui
