#pragma once

#include <vector>

namespace subrava::dsp
{
// Raises a multichannel stream's rate by a whole factor (1 to 8) with the linear-phase low-pass of
// PolyphaseDecimator (scaled by the factor, so a tone keeps its level), one polyphase branch per output
// phase. Run in step with a PolyphaseDecimator of the same factor, fed the same number of higher-rate
// samples, it takes each lower-rate sample at the point the decimator gave its counterpart, and the
// round trip delays by exactly twice the filter's group delay plus whatever happened in between.
//
// prepare allocates; process and reset never do.
class PolyphaseInterpolator
{
public:
    // `factor` outside 1..8 counts as 1.
    void prepare (int factor, double lowRate, int numChannels);
    void reset() noexcept;

    int getFactor() const noexcept { return factor; }
    int getGroupDelay() const noexcept { return groupDelay; }

    // How many lower-rate samples the next `numSamples` higher-rate ones take.
    int samplesNeeded (int numSamples) const noexcept;

    // Writes `numSamples` higher-rate samples to each prepared channel of `output`, taking
    // samplesNeeded (numSamples) lower-rate samples from each channel of `input`.
    void process (const float* const* input, float* const* output, int numSamples) noexcept;

private:
    int factor = 1;
    int groupDelay = 0;
    int numChannels = 0;
    int branchLength = 0; // taps per output phase
    int phase = 0;        // higher-rate samples since the last lower-rate one was taken, modulo the factor
    int position = 0;
    std::vector<float> branches;               // factor branches of branchLength taps, branch r for phase r
    std::vector<std::vector<float>> histories; // per channel, the last branchLength inputs twice over, newest first
};
} // namespace subrava::dsp
