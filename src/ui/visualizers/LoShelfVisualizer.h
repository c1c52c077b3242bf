#pragma once

#include "ui/visualizers/ScopeVisualizer.h"

namespace subrava::dsp
{
class LoShelfModule;
}

namespace subrava::ui
{
// The display of the low shelf module.
using LoShelfVisualizer = ScopeVisualizer<dsp::LoShelfModule>;
extern template class ScopeVisualizer<dsp::LoShelfModule>;
} // namespace subrava::ui
