#include "dsp/LoShelf.h"

#include "dsp/FilterStates.h"
#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void LoShelfModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this] { clearFilterStates (filters); });
}

void LoShelfModule::reset()
{
    resetFxModule (*this, [this] { clearFilterStates (filters); });
}
} // namespace subrava::dsp
