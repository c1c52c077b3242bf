/*
 * Raises the rate per channel. prepare splits the shared low-pass into one tap branch per output
 * phase. process takes a new lower-rate input whenever the phase is 0, then weighs the newest
 * inputs with that phase's branch. samplesNeeded reads the phase that process leaves, so call it
 * just before each process.
 */
#include "dsp/PolyphaseInterpolator.h"

#include "dsp/DspCommon.h"
#include "dsp/PolyphaseDecimator.h"

#include <algorithm>

namespace subrava::dsp
{
void PolyphaseInterpolator::prepare (int newFactor, double lowRate, int channels)
{
    factor = newFactor >= 1 && newFactor <= 8 ? newFactor : 1;
    numChannels = std::max (0, channels);

    const auto taps = PolyphaseDecimator::designLowpass (factor, lowRate);
    const int length = (int) taps.size();
    // The filter has 2 * factor * halfPhaseLength + 1 taps, so this is factor * halfPhaseLength.
    groupDelay = length > 0 ? (length - 1) / 2 : 0;
    // Rounds up: at factor 4, 8h + 1 taps give 2h + 1 per branch.
    branchLength = length > 0 ? (length + factor - 1) / factor : 1;

    // Output phase r (r higher-rate samples after the newest input) weighs the input p back by
    // taps[r + p * factor]; the zeros the rate change stuffs in between are skipped.
    branches.assign ((size_t) (factor * branchLength), 0.0f);

    if (length == 0)
        branches[0] = 1.0f;

    for (int r = 0; r < factor && length > 0; ++r)
        for (int p = 0; p < branchLength && r + p * factor < length; ++p)
            branches[(size_t) (r * branchLength + p)] = (float) factor * taps[(size_t) (r + p * factor)];

    // Each input goes to both position and position + branchLength, so the newest branchLength
    // inputs always lie contiguous from position.
    histories.assign ((size_t) numChannels, std::vector<float> ((size_t) (2 * branchLength), 0.0f));
    reset();
}

void PolyphaseInterpolator::reset() noexcept
{
    for (auto& history : histories)
        std::fill (history.begin(), history.end(), 0.0f);

    phase = 0;
    position = 0;
}

// At factor 4 and phase 3, one sample takes (0 + 3) / 4 = 0 inputs and two take (1 + 3) / 4 = 1;
// at phase 0, five take (4 + 4) / 4 = 2.
int PolyphaseInterpolator::samplesNeeded (int numSamples) const noexcept
{
    // One at each higher-rate sample whose phase is 0.
    return numSamples > 0 ? (numSamples - 1 + (phase == 0 ? factor : phase)) / factor : 0;
}

void PolyphaseInterpolator::process (const float* const* input, float* const* output, int numSamples) noexcept
{
    if (factor == 1)
    {
        for (int channel = 0; channel < numChannels; ++channel)
            std::copy (input[channel], input[channel] + numSamples, output[channel]);

        return;
    }

    int taken = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        if (phase == 0)
        {
            position = position == 0 ? branchLength - 1 : position - 1;

            for (int channel = 0; channel < numChannels; ++channel)
            {
                auto& history = histories[(size_t) channel];
                history[(size_t) position] = history[(size_t) (position + branchLength)] = input[channel][taken];
            }

            ++taken;
        }

        const float* const weights = branches.data() + phase * branchLength;

        for (int channel = 0; channel < numChannels; ++channel)
        {
            const float* window = histories[(size_t) channel].data() + position;
            output[channel][i] = dotProduct (weights, window, branchLength);
        }

        phase = phase + 1 == factor ? 0 : phase + 1;
    }
}
} // namespace subrava::dsp
