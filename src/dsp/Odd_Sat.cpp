#include "dsp/Odd_Sat.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void OddSatModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec);
}

void OddSatModule::reset()
{
    resetFxModule (*this);
}

void OddSatModule::setMonoSplitCutoff (double hz) noexcept
{
    splitter.setSplitFrequency (hz);
}
} // namespace subrava::dsp
