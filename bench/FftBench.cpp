#include "dsp/PitchMPM.h"
#include "dsp/RealFFT.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// Built against the product library, juce::dsp::FFT runs on FFTW; built with JUCE alone (no
// JUCE_DSP_USE_STATIC_FFTW), on JUCE's own fallback engine. The label tells which one was measured.
namespace
{
#if JUCE_DSP_USE_STATIC_FFTW
constexpr auto engineName = "FFTW";
#else
constexpr auto engineName = "JUCE fallback";
#endif

std::vector<float> sineBlock (size_t size, float frequency, float sampleRate)
{
    std::vector<float> block (size);

    for (size_t i = 0; i < size; ++i)
        block[i] = 0.5f * std::sin (juce::MathConstants<float>::twoPi * frequency * (float) i / sampleRate);

    return block;
}

// One forward and one inverse transform, the pair the pitch tracker runs per detection.
void realFftPair (benchmark::State& state)
{
    const auto size = (size_t) state.range (0);
    subrava::dsp::RealFFT fft;
    fft.prepare (size);

    auto signal = sineBlock (size, 110.0f, 11025.0f);
    std::vector<float> real (size / 2 + 1), imag (size / 2 + 1);

    for (auto _ : state)
    {
        fft.forward (signal.data(), real.data(), imag.data());
        fft.inverse (real.data(), imag.data(), signal.data());
        benchmark::DoNotOptimize (signal.data());
        benchmark::ClobberMemory();
    }

    state.SetLabel (engineName);
}

// A whole detection: transforms, power spectrum and the scan of the autocorrelation.
void pitchTrackerCall (benchmark::State& state)
{
    subrava::dsp::PitchMPM tracker;
    tracker.setBufferSize (1024);
    tracker.setSampleRate (11025.0f);
    const auto block = sineBlock (1024, 110.0f, 11025.0f);

    for (auto _ : state)
        benchmark::DoNotOptimize (tracker.getPitch (block.data()));

    state.SetLabel (engineName);
}
} // namespace

BENCHMARK (realFftPair)->RangeMultiplier (2)->Range (1024, 8192);
BENCHMARK (pitchTrackerCall);
