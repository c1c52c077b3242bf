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
} // namespace subrava::dsp
