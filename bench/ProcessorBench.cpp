// Cost of the whole plug-in at 48 kHz stereo with every processed module on, set against the two bare
// Rubber Band stretchers of the bass stack on the same audio at the same working rate; the spread of
// block times at small blocks; the memory one instance holds; and where each layer really lands in
// time against the latency the plug-in reports. Figures are printed as benchmark counters.

#include "HeapWatch.h"
#include "HostedPlugin.h"
#include "dsp/BassStack.h"
#include "dsp/FastRubberBandPitchShifter.h"
#include "support/NoteTiming.h"

#include <benchmark/benchmark.h>
#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace
{
using namespace subrava::bench;
using Clock = std::chrono::steady_clock;

constexpr int hostBlock = 512;

double seconds (Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double> (to - from).count(); }

// A stretcher with the options the bass stack's shifter picks, fed what it asks for and emptied of
// everything it has ready: the library's own cost, without our FIFOs, filters, delays or copies.
struct BareStretcher
{
    BareStretcher (int rate, double pitchScale)
        : stretcher ((size_t) rate, 2, subrava::dsp::FastRubberBandPitchShifter::stretcherOptionsFor (highQuality, (float) pitchScale),
                     1.0, pitchScale),
          maxStep ((int) subrava::dsp::FastRubberBandPitchShifter::blockSizeFor (rate)),
          scratch (2, std::vector<float> (16384))
    {
        stretcher.setMaxProcessSize ((size_t) maxStep);
    }

    void process (const float* input, int numSamples)
    {
        float* outputs[] = { scratch[0].data(), scratch[1].data() };

        for (int fed = 0; fed < numSamples;)
        {
            const int required = (int) stretcher.getSamplesRequired();
            const int step = std::min ({ std::max (1, required), maxStep, numSamples - fed });
            const float* inputs[] = { input + fed, input + fed };
            stretcher.process (inputs, (size_t) step, false);
            fed += step;

            for (int ready = stretcher.available(); ready > 0; ready = stretcher.available())
                stretcher.retrieve (outputs, (size_t) std::min (ready, (int) scratch[0].size()));
        }
    }

    RubberBand::RubberBandStretcher stretcher;
    int maxStep;
    std::vector<std::vector<float>> scratch;
};

// Per oversampling factor: one second of audio through the plug-in and, in the same iteration, the
// same second through the two bare stretchers (one and two octaves down) at the rate the bass stack runs
// its shifters at whatever the factor (the host rate here). Rendered offline, so that all of the
// plug-in's work is on the thread the clock measures.
void BM_ChainAgainstBareStretchers (benchmark::State& state)
{
    const int oversampling = (int) state.range (0);
    const int workingRate = (int) hostRate << oversampling;
    const int blocks = (int) hostRate / hostBlock;
    const auto input = bassLine (hostRate, blocks * hostBlock);
    const int shifterRate = subrava::dsp::BassStackModule::shifterRateFor (hostRate);

    Plugin plugin (oversampling, hostBlock, hostRate, true);
    BareStretcher oneDown (shifterRate, 0.5), twoDown (shifterRate, 0.25);
    juce::AudioBuffer<float> block (2, hostBlock);
    double chainSeconds = 0.0, bareSeconds = 0.0;

    for (auto _ : state)
    {
        const auto t0 = Clock::now();

        for (int b = 0; b < blocks; ++b)
        {
            for (int c = 0; c < 2; ++c)
                block.copyFrom (c, 0, input.data() + b * hostBlock, hostBlock);

            plugin.processor->processBlock (block, plugin.midi);
            benchmark::DoNotOptimize (block.getReadPointer (0));
        }

        const auto t1 = Clock::now();

        for (int b = 0; b < blocks; ++b)
        {
            oneDown.process (input.data() + b * hostBlock, hostBlock);
            twoDown.process (input.data() + b * hostBlock, hostBlock);
        }

        const auto t2 = Clock::now();
        chainSeconds += seconds (t0, t1);
        bareSeconds += seconds (t1, t2);
        state.SetIterationTime (seconds (t0, t1));
    }

    const double audioSeconds = (double) (blocks * hostBlock) / hostRate * (double) state.iterations();
    state.counters["chainPercentRT"] = 100.0 * chainSeconds / audioSeconds;
    state.counters["barePercentRT"] = 100.0 * bareSeconds / audioSeconds;
    state.counters["ratio"] = chainSeconds / bareSeconds;
    state.counters["workingRate"] = workingRate;
}

// Heap one instance holds once prepared and running, per oversampling factor, and the most the
// process held above its starting point while the instance was built, prepared, ran and rebuilt its
// shifters for a quality change (old and new shifters exist together for a moment).
void BM_InstanceMemory (benchmark::State& state)
{
    const int oversampling = (int) state.range (0);
    ensureJuce();
    const auto input = bassLine (hostRate, 48 * hostBlock);
    size_t held = 0, peak = 0;

    for (auto _ : state)
    {
        const size_t before = heapInUse();
        resetHeapPeak();

        {
            Plugin plugin (oversampling, hostBlock);
            juce::AudioBuffer<float> output;
            plugin.render (input, hostBlock, output);
            held = heapInUse() - std::min (before, heapInUse());

            plugin.set (qualityID, 0.0f);
            plugin.set (qualityID, (float) highQuality);
            plugin.render (input, hostBlock, output);
        }

        peak = heapPeak() - std::min (before, heapPeak());
    }

    state.counters["heldMiB"] = (double) held / (1024.0 * 1024.0);
    state.counters["peakMiB"] = (double) peak / (1024.0 * 1024.0);
}

// How long an oversampling change keeps a running plug-in silent in real time: the whole rebuild, from
// Off to the factor, made on the message thread as the editor or a host's generic view makes it
// (`rebuildMs`), the same change asked for on another thread (a host's audio thread) and run by the
// hand-over's background thread, timed from the request until it is done (`handOverMs`, which adds the
// background thread's wake-up), and the part of it that the bass stack's preparation at the new working
// rate takes alone (`bassStackMs`). The pitch shifters run at the host rate at every factor, so their
// timing is known from the plug-in's preparation on; `firstRebuildMs` is the first change in the process.
void BM_OversamplingRebuild (benchmark::State& state)
{
    const int oversampling = (int) state.range (0);
    const int quality = (int) state.range (1);
    const double workingRate = hostRate * (1 << oversampling);
    Plugin plugin (0, hostBlock);
    plugin.set (qualityID, (float) quality);
    plugin.set (bassStackQualityID, (float) quality);
    double firstSeconds = -1.0, rebuildSeconds = 0.0, handOverSeconds = 0.0, bassStackSeconds = 0.0;
    int known = 0;

    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        plugin.set (oversampleID, (float) oversampling);
        const auto t1 = Clock::now();
        plugin.set (oversampleID, 0.0f);

        const auto t2 = Clock::now();
        std::thread audio ([&plugin, oversampling] { plugin.set (oversampleID, (float) oversampling); });
        audio.join();

        while (plugin.processor->hasPendingEngineChanges())
            std::this_thread::sleep_for (std::chrono::microseconds (100));

        const auto t3 = Clock::now();
        plugin.set (oversampleID, 0.0f);

        subrava::dsp::BassStackModule bassStack;
        bassStack.setQuality (quality);
        bassStack.oversamplingFactor = 1 << oversampling;
        const juce::dsp::ProcessSpec spec { workingRate, (juce::uint32) (hostBlock << oversampling), 2 };
        const auto t4 = Clock::now();
        bassStack.prepare (spec);
        const auto t5 = Clock::now();

        state.SetIterationTime (seconds (t0, t1));

        if (firstSeconds < 0.0)
        {
            firstSeconds = seconds (t0, t1);
            continue;
        }

        rebuildSeconds += seconds (t0, t1);
        handOverSeconds += seconds (t2, t3);
        bassStackSeconds += seconds (t4, t5);
        ++known;
    }

    state.counters["timingKnown"] = plugin.processor->bassStackModule.isTimingKnown (hostRate) ? 1.0 : 0.0;
    state.counters["firstRebuildMs"] = 1000.0 * firstSeconds;
    state.counters["rebuildMs"] = 1000.0 * rebuildSeconds / std::max (1, known);
    state.counters["handOverMs"] = 1000.0 * handOverSeconds / std::max (1, known);
    state.counters["bassStackMs"] = 1000.0 * bassStackSeconds / std::max (1, known);
}

