#include "dsp/BassStack.h"

#include "support/ToneAnalysis.h"

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

using subrava::dsp::BassStackModule;
using subrava::dsp::FastRubberBandPitchShifter;

namespace
{
constexpr double rate = 48000.0;
using Channels = std::vector<std::vector<float>>;

void prepare (BassStackModule& module, double sampleRate, int maxBlock, int channels)
{
    juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) maxBlock, (juce::uint32) channels };
    module.prepare (spec);
}

void configure (BassStackModule& module, float octave, float mix = 1.0f, float inDb = 0.0f, float outDb = 0.0f)
{
    module.octave = octave;
    module.mix = mix;
    module.inputGainDb = inDb;
    module.outputGainDb = outDb;
}

// Runs `input` on every one of `channels` channels, in blocks whose lengths `nextBlock` chooses;
// `beforeBlock`, if given, is called with each block's index first.
Channels run (BassStackModule& module, const std::vector<float>& input, int channels,
              const std::function<int()>& nextBlock, const std::function<void (int)>& beforeBlock = {})
{
    Channels output ((size_t) channels, std::vector<float> (input.size()));
    juce::AudioBuffer<float> buffer;

    for (size_t start = 0, index = 0; start < input.size(); ++index)
    {
        if (beforeBlock)
            beforeBlock ((int) index);

        const int length = std::min (nextBlock(), (int) (input.size() - start));
        buffer.setSize (channels, length, false, false, true);

        for (int channel = 0; channel < channels; ++channel)
            buffer.copyFrom (channel, 0, input.data() + start, length);

        module.process (buffer);

        for (int channel = 0; channel < channels; ++channel)
            std::copy_n (buffer.getReadPointer (channel), length, output[(size_t) channel].begin() + (long) start);

        start += (size_t) length;
    }

    return output;
}

Channels run (BassStackModule& module, const std::vector<float>& input, int channels, int blockSize)
{
    return run (module, input, channels, [blockSize] { return blockSize; });
}

std::vector<float> delayed (const std::vector<float>& input, int latency, float gain = 1.0f)
{
    std::vector<float> result (input.size(), 0.0f);

    for (size_t i = (size_t) latency; i < input.size(); ++i)
        result[i] = input[i - (size_t) latency] * gain;

    return result;
}

std::vector<float> tail (const std::vector<float>& samples, size_t from)
{
    return { samples.begin() + (long) from, samples.end() };
}

// Without oversampling or a rate change: the later shifter's latency, and the prepared block and the
// margin the layers wait for the worker.
int expectedLatency (int sampleRate, int channels, int quality, int maxBlock)
{
    const int worker = std::min (maxBlock, BassStackModule::maxWorkerLeadBlock) + (int) std::lround (BassStackModule::workerMarginSeconds * sampleRate);
    return worker + std::max (FastRubberBandPitchShifter (sampleRate, (size_t) channels, 0.5f, quality).getLatencySamples(), FastRubberBandPitchShifter (sampleRate, (size_t) channels, 0.25f, quality).getLatencySamples());
}

// A four-note bass line at 0.5 with upper partials, each note starting at a phase of its own.
std::vector<float> bassLine (double sampleRate, int length)
{
    constexpr double notes[] = { 55.0, 73.4, 41.2, 98.0 };
    std::vector<float> line ((size_t) length);
    double phase = 0.0;

    for (int i = 0; i < length; ++i)
    {
        phase += 6.283185307179586 * notes[(size_t) (4 * i / length)] / sampleRate;
        line[(size_t) i] = (float) (0.4 * std::sin (phase) + 0.1 * std::sin (2.0 * phase + 0.3));
    }

    return line;
}

// `a` and `b` hold the same layer once each is moved back by its module's latency.
void expectSameOnceAligned (const Channels& a, int latencyA, const Channels& b, int latencyB)
{
    ASSERT_EQ (a.size(), b.size());
    const auto length = a[0].size() - (size_t) std::max (latencyA, latencyB);

    for (size_t channel = 0; channel < a.size(); ++channel)
    {
        const auto from = a[channel].begin() + latencyA;
        const auto to = b[channel].begin() + latencyB;
        const auto mismatch = std::mismatch (from, from + (long) length, to);
        EXPECT_EQ (mismatch.first, from + (long) length)
            << "channel " << channel << " differs from sample " << (mismatch.first - from) << " of the aligned layer: "
            << (mismatch.first != from + (long) length ? *mismatch.first : 0.0f) << " against "
            << (mismatch.first != from + (long) length ? *mismatch.second : 0.0f);
    }
}

