#include "dsp/LoBand.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void LoBandModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this] { clearFilters(); });
}

void LoBandModule::reset()
{
    resetFxModule (*this, [this] { clearFilters(); });
}

void LoBandModule::setMonoSplitCutoff (double hz) noexcept
{
    splitter.setSplitFrequency (hz);
}

void LoBandModule::clearFilters() noexcept
{
    for (auto& filter : filters)
        filter.reset();
}
} // namespace subrava::dsp
