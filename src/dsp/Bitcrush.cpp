#include "dsp/Bitcrush.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void BitcrushModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec);
}

void BitcrushModule::reset()
{
    resetFxModule (*this);
}
} // namespace subrava::dsp
