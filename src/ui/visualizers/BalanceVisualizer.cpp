/*
 * Instantiates ScopeVisualizer once here for the header's extern template.
 */
#include "ui/visualizers/BalanceVisualizer.h"

namespace subrava::ui
{
template class ScopeVisualizer<dsp::BalanceModule>;
} // namespace subrava::ui
