#include "dsp/RealFFT.h"

#include <cmath>

namespace subrava::dsp
{
void RealFFT::prepare (size_t newSize)
{
    jassert (newSize >= 4 && juce::isPowerOfTwo (newSize));

    if (newSize == size && halfSizeFft != nullptr)
        return;

    const auto half = newSize / 2;
    halfSizeFft = std::make_unique<juce::dsp::FFT> (juce::roundToInt (std::log2 ((double) half)));
    packed.assign (half, {});
    transformed.assign (half, {});
    twiddles.resize (half + 1);

    for (size_t k = 0; k <= half; ++k)
    {
        const auto angle = -2.0 * juce::MathConstants<double>::pi * (double) k / (double) newSize;
        twiddles[k] = { (float) std::cos (angle), (float) std::sin (angle) };
    }

    size = newSize;
}

// With z[k] = x[2k] + i x[2k+1] and Z its transform of size M = N / 2, the transforms of the even and
// odd samples are E[k] = (Z[k] + conj Z[M-k]) / 2 and O[k] = (Z[k] - conj Z[M-k]) / 2i, and the
// spectrum of x is X[k] = E[k] + W^k O[k], with W = e^(-2πi / N).
void RealFFT::forward (const float* input, float* real, float* imag) noexcept
{
    jassert (halfSizeFft != nullptr);
    const auto half = size / 2;

    for (size_t k = 0; k < half; ++k)
        packed[k] = { input[2 * k], input[2 * k + 1] };

    halfSizeFft->perform (packed.data(), transformed.data(), false);

    for (size_t k = 0; k <= half; ++k)
    {
        const auto z = transformed[k % half];
        const auto mirrored = std::conj (transformed[(half - k) % half]);
        const auto even = 0.5f * (z + mirrored);
        const auto odd = Complex (0.0f, -0.5f) * (z - mirrored);
        const auto bin = even + twiddles[k] * odd;

        real[k] = bin.real();
        imag[k] = bin.imag();
    }
}

// The steps of `forward` in reverse: E[k] = (X[k] + conj X[M-k]) / 2, O[k] = (X[k] - conj X[M-k]) / 2W^k,
// Z[k] = E[k] + i O[k]; the inverse transform of size M (which divides by M) gives back z.
void RealFFT::inverse (const float* real, const float* imag, float* output) noexcept
{
    jassert (halfSizeFft != nullptr);
    const auto half = size / 2;

    for (size_t k = 0; k < half; ++k)
    {
        const Complex bin { real[k], imag[k] };
        const auto mirrored = std::conj (Complex { real[half - k], imag[half - k] });
        const auto even = 0.5f * (bin + mirrored);
        const auto odd = 0.5f * (bin - mirrored) * std::conj (twiddles[k]);

        packed[k] = even + Complex (0.0f, 1.0f) * odd;
    }

    halfSizeFft->perform (packed.data(), transformed.data(), true);

    for (size_t k = 0; k < half; ++k)
    {
        output[2 * k] = transformed[k].real();
        output[2 * k + 1] = transformed[k].imag();
    }
}
} // namespace subrava::dsp
