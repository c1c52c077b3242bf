#pragma once

#include "ui/visualizers/ScopeVisualizer.h"

namespace subrava::dsp
{
class TapeModule;
}

namespace subrava::ui
{
// The display of the tape module.
using TapeVisualizer = ScopeVisualizer<dsp::TapeModule>;
extern template class ScopeVisualizer<dsp::TapeModule>;
} // namespace subrava::ui
