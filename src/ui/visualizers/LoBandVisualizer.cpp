/*
 * Instantiates ScopeVisualizer for dsp::LoBandModule once, in this file.
 */
#include "ui/visualizers/LoBandVisualizer.h"

namespace subrava::ui
{
template class ScopeVisualizer<dsp::LoBandModule>;
} // namespace subrava::ui
