#include "dsp/Degrade.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void DegradeModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this, &spec] {
        // setSize keeps the allocation when neither dimension changes.
        workBuffer.setSize ((int) spec.numChannels, 2 * (int) spec.maximumBlockSize);
    });
}

void DegradeModule::reset()
{
    resetFxModule (*this, [this] {
        workBuffer.clear();
        channelStates.fill ({});
    });
}
} // namespace subrava::dsp
