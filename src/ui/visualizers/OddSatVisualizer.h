#pragma once

#include "ui/visualizers/ScopeVisualizer.h"

namespace subrava::dsp
{
class OddSatModule;
}

namespace subrava::ui
{
// The display of the odd saturation module.
using OddSatVisualizer = ScopeVisualizer<dsp::OddSatModule>;
extern template class ScopeVisualizer<dsp::OddSatModule>;
} // namespace subrava::ui
