#pragma once

#include "dsp/RealFFT.h"

#include <vector>

namespace subrava::dsp
{
// Fundamental-frequency estimate of a block of mono samples after the McLeod pitch method: the
// autocorrelation of the zero-padded block through a real FFT, the key maxima of its positive lobes,
// parabolic refinement, and the first estimate that comes close to the strongest one.
//
// The autocorrelation is not normalised by the block's energy, so the fixed 0.5 threshold is an
// absolute level: quiet blocks give no pitch.
class PitchMPM
{
public:
    PitchMPM();

    // Sizes every buffer and the transform for blocks of n samples (n a power of two). Allocates:
    // call it before the audio thread needs the tracker.
    void setBufferSize (size_t n);

    void setSampleRate (float rate) noexcept { sampleRate = rate; }

    // The pitch in Hz of the bufferSize samples at `samples` (always above 80 Hz), or -1 for none.
    float getPitch (const float* samples) noexcept;

    static constexpr float noPitch = -1.0f;

private:
    struct Estimate
    {
        float period;
        float amplitude;
    };

    void findKeyMaxima() noexcept;

    size_t bufferSize = 4096;
    RealFFT fft;
    size_t fftSize = 8192;
    std::vector<float> spectrumReal;
    std::vector<float> spectrumImag;
    std::vector<float> autocorrelation; // also holds the zero-padded input before the forward transform
    float sampleRate = 44100.0f;

    // Capacity reserved by setBufferSize for the most lobes the autocorrelation can hold, so that
    // getPitch never grows them.
    std::vector<int> keyMaxima;
    std::vector<Estimate> estimates;

    JUCE_DECLARE_NON_COPYABLE (PitchMPM)
};
} // namespace subrava::dsp
