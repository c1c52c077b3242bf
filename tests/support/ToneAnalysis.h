#pragma once

#include <vector>

namespace subrava::test
{
// A sine of the given frequency and amplitude, starting at phase 0.
std::vector<float> makeSine (float frequency, double sampleRate, int numSamples, float amplitude = 0.5f);

// The frequency in [low, high] (searched in `step` Hz) whose sinusoid best fits `samples`.
double dominantFrequency (const std::vector<float>& samples, double sampleRate, double low, double high,
                          double step = 0.02);

// The share of the signal's power carried by a sinusoid of exactly `frequency` (0 to 1).
double powerShareAt (const std::vector<float>& samples, double sampleRate, double frequency);

// Length of the longest run of exact zeros after the first non-zero sample (0 if none).
int longestZeroRunAfterStart (const std::vector<float>& samples);
} // namespace subrava::test
