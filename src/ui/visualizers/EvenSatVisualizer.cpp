/*
 * Instantiates ScopeVisualizer once here for the header's extern template.
 */
#include "ui/visualizers/EvenSatVisualizer.h"

namespace subrava::ui
{
template class ScopeVisualizer<dsp::EvenSatModule>;
} // namespace subrava::ui
