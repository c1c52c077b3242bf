#include "dsp/Balance.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void BalanceModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec);
}

void BalanceModule::reset()
{
    resetFxModule (*this);
}
} // namespace subrava::dsp
