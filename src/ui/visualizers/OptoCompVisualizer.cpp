/*
 * Instantiates the opto compressor display template here, matching the header's extern
 * declaration.
 */
#include "ui/visualizers/OptoCompVisualizer.h"

namespace subrava::ui
{
template class ScopeVisualizer<dsp::OptoCompModule>;
} // namespace subrava::ui
