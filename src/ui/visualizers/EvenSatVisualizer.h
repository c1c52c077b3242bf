#pragma once

#include "ui/visualizers/ScopeVisualizer.h"

namespace subrava::dsp
{
class EvenSatModule;
}

namespace subrava::ui
{
// The display of the even saturation module.
using EvenSatVisualizer = ScopeVisualizer<dsp::EvenSatModule>;
extern template class ScopeVisualizer<dsp::EvenSatModule>;
} // namespace subrava::ui