// Where each layer's notes start and end against the dry path's, as a listener hears them: the bass
// line of subrava::test::makeBassLine through the plug-in with one layer soloed (0 one octave down, 1 two
// octaves down, 2 the sub engine; 3 the dry path alone, which checks the method: it lands exactly on the
// reported latency). `onsetMs` and `releaseMs` are the mean offsets of the notes' half-level crossings
// (20 ms RMS envelope) from the input's moved by the reported latency; `onsetSpreadMs` is the largest
// distance of one note's onset offset from that mean.
void BM_LayerTiming (benchmark::State& state)
{
    constexpr double rates[] = { 44100.0, 48000.0, 96000.0 };
    const double rate = rates[state.range (0)];
    const int oversampling = (int) state.range (1);
    const int quality = (int) state.range (2);
    const int layer = (int) state.range (3);
    const auto line = subrava::test::makeBassLine (rate);
    double onsetMs = 0.0, releaseMs = 0.0, spreadMs = 0.0;
    int latency = 0;

    for (auto _ : state)
    {
        // The factor as a host prepares it, from a session's values.
        Plugin plugin (oversampling, hostBlock, rate);

        for (const auto* id : { &wobblerMixID, &rumblerMixID, &shakerMixID })
            plugin.set (*id, 0.0f);

        plugin.set (qualityID, (float) quality);
        plugin.set (bassStackQualityID, (float) quality);

        if (layer == 3)
            plugin.set (mixID, 0.0f);
        else if (layer == 2)
            plugin.set (subEngineSoloID, 1.0f);
        else
        {
            plugin.set (bassStackOctID, (float) layer);
            plugin.set (bassStackSoloID, 1.0f);
        }

        juce::AudioBuffer<float> output;
        plugin.render (line.samples, hostBlock, output);
        latency = plugin.processor->getLatencySamples();

        const auto input = subrava::test::findNoteEdges (line.samples.data(), (int) line.samples.size(), line, 0);
        const auto heard = subrava::test::findNoteEdges (output.getReadPointer (0), output.getNumSamples(), line, latency);
        onsetMs = subrava::test::meanOnsetOffsetMs (heard, input, latency, rate);
        releaseMs = subrava::test::meanReleaseOffsetMs (heard, input, latency, rate);
        spreadMs = 0.0;

        for (size_t k = 0; k < heard.size(); ++k)
            if (heard[k].found)
                spreadMs = std::max (spreadMs, std::abs (1000.0 * (heard[k].onset - input[k].onset - latency) / rate - onsetMs));
    }

    state.counters["latency"] = latency;
    state.counters["onsetMs"] = onsetMs;
    state.counters["releaseMs"] = releaseMs;
    state.counters["onsetSpreadMs"] = spreadMs;
}

