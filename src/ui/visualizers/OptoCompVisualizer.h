#pragma once

#include "ui/visualizers/ScopeVisualizer.h"

namespace subrava::dsp
{
class OptoCompModule;
}

namespace subrava::ui
{
// The display of the opto compressor module.
using OptoCompVisualizer = ScopeVisualizer<dsp::OptoCompModule>;
extern template class ScopeVisualizer<dsp::OptoCompModule>;
} // namespace subrava::ui
