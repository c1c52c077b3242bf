#pragma once

#include "ui/visualizers/ScopeVisualizer.h"

namespace subrava::dsp
{
class BalanceModule;
}

namespace subrava::ui
{
// The display of the balance module.
using BalanceVisualizer = ScopeVisualizer<dsp::BalanceModule>;
extern template class ScopeVisualizer<dsp::BalanceModule>;
} // namespace subrava::ui
