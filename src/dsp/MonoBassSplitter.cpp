/*
 * prepare sizes three work buffers and the Linkwitz-Riley low-pass. processWithFx then turns
 * left/right into mid and side and filters a copy of mid into the low band. The effect gets
 * left/right rebuilt from mid minus low plus side, and the low band is added back to the effect's
 * mid. The split frequency travels through an atomic written by setSplitFrequency and reaches the
 * filter at the top of each block.
 */
#include "dsp/MonoBassSplitter.h"

#include <initializer_list>

namespace subrava::dsp
{
namespace
{
// prepare always returns to this value, overwriting any frequency set before it.
constexpr float defaultSplitFrequency = 120.0f;

// Brings a work buffer to the block's shape inside the allocation made at prepare.
void fitToBlock (juce::AudioBuffer<float>& work, int numChannels, int numSamples)
{
    // With avoidReallocating set, a block no larger than the prepared size reuses the memory
    // already held; the old contents are not kept, since every sample is rewritten.
    if (work.getNumChannels() != numChannels || work.getNumSamples() != numSamples)
        work.setSize (numChannels, numSamples, false, false, true);
}
} // namespace

void MonoBassSplitter::prepare (const juce::dsp::ProcessSpec& spec)
{
    const auto numChannels = (int) spec.numChannels;
    const auto numSamples = (int) spec.maximumBlockSize;

    for (auto* work : { &midBuffer, &lowBuffer, &fxBuffer })
        work->setSize (numChannels, numSamples);

    lowPass.reset();
    lowPass.prepare (spec);
    lowPass.setType (juce::dsp::LinkwitzRileyFilterType::lowpass);

    setSplitFrequency ((double) defaultSplitFrequency);
    applySplitFrequency();
}

void MonoBassSplitter::reset()
{
    lowPass.reset();

    for (auto* work : { &midBuffer, &lowBuffer, &fxBuffer })
        work->clear();
}

void MonoBassSplitter::setSplitFrequency (double hz) noexcept
{
    splitFrequency.store ((float) hz, std::memory_order_relaxed);
}

void MonoBassSplitter::applySplitFrequency() noexcept
{
    const auto hz = splitFrequency.load (std::memory_order_relaxed);

    // Recomputing the coefficients only on the audio thread keeps them from tearing.
    if (hz != lowPass.getCutoffFrequency())
        lowPass.setCutoffFrequency (hz);
}

void MonoBassSplitter::processWithFx (juce::AudioBuffer<float>& buffer, const Effect& fx)
{
    const auto numSamples = buffer.getNumSamples();
    const auto numChannels = buffer.getNumChannels();

    // An empty block returns here, so the effect is not called for it.
    if (numSamples == 0 || numChannels == 0)
        return;

    jassert (numChannels <= 2);

    applySplitFrequency();

    for (auto* work : { &midBuffer, &lowBuffer, &fxBuffer })
        fitToBlock (*work, numChannels, numSamples);

    const bool stereo = numChannels >= 2;
    auto* mid = midBuffer.getWritePointer (0);
    auto* side = stereo ? midBuffer.getWritePointer (1) : nullptr;

    if (stereo)
    {
        const auto* left = buffer.getReadPointer (0);
        const auto* right = buffer.getReadPointer (1);

        for (int i = 0; i < numSamples; ++i)
        {
            // Half-scale mid and side, so that left = mid + side and right = mid - side restore
            // the input exactly; e.g. left 0.8, right 0.2 gives mid 0.5, side 0.3.
            mid[i] = (left[i] + right[i]) * 0.5f;
            side[i] = (left[i] - right[i]) * 0.5f;
        }
    }
    else
    {
        juce::FloatVectorOperations::copy (mid, buffer.getReadPointer (0), numSamples);
    }

    auto* low = lowBuffer.getWritePointer (0);
    juce::FloatVectorOperations::copy (low, mid, numSamples);

    for (int channel = 1; channel < numChannels; ++channel)
        lowBuffer.clear (channel, 0, numSamples);

    juce::dsp::AudioBlock<float> lowBlock (lowBuffer);
    lowPass.process (juce::dsp::ProcessContextReplacing<float> (lowBlock));

    auto* fxLeft = fxBuffer.getWritePointer (0);

    // Taking the band out by subtraction means low + (mid - low) gives back mid exactly, whatever
    // the filter's response.
    for (int i = 0; i < numSamples; ++i)
        fxLeft[i] = mid[i] - low[i];

    if (stereo)
    {
        auto* fxRight = fxBuffer.getWritePointer (1);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto highMid = fxLeft[i];
            fxLeft[i] = highMid + side[i];
            fxRight[i] = highMid - side[i];
        }
    }

    fx (fxBuffer);

    if (stereo)
    {
        const auto* a = fxBuffer.getReadPointer (0);
        const auto* b = fxBuffer.getReadPointer (1);

        for (int i = 0; i < numSamples; ++i)
        {
            // Back to mid/side, with the low band added to mid only so the lows reach both
            // channels equally; if fx changed nothing, a + b = 2 * (mid - low) and this line
            // restores the original mid.
            mid[i] = low[i] + (a[i] + b[i]) * 0.5f;
            side[i] = (a[i] - b[i]) * 0.5f;
        }

        auto* left = buffer.getWritePointer (0);
        auto* right = buffer.getWritePointer (1);

        for (int i = 0; i < numSamples; ++i)
        {
            left[i] = mid[i] + side[i];
            right[i] = mid[i] - side[i];
        }
    }
    else
    {
        const auto* a = fxBuffer.getReadPointer (0);

        for (int i = 0; i < numSamples; ++i)
            mid[i] = low[i] + a[i];

        buffer.copyFrom (0, 0, midBuffer, 0, 0, numSamples);
    }
}
} // namespace subrava::dsp