// Every rate with every factor its pitch shifters accept (8x only up to 48 kHz), both qualities, the
// three layers and the dry path.
void layerTimingCases (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "rate", "oversampling", "quality", "layer" });

    for (int rate = 0; rate < 3; ++rate)
        for (int o = 0; o < (rate == 2 ? 3 : 4); ++o)
            for (int q = 0; q < 2; ++q)
                for (int layer = 0; layer < 4; ++layer)
                    b->Args ({ rate, o, q, layer });
}

void oversamplingFactors (benchmark::internal::Benchmark* b)
{
    b->ArgName ("oversampling");

    for (int o = 0; o < 4; ++o)
        b->Arg (o);
}
} // namespace

BENCHMARK (BM_ChainAgainstBareStretchers)->Apply (oversamplingFactors)->UseManualTime()->Unit (benchmark::kMillisecond)->MinTime (2.0);
BENCHMARK (BM_InstanceMemory)->Apply (oversamplingFactors)->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_OversamplingRebuild)->ArgsProduct ({ { 1, 2, 3 }, { 0, 1 } })->ArgNames ({ "oversampling", "quality" })->UseManualTime()->Iterations (11)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_LayerTiming)->Apply (layerTimingCases)->Iterations (1)->Unit (benchmark::kMillisecond);
