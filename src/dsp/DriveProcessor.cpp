/*
 * Drive gain: prepare and reset set the starting gain, and process ramps from it to the target
 * across each block, then keeps the target as the next block's start.
 */
#include "dsp/DriveProcessor.h"

#include "dsp/DspCommon.h"

namespace subrava::dsp
{
float DriveProcessor::gainForAmount (float amt) noexcept
{
    // The amount is scaled to 1.2 dB per step, so 50 gives 60 dB and 0 gives 0 dB, a gain of 1.
    return decibelsToGain (amt * 12.0f / 10.0f);
}

void DriveProcessor::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    currentGain.store (targetGain.load (std::memory_order_relaxed), std::memory_order_relaxed);

    // The start has already been copied from the old target, so zeroing only the target makes the
    // next block fade from that gain to silence.
    if (amount.load (std::memory_order_relaxed) == 0.0f)
        targetGain.store (0.0f, std::memory_order_relaxed);
}

void DriveProcessor::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const auto numChannels = block.getNumChannels();
    const auto numSamples = block.getNumSamples();
    const float target = targetGain.load (std::memory_order_relaxed);
    const float start = currentGain.load (std::memory_order_relaxed);

    if (target == start)
    {
        block.multiplyBy (target);
        return;
    }

    if (numChannels > 0 && numSamples > 0)
    {
        // From 1 to 2 over 4 samples the step is 0.25, so the last sample gets 1.75 and the target
        // itself is first applied next block.
        const float step = (target - start) / (float) numSamples;

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = block.getChannelPointer (channel);
            float gain = start;

            for (size_t i = 0; i < numSamples; ++i)
            {
                samples[i] *= gain;
                gain += step;
            }
        }
    }

    currentGain.store (target, std::memory_order_relaxed);
}

void DriveProcessor::reset()
{
    currentGain.store (targetGain.load (std::memory_order_relaxed), std::memory_order_relaxed);
}
} // namespace subrava::dsp
