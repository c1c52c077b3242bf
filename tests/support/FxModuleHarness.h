#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

namespace subrava::test
{
// Seeded white noise in [-1, 1).
inline juce::AudioBuffer<float> noise (int numChannels, int numSamples, juce::int64 seed = 42)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

    return buffer;
}

// Prepares an FX module so that its output is its effect alone: mix 1, gains 0 dB, no mono split.
template <typename Module>
void prepareWetOnly (Module& module, double sampleRate, int maximumBlockSize, int numChannels)
{
    module.prepare ({ sampleRate, (juce::uint32) maximumBlockSize, (juce::uint32) numChannels });
    module.mix = 1.0f;
    module.monoSplit = false;
}

// Runs the whole signal through the module in place, in blocks of at most `blockSize` samples.
template <typename Module>
void processInBlocks (Module& module, juce::AudioBuffer<float>& signal, int blockSize)
{
    for (int start = 0; start < signal.getNumSamples(); start += blockSize)
    {
        juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), signal.getNumChannels(), start,
                                        juce::jmin (blockSize, signal.getNumSamples() - start));
        module.process (block);
    }
}
// The module's output for a copy of `input`.
template <typename Module>
juce::AudioBuffer<float> processedCopy (Module& module, const juce::AudioBuffer<float>& input, int blockSize = 512)
{
    auto output = input;
    processInBlocks (module, output, blockSize);
    return output;
}
} // namespace subrava::test
