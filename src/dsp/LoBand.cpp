#include "dsp/LoBand.h"

#include "dsp/FilterStates.h"
#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void LoBandModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this] { clearFilterStates (filters); });
}

void LoBandModule::reset()
{
    resetFxModule (*this, [this] { clearFilterStates (filters); });
}
} // namespace subrava::dsp
