#include "dsp/LoShelf.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void LoShelfModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this] { clearFilters(); });
}

void LoShelfModule::reset()
{
    resetFxModule (*this, [this] { clearFilters(); });
}

void LoShelfModule::setMonoSplitCutoff (double hz) noexcept
{
    splitter.setSplitFrequency (hz);
}

void LoShelfModule::clearFilters() noexcept
{
    for (auto& filter : filters)
        filter.reset();
}
} // namespace subrava::dsp
