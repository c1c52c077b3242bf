#include "dsp/LoPass.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void LoPassModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this] { clearFilters(); });
}

void LoPassModule::reset()
{
    resetFxModule (*this, [this]
    {
        clearFilters();
        q = 0.71f;
    });
}

void LoPassModule::setMonoSplitCutoff (double hz) noexcept
{
    splitter.setSplitFrequency (hz);
}

void LoPassModule::clearFilters() noexcept
{
    for (auto& filter : filters)
        filter.reset();
}
} // namespace subrava::dsp
