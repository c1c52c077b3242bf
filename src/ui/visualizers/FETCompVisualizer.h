#pragma once

#include "ui/visualizers/ScopeVisualizer.h"

namespace subrava::dsp
{
class FETCompModule;
}

namespace subrava::ui
{
// The display of the FET compressor module.
using FETCompVisualizer = ScopeVisualizer<dsp::FETCompModule>;
extern template class ScopeVisualizer<dsp::FETCompModule>;
} // namespace subrava::ui
