#pragma once

#include "ui/visualizers/ScopeVisualizer.h"

namespace subrava::dsp
{
class WidthModule;
}

namespace subrava::ui
{
// The display of the width module.
using WidthVisualizer = ScopeVisualizer<dsp::WidthModule>;
extern template class ScopeVisualizer<dsp::WidthModule>;
} // namespace subrava::ui
