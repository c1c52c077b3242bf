#pragma once

#include <cstddef>
#include <vector>

namespace subrava::dsp
{
// Lowers a multichannel stream's rate by a whole factor (1 to 8) with a linear-phase FIR low-pass: flat
// to 20 kHz (or 0.45 of the lower rate, whichever is less), and at least 80 dB down from the lower
// rate's Nyquist mirror of that edge on, so nothing that folds lands in the audible band. Its group delay
// (factor x taps per phase / 2) is a whole number of lower-rate samples; PolyphaseInterpolator raises the
// rate again with the same filter, so a round trip delays by exactly twice that.
//
// prepare allocates; process and reset never do.
class PolyphaseDecimator
{
public:
    // The filter for a rate change by `factor` down to (or up from) `lowRate`; empty for factor 1. Its
    // length is 2 * factor * halfPhaseLength + 1.
    static std::vector<float> designLowpass (int factor, double lowRate);

    // `factor` outside 1..8 counts as 1.
    void prepare (int factor, double lowRate, int numChannels);
    void reset() noexcept;

    int getFactor() const noexcept { return factor; }

    // Delay of the filter at the higher rate: a multiple of the factor (0 for factor 1).
    int getGroupDelay() const noexcept { return groupDelay; }

    // Takes `numSamples` higher-rate samples of each of the prepared channels and writes the lower-rate
    // samples that fall due into `output` (room for numSamples / factor + 1 per channel); returns how many.
    // The first sample after a reset falls due, then every factor-th.
    int process (const float* const* input, float* const* output, int numSamples) noexcept;

private:
    int factor = 1;
    int groupDelay = 0;
    int numChannels = 0;
    int length = 0; // taps
    int phase = 0;  // higher-rate samples since the last lower-rate one fell due, modulo the factor
    int position = 0;
    std::vector<float> taps;                   // reversed: taps[k] weighs the input k samples back
    std::vector<std::vector<float>> histories; // per channel, the last `length` inputs twice over, newest first
};
} // namespace subrava::dsp
