/*
 * Probes test signals in frequency without an FFT. A phasor correlation gives the power of one
 * sinusoid, dominantFrequency scans that power over a range, and powerShareAt divides it by the
 * total power. makeSine builds test tones. longestZeroRunAfterStart finds the longest run of exact
 * zeros after the first non-zero sample.
 */
#include "ToneAnalysis.h"

#include <algorithm>
#include <cmath>

namespace subrava::test
{
namespace
{
constexpr double twoPi = 6.283185307179586;

// Power of the best-fitting sinusoid at `frequency`: half its squared amplitude.
double sinusoidPower (const std::vector<float>& samples, double sampleRate, double frequency)
{
    // Correlate with a rotating phasor; renormalising it now and then keeps the rounding in check.
    const double increment = twoPi * frequency / sampleRate;
    const double stepRe = std::cos (increment);
    const double stepIm = std::sin (increment);
    double phasorRe = 1.0;
    double phasorIm = 0.0;
    double re = 0.0;
    double im = 0.0;

    for (size_t i = 0; i < samples.size(); ++i)
    {
        re += (double) samples[i] * phasorRe;
        im += (double) samples[i] * phasorIm;
        // A complex multiply rotates the phasor by one sample's increment, which avoids a sin and
        // cos per sample.
        const double nextRe = phasorRe * stepRe - phasorIm * stepIm;
        phasorIm = phasorRe * stepIm + phasorIm * stepRe;
        phasorRe = nextRe;

        // Every 4096 samples the phasor's length is reset to 1, so the drift from repeated
        // multiplication cannot scale the correlation.
        if ((i & 4095) == 4095)
        {
            const double norm = std::sqrt (phasorRe * phasorRe + phasorIm * phasorIm);
            phasorRe /= norm;
            phasorIm /= norm;
        }
    }

    // For a sine of amplitude A over whole cycles, |sum| is about A·N/2, so doubling it and
    // dividing by N recovers A. An amplitude of 0.5 gives power 0.125.
    const double amplitude = 2.0 * std::sqrt (re * re + im * im) / (double) samples.size();
    return 0.5 * amplitude * amplitude;
}
} // namespace

std::vector<float> makeSine (float frequency, double sampleRate, int numSamples, float amplitude)
{
    std::vector<float> samples ((size_t) numSamples);

    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = amplitude * (float) std::sin (twoPi * frequency * (double) i / sampleRate);

    return samples;
}

double dominantFrequency (const std::vector<float>& samples, double sampleRate, double low, double high, double step)
{
    // A coarse scan, then a fine one around its winner.
    double best = low;

    for (double resolution : { step * 10.0, step })
    {
        // The fine pass searches ten steps either side of the coarse winner, clipped to [low,
        // high]. With step 1 and a coarse winner at 110, it scans 100 to 120 Hz.
        const double from = resolution == step ? std::max (low, best - step * 10.0) : low;
        const double to = resolution == step ? std::min (high, best + step * 10.0) : high;
        // Starts at -1 so the first frequency tried always wins, even at zero power.
        double bestPower = -1.0;

        for (double frequency = from; frequency <= to; frequency += resolution)
        {
            if (const double power = sinusoidPower (samples, sampleRate, frequency); power > bestPower)
            {
                bestPower = power;
                best = frequency;
            }
        }
    }

    return best;
}

double powerShareAt (const std::vector<float>& samples, double sampleRate, double frequency)
{
    double total = 0.0;

    for (float sample : samples)
        total += (double) sample * sample;

    total /= (double) samples.size();
    // Both powers are per sample, so a pure sine gives about 1. Silence gives 0 instead of a
    // division by zero.
    return total > 0.0 ? sinusoidPower (samples, sampleRate, frequency) / total : 0.0;
}

int longestZeroRunAfterStart (const std::vector<float>& samples)
{
    // Zeros before the first non-zero sample are skipped, so lead-in silence is not counted. An
    // all-zero input gives 0.
    const auto first = std::find_if (samples.begin(), samples.end(), [] (float s) { return s != 0.0f; });
    int longest = 0;
    int run = 0;

    for (auto it = first; it != samples.end(); ++it)
    {
        // A run of zeros at the very end counts as well.
        run = *it == 0.0f ? run + 1 : 0;
        longest = std::max (longest, run);
    }

    return longest;
}
} // namespace subrava::test
