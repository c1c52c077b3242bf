#pragma once

#include "ui/visualizers/ScopeVisualizer.h"

namespace subrava::dsp
{
class ExciteModule;
}

namespace subrava::ui
{
// The display of the exciter module.
using ExciteVisualizer = ScopeVisualizer<dsp::ExciteModule>;
extern template class ScopeVisualizer<dsp::ExciteModule>;
} // namespace subrava::ui
