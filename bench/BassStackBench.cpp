// Cost of the bass stack against the two bare stretchers it wraps, on the same second of audio in the same
// run: both layers, High, stereo, 512-sample blocks at 48 kHz, at each oversampling factor (the module at
// the working rate, its shifters at 48 kHz whatever the factor; the bare stretchers at 48 kHz). The
// `ratio` counter is stack time / bare time; `stackCorePercent` the module's share of one core.

#include "dsp/BassStack.h"

#include <benchmark/benchmark.h>
#include <rubberband/RubberBandStretcher.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace
{
constexpr int sampleRate = 48000;
constexpr int blockSize = 512;
constexpr int numBlocks = sampleRate / blockSize; // about one second per iteration

std::vector<float> makeBassLine (int factor)
{
    std::vector<float> samples ((size_t) (numBlocks * blockSize * factor));
    double phase = 0.0;

    for (size_t i = 0; i < samples.size(); ++i)
    {
        phase += 6.283185307179586 * (i < samples.size() / 2 ? 55.0 : 82.4) / (sampleRate * factor);
        samples[i] = 0.5f * (float) std::sin (phase);
    }

    return samples;
}

// A stretcher driven the plain way: fed what it asks for, everything it has retrieved.
struct BareStretcher
{
    explicit BareStretcher (double pitchScale)
        : stretcher ((size_t) sampleRate, 2,
                     subrava::dsp::FastRubberBandPitchShifter::stretcherOptionsFor (1, (float) pitchScale), 1.0, 1.0),
          scratch (2, std::vector<float> (8192))
    {
        stretcher.setPitchScale (pitchScale);
    }

    void process (const float* const* input, int numSamples)
    {
        for (int fed = 0; fed < numSamples;)
        {
            const int step = std::min (std::max (1, (int) stretcher.getSamplesRequired()), numSamples - fed);
            const float* pointers[] = { input[0] + fed, input[1] + fed };
            stretcher.process (pointers, (size_t) step, false);
            fed += step;

            float* outputs[] = { scratch[0].data(), scratch[1].data() };

            while (stretcher.available() > 0)
                stretcher.retrieve (outputs, (size_t) std::min (stretcher.available(), 8192));
        }
    }

    RubberBand::RubberBandStretcher stretcher;
    std::vector<std::vector<float>> scratch;
};

void BM_BassStackAgainstBareStretchers (benchmark::State& state)
{
    const int factor = 1 << state.range (0);
    const int workingBlock = blockSize * factor;
    const auto input = makeBassLine (1);
    const auto workingInput = makeBassLine (factor);
    BareStretcher oneDown (0.5), twoDown (0.25);

    subrava::dsp::BassStackModule module;
    module.setQuality (1);
    module.oversamplingFactor = factor;
    juce::dsp::ProcessSpec spec { (double) (sampleRate * factor), (juce::uint32) workingBlock, 2 };
    module.prepare (spec);
    module.octave = 2.0f;
    module.mix = 1.0f;
    // All of the module's work on the measured thread, as the bare stretchers' is.
    module.renderingOffline = true;

    juce::AudioBuffer<float> buffer (2, workingBlock);
    double bareSeconds = 0.0;
    double stackSeconds = 0.0;

    for (auto _ : state)
    {
        const auto t0 = std::chrono::steady_clock::now();

        for (int block = 0; block < numBlocks; ++block)
        {
            const float* channels[] = { input.data() + block * blockSize, input.data() + block * blockSize };
            oneDown.process (channels, blockSize);
            twoDown.process (channels, blockSize);
        }

        const auto t1 = std::chrono::steady_clock::now();

        for (int block = 0; block < numBlocks; ++block)
        {
            for (int channel = 0; channel < 2; ++channel)
                buffer.copyFrom (channel, 0, workingInput.data() + block * workingBlock, workingBlock);

            module.process (buffer);
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
        }

        const auto t2 = std::chrono::steady_clock::now();
        bareSeconds += std::chrono::duration<double> (t1 - t0).count();
        stackSeconds += std::chrono::duration<double> (t2 - t1).count();
        state.SetIterationTime (std::chrono::duration<double> (t2 - t1).count());
    }

    state.counters["ratio"] = stackSeconds / bareSeconds;
    state.counters["bareCorePercent"] = 100.0 * bareSeconds / (double) state.iterations();
    state.counters["stackCorePercent"] = 100.0 * stackSeconds / (double) state.iterations();
    state.counters["latencyMs"] = 1000.0 * module.latencySamples.load() / (sampleRate * factor);
}

BENCHMARK (BM_BassStackAgainstBareStretchers)->DenseRange (0, 3)->UseManualTime()->Unit (benchmark::kMillisecond)->MinTime (3.0);
} // namespace
