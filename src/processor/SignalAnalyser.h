#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>

namespace subrava
{
// One side of the processor's analysis: its input after the input gain, or its output before the hard
// clip. Per block it publishes the RMS level of the first two channels; from the mono mix of all
// channels it publishes a magnitude spectrum in dB (2048 points, Hann window, floored at -100 dB) every
// 1024 samples, the first once 2048 samples have come in.
//
// The audio thread writes; the editor reads what is published: the levels with atomic loads, the
// spectrum and its ready flag only while holding the spin lock, which the writer holds just for the
// conversion to dB (the transform runs outside it) and only tries: it never waits for the editor. The published values belong to the processor,
// which the editor knows; the analyser writes into them.
class SignalAnalyser
{
public:
    static constexpr int fftOrder = 11;
    static constexpr int fftSize = 1 << fftOrder;
    static constexpr int spectrumBins = fftSize / 2;
    static constexpr float floorDb = -100.0f;
    static constexpr float magnitudeFloor = 0.00001f; // -100 dB

    using Levels = std::array<std::atomic<float>, 2>;
    using Spectrum = float[spectrumBins];

    // The published values must outlive the analyser. The spectrum is zeroed here.
    SignalAnalyser (Levels& levels, Spectrum& spectrumDb, bool& spectrumReady, juce::SpinLock& spectrumLock);

    // Room for the mono mix of blocks of up to `maximumBlockSize` samples. Keeps the work area, so a
    // frame can span a preparation.
    void prepare (int maximumBlockSize);

    // The RMS of channels 0 and 1 of the block (0 for an empty or cleared one); further channels are
    // not measured, and a mono block leaves the second level as it was.
    void measureLevels (const juce::AudioBuffer<float>& block) noexcept;

    // Feeds the block's mono mix into the work area and publishes a spectrum for every frame it completes.
    void analyseSpectrum (const juce::AudioBuffer<float>& block) noexcept;

    float window[fftSize];      // symmetric Hann window, w[0] = w[2047] = 0
    float fftData[2 * fftSize]; // windowed samples in the first half; the transform's work area
    int fifoIndex = 0;          // next write position in fftData

private:
    Levels& levels;
    Spectrum& spectrumDb;
    bool& spectrumReady;
    juce::SpinLock& spectrumLock;

    juce::dsp::FFT fft { fftOrder };
    juce::AudioBuffer<float> monoMix;
    std::array<juce::dsp::Complex<float>, fftSize> spectrumIn {}, spectrumOut {};

    JUCE_DECLARE_NON_COPYABLE (SignalAnalyser)
};
} // namespace subrava
