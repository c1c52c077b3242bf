#pragma once

#include <juce_dsp/juce_dsp.h>

#include <complex>
#include <memory>
#include <vector>

namespace subrava::dsp
{
// Real-input FFT of a power-of-two size. The forward transform is unscaled and the inverse carries the
// 1/size factor, so inverse (forward (x)) gives x back.
//
// Built on the complex transform of juce::dsp::FFT at half the size (the real samples packed in pairs),
// because JUCE's real-only transforms on FFTW allocate a scratch buffer on every call while its
// out-of-place complex transform does not. `prepare` plans and allocates; the transforms then run
// without allocating, locking or planning.
class RealFFT
{
public:
    RealFFT() = default;

    // Sets the transform size (a power of two, at least 4); does nothing when the size is unchanged.
    // Allocates: call it off the audio thread.
    void prepare (size_t newSize);

    size_t getSize() const noexcept { return size; }

    // `input` holds getSize() samples; `real` and `imag` receive bins 0 to getSize() / 2.
    void forward (const float* input, float* real, float* imag) noexcept;

    // `real` and `imag` hold bins 0 to getSize() / 2; `output` receives getSize() samples.
    void inverse (const float* real, const float* imag, float* output) noexcept;

private:
    using Complex = std::complex<float>;

    std::unique_ptr<juce::dsp::FFT> halfSizeFft;
    std::vector<Complex> packed;
    std::vector<Complex> transformed;
    std::vector<Complex> twiddles; // e^(-2πik / size) for k = 0 … size / 2
    size_t size = 0;

    JUCE_DECLARE_NON_COPYABLE (RealFFT)
};
} // namespace subrava::dsp