TEST (BassStackModule, EachLayerSitsOnItsOctave)
{
    const auto tone = subrava::test::makeSine (110.0f, rate, 96000);

    for (const auto& [octave, target] : { std::pair { 0.0f, 55.0 }, std::pair { 1.0f, 27.5 } })
    {
        SCOPED_TRACE ("octave " + std::to_string (octave));
        BassStackModule module;
        prepare (module, rate, 512, 2);
        configure (module, octave);

        const auto output = run (module, tone, 2, 512);

        for (const auto& channel : output)
        {
            const auto settled = tail (channel, 24000);
            EXPECT_NEAR (subrava::test::dominantFrequency (settled, rate, target * 0.8, target * 1.2), target,
                         target * 0.01);
            EXPECT_GT (subrava::test::powerShareAt (settled, rate, target), 0.5);
        }
    }
}

TEST (BassStackModule, BothLayersSumAndOtherChoicesGiveTheAlignedInput)
{
    const auto input = subrava::test::makeSine (82.4f, rate, 24000);
    Channels outputs[3];

    for (int octave = 0; octave < 3; ++octave)
    {
        BassStackModule module;
        prepare (module, rate, 512, 1);
        configure (module, (float) octave);
        outputs[octave] = run (module, input, 1, 512);
    }

    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR (outputs[2][0][i], outputs[0][0][i] + outputs[1][0][i], 1.0e-6f) << "sample " << i;

    for (float octave : { 3.0f, 0.5f, -1.0f })
    {
        BassStackModule module;
        prepare (module, rate, 512, 1);
        configure (module, octave);
        EXPECT_EQ (run (module, input, 1, 300)[0], delayed (input, module.latencySamples)) << "octave " << octave;
    }
}

struct GainCase
{
    float inDb;
    float outDb;
    float mix;
    float factor;
};

