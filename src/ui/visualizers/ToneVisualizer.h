#pragma once

#include "ui/visualizers/ScopeVisualizer.h"

namespace subrava::dsp
{
class ToneModule;
}

namespace subrava::ui
{
// The display of the tone module.
using ToneVisualizer = ScopeVisualizer<dsp::ToneModule>;
extern template class ScopeVisualizer<dsp::ToneModule>;
} // namespace subrava::ui
