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

    // Written out in real arithmetic: std::complex products guard against infinities on every
    // multiplication, which this loop, run for every pitch estimate, does not need.
    for (size_t k = 0; k <= half; ++k)
    {
        const auto z = transformed[k == half ? 0 : k];
        const auto m = transformed[k == 0 ? 0 : half - k];
        const float evenRe = 0.5f * (z.real() + m.real()), evenIm = 0.5f * (z.imag() - m.imag());
        const float oddRe = 0.5f * (z.imag() + m.imag()), oddIm = -0.5f * (z.real() - m.real());
        const float wRe = twiddles[k].real(), wIm = twiddles[k].imag();

        real[k] = evenRe + wRe * oddRe - wIm * oddIm;
        imag[k] = evenIm + wRe * oddIm + wIm * oddRe;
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
        const float mRe = real[half - k], mIm = -imag[half - k];
        const float evenRe = 0.5f * (real[k] + mRe), evenIm = 0.5f * (imag[k] + mIm);
        const float dRe = 0.5f * (real[k] - mRe), dIm = 0.5f * (imag[k] - mIm);
        const float wRe = twiddles[k].real(), wIm = -twiddles[k].imag();
        const float oddRe = dRe * wRe - dIm * wIm, oddIm = dRe * wIm + dIm * wRe;

        packed[k] = { evenRe - oddIm, evenIm + oddRe };
    }

    halfSizeFft->perform (packed.data(), transformed.data(), true);

    for (size_t k = 0; k < half; ++k)
    {
        output[2 * k] = transformed[k].real();
        output[2 * k + 1] = transformed[k].imag();
    }
}
} // namespace subrava::dsp