TEST (BassStackModule, GainsAndMixScaleTheLayer)
{
    const auto input = subrava::test::makeSine (60.0f, rate, 12000);
    const GainCase cases[] = {
        { -6.0f, 0.0f, 1.0f, 0.5011872f },
        { 0.0f, 6.0f, 0.5f, 0.9976312f },
        { -100.0f, 0.0f, 1.0f, 0.0f },
        { 0.0f, -120.0f, 1.0f, 0.0f },
        { 0.0f, 0.0f, 0.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("in " + std::to_string (c.inDb) + " dB, out " + std::to_string (c.outDb) + " dB, mix "
                      + std::to_string (c.mix));
        BassStackModule module;
        prepare (module, rate, 512, 1);
        configure (module, 3.0f, c.mix, c.inDb, c.outDb);

        const auto output = run (module, input, 1, 512)[0];
        const auto expected = delayed (input, module.latencySamples, c.factor);

        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_NEAR (output[i], expected[i], 1.0e-5f) << "sample " << i;
    }
}

TEST (BassStackModule, TheLayerIsTheSameAtEveryHostBlockSizeOnceAligned)
{
    // The shifters are fed in their own steps, never in pieces the host's blocks cut: every block size
    // gives the same layer, only later by the block the worker is given, up to 512 samples; the audio
    // thread works what a longer block needs beyond that. 16384 is 8x oversampling of 2048-sample host
    // blocks.
    const auto line = bassLine (rate, 96000);
    BassStackModule reference;
    prepare (reference, rate, 512, 2);
    configure (reference, 2.0f, 0.5f);
    const auto expected = run (reference, line, 2, 512);
    const int referenceLatency = reference.latencySamples.load();

    // The layer is there: the first note (55 Hz) one octave down carries a good share of it.
    const auto firstNote = std::vector<float> (expected[0].begin() + referenceLatency + 4800,
                                               expected[0].begin() + referenceLatency + 21600);
    EXPECT_GT (subrava::test::powerShareAt (firstNote, rate, 27.5), 0.3);

    std::mt19937 random (5);
    const struct
    {
        const char* name;
        int maxBlock;
        std::function<int()> nextBlock;
    } cases[] = {
        { "64", 64, [] { return 64; } },
        { "128", 128, [] { return 128; } },
        { "1000", 1000, [] { return 1000; } },
        { "2048", 2048, [] { return 2048; } },
        { "16384", 16384, [] { return 16384; } },
        { "varying up to 1024", 1024, [&random] { return 1 + (int) (random() % 1024); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BassStackModule module;
        prepare (module, rate, c.maxBlock, 2);
        configure (module, 2.0f, 0.5f);
        EXPECT_EQ (module.latencySamples.load() - referenceLatency, std::min (c.maxBlock, 512) - 512);

        expectSameOnceAligned (run (module, line, 2, c.nextBlock), module.latencySamples.load(), expected, referenceLatency);
    }
}

TEST (BassStackModule, WhoeverWorksTheShiftersTheLayerIsTheSame)
{
    // Unpaced blocks in real-time mode outrun the worker, so the audio thread works the steps it needs
    // itself, or waits for the one the worker is in; offline it works them all; with the worker stopped
    // it works them all too. Every mix of those gives the same layer, at the same latency.
    const auto line = bassLine (rate, 72000);
    constexpr int block = 128;

    BassStackModule offline;
    prepare (offline, rate, block, 2);
    configure (offline, 2.0f, 0.5f);
    offline.renderingOffline = true;
    const auto expected = run (offline, line, 2, block);

    const struct
    {
        const char* name;
        std::function<void (BassStackModule&, int)> beforeBlock;
    } cases[] = {
        { "real time, unpaced", [] (BassStackModule&, int) {} },
        { "real time, the worker stopped halfway",
          [] (BassStackModule& m, int index) {
              if (index == 280)
                  m.release();
          } },
        { "real time, paced now and then to let the worker catch up",
          [] (BassStackModule&, int index) {
              if (index % 3 == 0)
                  std::this_thread::sleep_for (std::chrono::microseconds (2700));
          } },
        { "switching between real time and offline",
          [] (BassStackModule& m, int index) { m.renderingOffline = (index / 7) % 2 == 1; } },
        // An offline block just after a real-time one woke the worker meets it in the middle of a step,
        // which has taken its input but not yet given its output.
        { "offline just after the worker was woken",
          [] (BassStackModule& m, int index) {
              m.renderingOffline = index % 2 == 1;

              if (m.renderingOffline)
                  std::this_thread::sleep_for (std::chrono::microseconds (300));
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        BassStackModule module;
        prepare (module, rate, block, 2);
        configure (module, 2.0f, 0.5f);
        ASSERT_EQ (module.latencySamples.load(), offline.latencySamples.load());

        const auto output = run (
            module, line, 2, [] { return block; }, [&] (int index) { c.beforeBlock (module, index); });
        EXPECT_EQ (output, expected);
    }
}

TEST (BassStackModule, IrregularBlocksNeverOpenGapsInTheLayer)
{
    const auto tone = subrava::test::makeSine (98.0f, rate, 72000);
    std::mt19937 random (3);
    BassStackModule module;
    prepare (module, rate, 4096, 2);
    configure (module, 2.0f);

    const auto output = run (module, tone, 2, [&random] { return 1 + (int) (random() % 4096); });

    for (const auto& channel : output)
        EXPECT_LE (subrava::test::longestZeroRunAfterStart (channel), 1);
}

TEST (BassStackModule, LatencyFollowsTheShiftersAndQualityChangesReportIt)
{
    BassStackModule module;
    int notified = 0;
    module.onLatencyChanged = [&notified] { ++notified; };

    // Before the first prepare a quality change is only stored.
    module.setQuality (0);
    EXPECT_EQ (module.quality.load(), 0);
    EXPECT_EQ (module.latencySamples.load(), 0);
    EXPECT_EQ (notified, 0);

    // The latency is measured for each set-up; a change is reported only when it moves.
    prepare (module, 22050.0, 256, 2);
    const int fastLatency = expectedLatency (22050, 2, 0, 256);
    EXPECT_EQ (module.latencySamples.load(), fastLatency);

    module.setQuality (1);
    const int highLatency = expectedLatency (22050, 2, 1, 256);
    EXPECT_EQ (module.latencySamples.load(), highLatency);
    const int changes = highLatency != fastLatency ? 1 : 0;
    EXPECT_EQ (notified, changes);

    module.setQuality (1);
    EXPECT_EQ (notified, changes);

    module.setQuality (0);
    EXPECT_EQ (notified, 2 * changes);
    EXPECT_EQ (module.latencySamples.load(), fastLatency);

    prepare (module, rate, 512, 2);
    const int fastAt48k = module.latencySamples.load();
    module.setQuality (1);
    EXPECT_EQ (module.latencySamples.load(), expectedLatency (48000, 2, 1, 512));
    EXPECT_EQ (notified, 2 * changes + (module.latencySamples.load() != fastAt48k ? 1 : 0));
}

TEST (BassStackModule, OversampledLayersRunTheShiftersAtTheHostRateAndLandOnTheLatency)
{
    // At 4x of 48 kHz the shifters run at 48 kHz: the layer is delayed by the shifters' latency at that
    // rate, four times over, plus the two filters', and a note lands there as it does without oversampling.
    BassStackModule plain, oversampled;
    prepare (plain, rate, 512, 1);
    oversampled.oversamplingFactor = 4;
    prepare (oversampled, 4 * rate, 2048, 1);
    configure (plain, 0.0f);
    configure (oversampled, 0.0f);

    EXPECT_EQ (oversampled.shifterRate, 48000);
    const int filters = oversampled.latencySamples.load() - 4 * plain.latencySamples.load();
    EXPECT_GT (filters, 0);
    EXPECT_EQ (filters % 8, 0) << "each filter's delay is a whole number of shifter-rate samples";
    EXPECT_EQ (oversampled.latencySamples.load() % 4, 0);

    // A 110 Hz note after silence: its half-level onset lands as late (in time) through both.
    std::vector<float> note (48000, 0.0f), fast (4 * 48000, 0.0f);
    const auto tone = subrava::test::makeSine (110.0f, rate, 24000);
    const auto fastTone = subrava::test::makeSine (110.0f, 4 * rate, 4 * 24000);
    std::copy (tone.begin(), tone.end(), note.begin() + 4800);
    std::copy (fastTone.begin(), fastTone.end(), fast.begin() + 4 * 4800);

    const auto slow = run (plain, note, 1, 512)[0];
    const auto quick = run (oversampled, fast, 1, 2048)[0];
    const auto onset = [] (const std::vector<float>& samples, int step) {
        // The first 20 ms window (in steps of `step` samples) whose RMS passes half the final one.
        const auto window = (size_t) (960 * step);
        std::vector<double> energy (samples.size() + 1, 0.0);

        for (size_t i = 0; i < samples.size(); ++i)
            energy[i + 1] = energy[i] + (double) samples[i] * samples[i];

        const double last = energy.back() - energy[samples.size() - window];

        for (size_t start = 0; start + window < samples.size(); start += (size_t) step)
            if (energy[start + window] - energy[start] > 0.25 * last)
                return (double) start / step;

        return -1.0;
    };

    const double slowOnset = onset (slow, 1) - plain.latencySamples.load();
    const double quickOnset = onset (quick, 4) - oversampled.latencySamples.load() / 4.0;
    EXPECT_NEAR (quickOnset, slowOnset, 48.0) << "within 1 ms";
    // 200 ms of the layer's steady part: a whole number of 55 Hz periods (11).
    const auto steady = quick.begin() + 4 * (4800 + plain.latencySamples.load() + 4800);
    EXPECT_GT (subrava::test::powerShareAt ({ steady, steady + 4 * 9600 }, 4 * rate, 55.0), 0.99);
}

TEST (BassStackModule, ShiftersRunAtMost48kHzWhateverTheHostRate)
{
    // Above 48 kHz a frame would cost twice or four times as much, and content above 24 kHz would be
    // shifted into the audible band.
    const std::pair<double, int> rates[] = { { 44100.0, 44100 }, { 48000.0, 48000 }, { 88200.0, 44100 }, { 96000.0, 48000 }, { 176400.0, 44100 }, { 192000.0, 48000 } };

    for (const auto& [hostRate, shifterRate] : rates)
        EXPECT_EQ (BassStackModule::shifterRateFor (hostRate), shifterRate) << hostRate;

    // At 192 kHz the module lowers its input four times; the layer lands on its latency all the same.
    BassStackModule module;
    prepare (module, 192000.0, 1024, 1);
    configure (module, 0.0f);
    EXPECT_EQ (module.shifterRate, 48000);
    EXPECT_EQ (module.latencySamples.load() % 4, 0);

    std::vector<float> note (4 * 48000, 0.0f);
    const auto tone = subrava::test::makeSine (110.0f, 192000.0, 4 * 24000);
    std::copy (tone.begin(), tone.end(), note.begin() + 4 * 4800);
    const auto output = run (module, note, 1, 1024)[0];
    const auto steady = output.begin() + module.latencySamples.load() + 4 * 9600;
    EXPECT_GT (subrava::test::powerShareAt ({ steady, steady + 4 * 9600 }, 192000.0, 55.0), 0.99);
}

TEST (BassStackModule, ScopeRingsShareOnePositionAndClearOnReset)
{
    const auto tone = subrava::test::makeSine (110.0f, rate, 48000);
    BassStackModule module;
    prepare (module, rate, 8192, 2);
    configure (module, 0.0f, 0.5f, 0.0f, 6.0f);
    run (module, tone, 2, 512); // warm-up: 48000 samples leave the position at 48000 % 4096
    const int start = module.scopeWriteIndex.load();
    EXPECT_EQ (start, 48000 % 4096);

    const std::vector<float> block (tone.begin(), tone.begin() + 300);
    const auto output = run (module, block, 2, 300)[0];
    EXPECT_EQ (module.scopeWriteIndex.load(), (start + 300) % 4096);

    // Ring 1 holds the one-octave-down layer after the output gain, before the mix.
    for (int i = 0; i < 300; ++i)
        EXPECT_FLOAT_EQ (module.scopeBuffers[1][(size_t) ((start + i) % 4096)].load(),
                         std::clamp (output[(size_t) i] / 0.5f, -1.0f, 1.0f));

    for (size_t ring = 0; ring < 3; ++ring)
        EXPECT_NE (module.scopeBuffers[ring][(size_t) start].load(), 0.0f) << "ring " << ring;

    // Only the first 4096 samples of a block are kept, so the position comes back to where it was.
    run (module, std::vector<float> (5000, 0.1f), 2, 5000);
    EXPECT_EQ (module.scopeWriteIndex.load(), (start + 300) % 4096);

    module.reset();
    EXPECT_EQ (module.scopeWriteIndex.load(), 0);

    for (const auto& ring : module.scopeBuffers)
        EXPECT_TRUE (std::all_of (ring.begin(), ring.end(), [] (const auto& s) { return s.load() == 0.0f; }));
}

TEST (BassStackModule, RatesTheShiftersRefuseLeaveTheModuleUsable)
{
    BassStackModule module;
    // Without oversampling, 1536 kHz would need the shifters' input lowered 16 times.
    EXPECT_NO_THROW (prepare (module, 16 * 96000.0, 4096, 2));
    EXPECT_EQ (module.latencySamples.load(), 0);
    EXPECT_NO_THROW (module.setQuality (0));

    configure (module, 2.0f);
    const auto output = run (module, std::vector<float> (4096, 0.5f), 2, 4096);
    EXPECT_TRUE (std::all_of (output[0].begin(), output[0].end(), [] (float s) { return s == 0.0f; }));

    prepare (module, rate, 512, 2);
    EXPECT_EQ (module.latencySamples.load(), expectedLatency (48000, 2, 0, 512));
}

TEST (BassStackModule, BlocksWithOtherChannelCountsUseThePreparedOnes)
{
    const auto input = subrava::test::makeSine (70.0f, rate, 9000);
    BassStackModule module;
    prepare (module, rate, 512, 2);
    configure (module, 3.0f);
    const int latency = module.latencySamples.load();

    const auto wide = run (module, input, 3, 512);
    EXPECT_EQ (wide[0], delayed (input, latency));
    EXPECT_EQ (wide[1], delayed (input, latency));
    EXPECT_TRUE (std::all_of (wide[2].begin(), wide[2].end(), [] (float s) { return s == 0.0f; }));

    BassStackModule monoModule;
    prepare (monoModule, rate, 512, 2);
    configure (monoModule, 3.0f);
    EXPECT_EQ (run (monoModule, input, 1, 512)[0], delayed (input, latency));
}

TEST (BassStackModule, ProcessDoesNotAllocate)
{
    const auto tone = subrava::test::makeSine (110.0f, rate, 4096);
    BassStackModule module;
    prepare (module, rate, 4096, 2);
    configure (module, 2.0f);
    run (module, tone, 2, 4096); // sizes the test's own buffer

    juce::AudioBuffer<float> buffer (3, 4096);
    size_t allocations = 0;

    for (int length : { 4096, 64, 1, 3000 })
    {
        for (int channels : { 2, 1, 3 })
        {
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), channels, length);
            subrava::test::ScopedAllocationCounter counter;
            module.process (view);
            allocations += counter.allocations();
        }
    }

    EXPECT_EQ (allocations, 0u);
}

TEST (BassStackModule, QualityChangesWhileTheAudioThreadRuns)
{
    const auto tone = subrava::test::makeSine (110.0f, rate, 512);
    BassStackModule module;
    prepare (module, rate, 512, 2);
    configure (module, 2.0f);
    std::atomic<bool> running { true };
    std::atomic<bool> allFinite { true };

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 512);

        while (running)
        {
            for (int channel = 0; channel < 2; ++channel)
                buffer.copyFrom (channel, 0, tone.data(), 512);

            module.process (buffer);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < 512; ++i)
                    if (! std::isfinite (buffer.getSample (channel, i)))
                        allFinite = false;
        }
    });

    for (int change = 0; change < 6; ++change)
        module.setQuality (change % 2);

    running = false;
    audio.join();
    EXPECT_TRUE (allFinite);
    EXPECT_EQ (module.quality.load(), 1);
}
} // namespace
