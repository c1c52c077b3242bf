/*
 * Implements the shared frame steps of FX modules: a dB gain on every channel, a dry copy taken
 * before the effect, and the linear dry/wet blend that ends the frame. mixDryWet reads the dry
 * copy by the block's own channel indices, so keepDryCopy must have run on the same block first.
 */
#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void applyGainDecibels (juce::AudioBuffer<float>& block, float gainDb) noexcept
{
    block.applyGain (decibelsToGain (gainDb));
}

void keepDryCopy (juce::AudioBuffer<float>& dry, const juce::AudioBuffer<float>& block)
{
    const auto numChannels = block.getNumChannels();
    const auto numSamples = block.getNumSamples();

    // Only a block larger than the prepared one reaches this allocation.
    if (dry.getNumChannels() < numChannels || dry.getNumSamples() < numSamples)
        dry.setSize (juce::jmax (numChannels, dry.getNumChannels()), juce::jmax (numSamples, dry.getNumSamples()));

    for (int channel = 0; channel < numChannels; ++channel)
        dry.copyFrom (channel, 0, block, channel, 0, numSamples);
}

void mixDryWet (juce::AudioBuffer<float>& block, const juce::AudioBuffer<float>& dry, float wet) noexcept
{
    const auto numSamples = block.getNumSamples();

    for (int channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* out = block.getWritePointer (channel);
        const auto* in = dry.getReadPointer (channel);

        // With wet 0.25, dry 1.0 and processed 0.0, the sample becomes 0.75.
        for (int i = 0; i < numSamples; ++i)
            out[i] = (1.0f - wet) * in[i] + wet * out[i];
    }
}
} // namespace subrava::dsp
