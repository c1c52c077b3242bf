/*
 * Both prepare and reset clear the filter pair inside the shared module frame; only reset also
 * sets Q to 0.71.
 */
#include "dsp/LoPass.h"

#include "dsp/FilterStates.h"
#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void LoPassModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this] { clearFilterStates (filters); });
}

void LoPassModule::reset()
{
    resetFxModule (*this, [this] {
        clearFilterStates (filters);
        q = 0.71f;
    });
}
} // namespace subrava::dsp
