/*
 * Instantiates ScopeVisualizer once here for the header's extern template.
 */
#include "ui/visualizers/ExciteVisualizer.h"

namespace subrava::ui
{
template class ScopeVisualizer<dsp::ExciteModule>;
} // namespace subrava::ui
