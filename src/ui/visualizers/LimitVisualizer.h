#pragma once

#include "ui/visualizers/ScopeVisualizer.h"

namespace subrava::dsp
{
class LimitModule;
}

namespace subrava::ui
{
// The display of the limiter module.
using LimitVisualizer = ScopeVisualizer<dsp::LimitModule>;
extern template class ScopeVisualizer<dsp::LimitModule>;
} // namespace subrava::ui
