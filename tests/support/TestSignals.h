#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace subrava::test
{
// Seeded white noise in [-amplitude, amplitude).
juce::AudioBuffer<float> noise (int channels, int samples, float amplitude = 1.0f, juce::int64 seed = 42);

// The same sine on every channel, starting at phase 0.
juce::AudioBuffer<float> sine (int channels, int samples, double frequency, double rate, float amplitude = 0.5f);
} // namespace subrava::test
