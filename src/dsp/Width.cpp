#include "dsp/Width.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void WidthModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this, &spec] {
        delayLine.prepare (spec);

        // Room for 30 ms at the working rate.
        const int maximumDelay = (int) (sampleRate * 0.03f);
        delayLine.setMaximumDelayInSamples (maximumDelay);

        const float delaySeconds = (maxDelaySeconds - minDelaySeconds) * amount.load() / 100.0f + minDelaySeconds;
        delayLine.setDelay (juce::jlimit (0.0f, (float) maximumDelay, delaySeconds * sampleRate));
    });
}

void WidthModule::reset()
{
    // The delay line keeps its history and delay.
    resetFxModule (*this);
}
} // namespace subrava::dsp
