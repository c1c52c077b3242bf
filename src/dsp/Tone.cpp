/*
 * Prepares and resets the tone module through the shared module frame, clearing the formant
 * filters' states each time.
 */
#include "dsp/Tone.h"

#include "dsp/FilterStates.h"
#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void ToneModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this] { clearFilterStates (formantFilters); });
}

void ToneModule::reset()
{
    resetFxModule (*this, [this] { clearFilterStates (formantFilters); });
}
} // namespace subrava::dsp
