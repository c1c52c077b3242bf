/*
 * getPitch zero-pads the block and takes its autocorrelation as the inverse FFT of the power
 * spectrum. findKeyMaxima picks one maximum per positive lobe, each above the fixed level is
 * refined by a parabola, and the first within 93% of the highest sets the pitch. setBufferSize
 * must run before any block size other than the default.
 */
#include "dsp/PitchMPM.h"

#include <algorithm>
#include <limits>

namespace subrava::dsp
{
namespace
{
constexpr float minimumKeyMaximum = 0.5f;
constexpr double thresholdFactor = 0.93;
constexpr float lowestPitch = 80.0f;
} // namespace

PitchMPM::PitchMPM()
    : spectrumReal (fftSize / 2 + 1, 0.0f),
      spectrumImag (fftSize / 2 + 1, 0.0f),
      autocorrelation (fftSize, 0.0f)
{
}

void PitchMPM::setBufferSize (size_t n)
{
    bufferSize = n;
    // Padding to 2n makes the FFT's circular autocorrelation equal the linear one for every lag
    // below n.
    fftSize = 2 * n;
    spectrumReal.resize (n + 1);
    spectrumImag.resize (n + 1);
    autocorrelation.resize (fftSize);
    fft.prepare (fftSize);

    // Lobes are separated by at least one non-positive lag, so there are fewer than fftSize / 2.
    keyMaxima.reserve (fftSize / 2);
    estimates.reserve (fftSize / 2);
}

float PitchMPM::getPitch (const float* samples) noexcept
{
    fft.prepare (fftSize); // a no-op once setBufferSize has sized the transform

    const auto n = (std::ptrdiff_t) bufferSize;
    std::copy (samples, samples + n, autocorrelation.begin());
    std::fill (autocorrelation.begin() + n, autocorrelation.end(), 0.0f);

    fft.forward (autocorrelation.data(), spectrumReal.data(), spectrumImag.data());

    // Each bin times its conjugate: the power spectrum, whose inverse is the autocorrelation.
    for (size_t bin = 0; bin < spectrumReal.size(); ++bin)
    {
        spectrumReal[bin] = spectrumReal[bin] * spectrumReal[bin] + spectrumImag[bin] * spectrumImag[bin];
        spectrumImag[bin] = 0.0f;
    }

    fft.inverse (spectrumReal.data(), spectrumImag.data(), autocorrelation.data());

    findKeyMaxima();

    const auto& r = autocorrelation;
    auto highest = std::numeric_limits<float>::lowest();
    estimates.clear();

    for (const auto tau : keyMaxima)
    {
        highest = std::max (highest, r[(size_t) tau]);

        if (r[(size_t) tau] > minimumKeyMaximum)
        {
            // findKeyMaxima only returns lags from 1 to fftSize - 2, so both neighbours exist.
            const auto s0 = r[(size_t) tau - 1];
            const auto s1 = r[(size_t) tau];
            const auto s2 = r[(size_t) tau + 1];
            // Through (-1, s0), (0, s1), (1, s2) the vertex lies (s0 - s2) / (2d) from tau, at
            // height s1 - (s0 - s2)^2 / (8d); e.g. s0 0.6, s1 1.0, s2 0.8 gives d -0.6, offset
            // about +0.167, height about 1.0083.
            const auto d = s2 + s0 - 2.0f * s1;

            Estimate estimate { (float) tau, s1 };

            if (d != 0.0f)
                estimate = { (float) tau + (s0 - s2) / (2.0f * d), s1 - (s0 - s2) * (s0 - s2) / (8.0f * d) };

            estimates.push_back (estimate);
            highest = std::max (highest, estimate.amplitude);
        }
    }

    if (estimates.empty())
        return noPitch;

    const auto threshold = (float) ((double) highest * thresholdFactor);
    const auto chosen = std::find_if (estimates.begin(), estimates.end(),
                                      [threshold] (const Estimate& e) { return e.amplitude >= threshold; });

    if (chosen == estimates.end())
        return noPitch;

    // E.g. a period of 100 samples at 44100 Hz gives 441 Hz; a period of 551.25 samples or more
    // gives 80 Hz or less and is rejected.
    const auto pitch = sampleRate / chosen->period;
    return pitch > lowestPitch ? pitch : noPitch;
}

void PitchMPM::findKeyMaxima() noexcept
{
    const auto& r = autocorrelation;
    const auto size = (int) fftSize;
    const auto end = size - 1;

    auto skipNonPositive = [&r, end] (int pos) {
        while (pos < end && r[(size_t) pos] <= 0.0f)
            ++pos;

        return pos;
    };

    // Leave the lobe around lag 0; a lobe that never ends is entered a third of the way in.
    int pos = 0;

    while (pos < (size - 1) / 3 && r[(size_t) pos] > 0.0f)
        ++pos;

    // At least 1, so the left-neighbour test below stays in range.
    pos = std::max (1, skipNonPositive (pos));

    keyMaxima.clear();
    int lobeMaximum = -1;

    while (pos < end)
    {
        const auto value = r[(size_t) pos];

        // A strict rise from the left and no fall to the right marks a peak; on a plateau its
        // first sample wins, and only the highest peak of a lobe is kept.
        if (value > r[(size_t) pos - 1] && value >= r[(size_t) pos + 1]
            && (lobeMaximum < 0 || value > r[(size_t) lobeMaximum]))
            lobeMaximum = pos;

        ++pos;

        if (pos < end && r[(size_t) pos] <= 0.0f)
        {
            if (lobeMaximum >= 0)
                keyMaxima.push_back (lobeMaximum);

            lobeMaximum = -1;
            pos = skipNonPositive (pos);
        }
    }

    // A lobe still positive at the last lag is kept as well.
    if (lobeMaximum >= 0)
        keyMaxima.push_back (lobeMaximum);
}
} // namespace subrava::dsp
