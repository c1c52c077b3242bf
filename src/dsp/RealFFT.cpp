#include "dsp/RealFFT.h"

#include <algorithm>

namespace subrava::dsp
{
void RealFFT::prepare (size_t newSize)
{
    jassert (newSize >= 2 && juce::isPowerOfTwo (newSize));

    if (newSize == size && fft != nullptr)
        return;

    fft = std::make_unique<juce::dsp::FFT> (juce::roundToInt (std::log2 ((double) newSize)));
    work.assign (2 * newSize, 0.0f);
    size = newSize;
}

void RealFFT::forward (const float* input, float* real, float* imag) noexcept
{
    jassert (fft != nullptr);

    std::copy (input, input + size, work.begin());
    fft->performRealOnlyForwardTransform (work.data(), true);

    for (size_t bin = 0; bin <= size / 2; ++bin)
    {
        real[bin] = work[2 * bin];
        imag[bin] = work[2 * bin + 1];
    }
}

void RealFFT::inverse (const float* real, const float* imag, float* output) noexcept
{
    jassert (fft != nullptr);

    for (size_t bin = 0; bin <= size / 2; ++bin)
    {
        work[2 * bin] = real[bin];
        work[2 * bin + 1] = imag[bin];
    }

    fft->performRealOnlyInverseTransform (work.data());
    std::copy (work.begin(), work.begin() + (std::ptrdiff_t) size, output);
}
} // namespace subrava::dsp
