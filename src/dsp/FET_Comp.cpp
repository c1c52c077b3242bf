/*
 * Reset switches the level detector off and zeroes its level, and prepare passes no extra step.
 */
#include "dsp/FET_Comp.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void FETCompModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec);
}

void FETCompModule::reset()
{
    resetFxModule (*this, [this] {
        detectorActive = false;
        detectorLevel = 0.0f;
    });
}
} // namespace subrava::dsp
