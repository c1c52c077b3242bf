#pragma once

#include <juce_dsp/juce_dsp.h>

#include <memory>
#include <vector>

namespace subrava::dsp
{
// Real-input FFT of a power-of-two size. The forward transform is unscaled and the inverse carries the
// 1/size factor, so inverse (forward (x)) gives x back. Backed by juce::dsp::FFT, which uses FFTW when
// the product is built with it: `prepare` creates the plan and every buffer, the transforms then run
// without allocating, locking or planning.
class RealFFT
{
public:
    RealFFT() = default;

    // Sets the transform size (a power of two, at least 2); does nothing when the size is unchanged.
    // Allocates: call it off the audio thread.
    void prepare (size_t newSize);

    size_t getSize() const noexcept { return size; }

    // `input` holds getSize() samples; `real` and `imag` receive bins 0 to getSize() / 2.
    void forward (const float* input, float* real, float* imag) noexcept;

    // `real` and `imag` hold bins 0 to getSize() / 2; `output` receives getSize() samples.
    void inverse (const float* real, const float* imag, float* output) noexcept;

private:
    std::unique_ptr<juce::dsp::FFT> fft;
    std::vector<float> work; // interleaved complex bins, 2 * size floats as juce::dsp::FFT requires
    size_t size = 0;

    JUCE_DECLARE_NON_COPYABLE (RealFFT)
};
} // namespace subrava::dsp
