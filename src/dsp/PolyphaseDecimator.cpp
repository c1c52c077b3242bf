#include "dsp/PolyphaseDecimator.h"

#include "dsp/DspCommon.h"

#include <algorithm>
#include <cmath>

namespace subrava::dsp
{
namespace
{
constexpr double stopbandDb = 80.0;
constexpr double audibleEdgeHz = 20000.0;
constexpr double pi = 3.141592653589793;

double besselI0 (double x) noexcept
{
    double sum = 1.0;
    double term = 1.0;

    for (int k = 1; k < 50 && term > 1.0e-12 * sum; ++k)
    {
        term *= (x / (2.0 * k)) * (x / (2.0 * k));
        sum += term;
    }

    return sum;
}
} // namespace

std::vector<float> PolyphaseDecimator::designLowpass (int factor, double lowRate)
{
    if (factor <= 1 || lowRate <= 0.0)
        return {};

    // The cut at the lower rate's Nyquist, the transition band symmetric around it: what lies between the
    // passband edge and Nyquist folds onto itself, above the passband.
    const double passEdge = std::min (audibleEdgeHz, 0.45 * lowRate);
    const double transition = (lowRate - 2.0 * passEdge) / (lowRate * factor); // cycles per higher-rate sample

    // Kaiser's estimate of the length, rounded up to 2 * factor * halfPhase + 1 taps: the group delay is
    // then a whole number of lower-rate samples.
    const double order = (stopbandDb - 7.95) / (14.36 * transition);
    const int halfPhase = std::max (2, (int) std::ceil (order / (2.0 * factor)));
    const int length = 2 * factor * halfPhase + 1;
    const int centre = factor * halfPhase;
    const double beta = 0.1102 * (stopbandDb - 8.7);
    const double cutoff = 0.5 / factor; // cycles per sample

    std::vector<float> taps ((size_t) length);
    double sum = 0.0;

    for (int n = 0; n < length; ++n)
    {
        const double x = n - centre;
        const double sinc = x == 0.0 ? 2.0 * cutoff : std::sin (2.0 * pi * cutoff * x) / (pi * x);
        const double ratio = x / centre;
        const double window = besselI0 (beta * std::sqrt (std::max (0.0, 1.0 - ratio * ratio))) / besselI0 (beta);
        taps[(size_t) n] = (float) (sinc * window);
        sum += sinc * window;
    }

    // Unity gain at DC.
    for (auto& tap : taps)
        tap = (float) ((double) tap / sum);

    return taps;
}

void PolyphaseDecimator::prepare (int newFactor, double lowRate, int channels)
{
    factor = newFactor >= 1 && newFactor <= 8 ? newFactor : 1;
    numChannels = std::max (0, channels);
    taps = designLowpass (factor, lowRate);
    length = (int) taps.size();
    groupDelay = length > 0 ? (length - 1) / 2 : 0;

    // Symmetric, so reversing changes nothing; kept reversed for what the name says.
    std::reverse (taps.begin(), taps.end());

    histories.assign ((size_t) numChannels, std::vector<float> ((size_t) (2 * length), 0.0f));
    reset();
}

void PolyphaseDecimator::reset() noexcept
{
    for (auto& history : histories)
        std::fill (history.begin(), history.end(), 0.0f);

    phase = 0;
    position = 0;
}

int PolyphaseDecimator::process (const float* const* input, float* const* output, int numSamples) noexcept
{
    if (factor == 1)
    {
        for (int channel = 0; channel < numChannels; ++channel)
            std::copy (input[channel], input[channel] + numSamples, output[channel]);

        return std::max (0, numSamples);
    }

    int written = 0;
    const float* const weights = taps.data();

    for (int i = 0; i < numSamples; ++i)
    {
        position = position == 0 ? length - 1 : position - 1;

        for (int channel = 0; channel < numChannels; ++channel)
        {
            auto& history = histories[(size_t) channel];
            history[(size_t) position] = history[(size_t) (position + length)] = input[channel][i];
        }

        if (phase == 0)
        {
            for (int channel = 0; channel < numChannels; ++channel)
            {
                const float* window = histories[(size_t) channel].data() + position;
                output[channel][written] = dotProduct (weights, window, length);
            }

            ++written;
        }

        phase = phase + 1 == factor ? 0 : phase + 1;
    }

    return written;
}
} // namespace subrava::dsp
