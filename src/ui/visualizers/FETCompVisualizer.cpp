/*
 * Instantiates ScopeVisualizer once here for the header's extern template.
 */
#include "ui/visualizers/FETCompVisualizer.h"

namespace subrava::ui
{
template class ScopeVisualizer<dsp::FETCompModule>;
} // namespace subrava::ui
