#pragma once

#include "ui/visualizers/ScopeVisualizer.h"

namespace subrava::dsp
{
class LoPassModule;
}

namespace subrava::ui
{
// The display of the low-pass module.
using LoPassVisualizer = ScopeVisualizer<dsp::LoPassModule>;
extern template class ScopeVisualizer<dsp::LoPassModule>;
} // namespace subrava::ui
