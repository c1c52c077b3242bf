/*
 * Instantiates ScopeVisualizer once here for the header's extern template.
 */
#include "ui/visualizers/DegradeVisualizer.h"

namespace subrava::ui
{
template class ScopeVisualizer<dsp::DegradeModule>;
} // namespace subrava::ui
