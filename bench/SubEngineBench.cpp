#include "dsp/SubEngine.h"

#include <benchmark/benchmark.h>

#include <cmath>

// The sub engine at 48 kHz stereo, 512-sample host blocks, at each oversampling factor.
// "core" is the share of one core the module takes in real time (0.01 = 1 %).
namespace
{
void subEngineProcess (benchmark::State& state)
{
    constexpr double hostRate = 48000.0;
    constexpr int hostBlock = 512;
    const auto factor = (int) state.range (0);
    const auto rate = hostRate * factor;
    const auto block = hostBlock * factor;

    subrava::dsp::SubEngineModule module;
    module.oversamplingFactor = factor;
    module.mix = 1.0f;
    module.prepare ({ rate, (juce::uint32) block, 2 });
    module.reset();

    // A second of a loud, steady bass tone: the tracker runs at every detection interval.
    juce::AudioBuffer<float> source (2, (int) rate);
    for (int i = 0; i < source.getNumSamples(); ++i)
    {
        const auto value = 0.5 * std::sin (juce::MathConstants<double>::twoPi * 110.0 * i / rate);

        for (int ch = 0; ch < 2; ++ch)
            source.setSample (ch, i, (float) value);
    }

    juce::AudioBuffer<float> buffer (2, block);
    int position = 0;
    int64_t hostSamples = 0;

    for (auto _ : state)
    {
        if (position + block > source.getNumSamples())
            position = 0;

        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, source, ch, position, block);

        module.process (buffer);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        position += block;
        hostSamples += hostBlock;
    }

    state.counters["core"] = benchmark::Counter ((double) hostSamples / hostRate,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK (subEngineProcess)->Arg (1)->Arg (2)->Arg (4)->Arg (8);
