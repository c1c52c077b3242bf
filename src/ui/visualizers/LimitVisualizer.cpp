/*
 * Instantiates ScopeVisualizer once here for the header's extern template.
 */
#include "ui/visualizers/LimitVisualizer.h"

namespace subrava::ui
{
template class ScopeVisualizer<dsp::LimitModule>;
} // namespace subrava::ui
