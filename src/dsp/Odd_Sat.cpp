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
} // namespace subrava::dsp
