#include "dsp/Even_Sat.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void EvenSatModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec);
}

void EvenSatModule::reset()
{
    resetFxModule (*this);
}
} // namespace subrava::dsp
