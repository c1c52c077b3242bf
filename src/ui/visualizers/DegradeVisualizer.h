#pragma once

#include "ui/visualizers/ScopeVisualizer.h"

namespace subrava::dsp
{
class DegradeModule;
}

namespace subrava::ui
{
// The display of the degrader module.
using DegradeVisualizer = ScopeVisualizer<dsp::DegradeModule>;
extern template class ScopeVisualizer<dsp::DegradeModule>;
} // namespace subrava::ui
