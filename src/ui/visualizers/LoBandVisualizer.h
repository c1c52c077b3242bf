#pragma once

#include "ui/visualizers/ScopeVisualizer.h"

namespace subrava::dsp
{
class LoBandModule;
}

namespace subrava::ui
{
// The display of the low band module.
using LoBandVisualizer = ScopeVisualizer<dsp::LoBandModule>;
extern template class ScopeVisualizer<dsp::LoBandModule>;
} // namespace subrava::ui
