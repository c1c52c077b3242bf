/*
 * Tests RealFFT against a direct double-precision DFT of a seeded random signal. forward must fill
 * size/2 + 1 real and imaginary bins with the unscaled transform, within a tolerance that grows
 * with the size. inverse applied to forward's output must restore the input within 1e-5, which
 * means the round trip as a whole carries the 1/N scaling.
 */
#include "dsp/RealFFT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
std::vector<float> testSignal (size_t size)
{
    // A fixed seed makes the signal repeat on every run. Values lie in [-1, 1).
    juce::Random random (1234);
    std::vector<float> signal (size);

    for (auto& sample : signal)
        sample = random.nextFloat() * 2.0f - 1.0f;

    return signal;
}

// The unscaled transform, bin by bin, in double precision.
std::complex<double> referenceBin (const std::vector<float>& signal, size_t bin)
{
    // Each term is e^(-2πi·bin·n/N), the sign convention of the forward transform.
    const auto step = -juce::MathConstants<double>::twoPi * (double) bin / (double) signal.size();
    std::complex<double> sum;

    for (size_t n = 0; n < signal.size(); ++n)
        sum += (double) signal[n] * std::polar (1.0, step * (double) n);

    return sum;
}

TEST (RealFFTTest, ForwardMatchesTheUnscaledTransform)
{
    for (const size_t size : { 4u, 8u, 64u, 2048u })
    {
        subrava::dsp::RealFFT fft;
        fft.prepare (size);

        const auto signal = testSignal (size);
        // There are size/2 + 1 bins, from DC to Nyquist: for example, 5 bins for size 8.
        std::vector<float> real (size / 2 + 1), imag (size / 2 + 1);
        fft.forward (signal.data(), real.data(), imag.data());

        // Float rounding builds up with the transform length, so the tolerance scales with it:
        // 8e-6 at size 4, about 4.1e-3 at 2048.
        const auto tolerance = 2e-6 * (double) size;

        for (size_t bin = 0; bin <= size / 2; ++bin)
        {
            const auto expected = referenceBin (signal, bin);
            EXPECT_NEAR (real[bin], expected.real(), tolerance) << "size " << size << ", bin " << bin;
            EXPECT_NEAR (imag[bin], expected.imag(), tolerance) << "size " << size << ", bin " << bin;
        }
    }
}

TEST (RealFFTTest, InverseRestoresTheInput)
{
    for (const size_t size : { 4u, 64u, 2048u })
    {
        subrava::dsp::RealFFT fft;
        fft.prepare (size);

        const auto signal = testSignal (size);
        std::vector<float> real (size / 2 + 1), imag (size / 2 + 1), restored (size);
        fft.forward (signal.data(), real.data(), imag.data());
        // Agreement within 1e-5 with no rescaling here means forward and inverse together already
        // apply the 1/N factor.
        fft.inverse (real.data(), imag.data(), restored.data());

        for (size_t i = 0; i < size; ++i)
            EXPECT_NEAR (restored[i], signal[i], 1e-5f) << "size " << size << ", sample " << i;
    }
}
} // namespace
