#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace subrava::test
{
// Seeded white noise in [-amplitude, amplitude).
juce::AudioBuffer<float> noise (int channels, int samples, float amplitude = 1.0f, juce::int64 seed = 42);

// The same sine on every channel, starting at phase 0.
juce::AudioBuffer<float> sine (int channels, int samples, double frequency, double rate, float amplitude = 0.5f);

// A square wave between -amplitude and +amplitude on every channel, starting high.
juce::AudioBuffer<float> square (int channels, int samples, double frequency, double rate, float amplitude = 1.0f);

// Single-sample impulses of alternating sign every `spacing` samples, the first at sample 0.
juce::AudioBuffer<float> impulses (int channels, int samples, int spacing, float amplitude = 1.0f);
} // namespace subrava::test
