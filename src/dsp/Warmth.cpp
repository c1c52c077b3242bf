#include "dsp/Warmth.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void WarmthModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec);
}

void WarmthModule::reset()
{
    resetFxModule (*this);
}

void WarmthModule::setMonoSplitCutoff (double hz) noexcept
{
    splitter.setSplitFrequency (hz);
}
} // namespace subrava::dsp
