/*
 * Reset returns the exciter to 5 kHz with zero state and zero gain, and clears both work buffers.
 */
#include "dsp/Excite.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void ExciteModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec);
}

void ExciteModule::reset()
{
    resetFxModule (*this, [this] {
        exciteFrequency = 5000.0f;
        exciteState = 0.0f;
        exciteGain = 0.0f;
        workBufferA.clear();
        workBufferB.clear();
    });
}
} // namespace subrava::dsp
