/*
 * Builds test buffers: seeded noise that differs per channel, and a sine, a square wave and an
 * alternating impulse train that are the same on every channel.
 */
#include "support/TestSignals.h"

#include <cmath>

namespace subrava::test
{
juce::AudioBuffer<float> noise (int channels, int samples, float amplitude, juce::int64 seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (channels, samples);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, amplitude * (2.0f * random.nextFloat() - 1.0f));

    return buffer;
}

juce::AudioBuffer<float> sine (int channels, int samples, double frequency, double rate, float amplitude)
{
    juce::AudioBuffer<float> buffer (channels, samples);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * frequency * i / rate));

    return buffer;
}

juce::AudioBuffer<float> square (int channels, int samples, double frequency, double rate, float amplitude)
{
    juce::AudioBuffer<float> buffer (channels, samples);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < samples; ++i)
            buffer.setSample (c, i, std::fmod (frequency * i / rate, 1.0) < 0.5 ? amplitude : -amplitude);

    return buffer;
}

juce::AudioBuffer<float> impulses (int channels, int samples, int spacing, float amplitude)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    // JUCE leaves a new buffer's contents undefined, and only every spacing-th sample is written,
    // so the buffer is cleared first.
    buffer.clear();

    for (int c = 0; c < channels; ++c)
        for (int i = 0, k = 0; i < samples; i += spacing, ++k)
            buffer.setSample (c, i, k % 2 == 0 ? amplitude : -amplitude);

    return buffer;
}
} // namespace subrava::test
