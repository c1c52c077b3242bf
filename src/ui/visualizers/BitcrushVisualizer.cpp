/*
 * Instantiates ScopeVisualizer once here for the header's extern template.
 */
#include "ui/visualizers/BitcrushVisualizer.h"

namespace subrava::ui
{
template class ScopeVisualizer<dsp::BitcrushModule>;
} // namespace subrava::ui
