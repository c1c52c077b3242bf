#pragma once

#include "ui/visualizers/ScopeVisualizer.h"

namespace subrava::dsp
{
class BitcrushModule;
}

namespace subrava::ui
{
// The display of the bit crusher module.
using BitcrushVisualizer = ScopeVisualizer<dsp::BitcrushModule>;
extern template class ScopeVisualizer<dsp::BitcrushModule>;
} // namespace subrava::ui
