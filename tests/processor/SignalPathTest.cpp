/*
 * Tests the processor's audio callback through ProcessorHarness: input and output gain, polarity,
 * solo, the module mix gate, the hard clip, non-finite input, bypass by parameter and by host,
 * allocation-free blocks of any length, and offline against real-time renders. Most checks compare
 * a render with its own input shifted by the latency the processor reports, so any sample out of
 * time or out of scale shows as a difference. Parameters are set and settled before preparation,
 * as prepareAt does, so that each test prepares at the oversampling it asked for.
 */
#include <gtest/gtest.h>

#include "processor/Parameters.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorHarness.h"

#include <chrono>
#include <limits>
#include <thread>
#include <vector>

using namespace subrava::test;

namespace
{
// Shared by every test except the offline and real-time comparison, which carries its own rates
// and block sizes.
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

// Long enough for the output to outlast the bass stack's alignment delay.
constexpr int renderLength = 24000;

// Decibels to a linear factor: 6 dB gives about 1.995, -3 dB about 0.708, and -100 dB gives 1e-5.
float gainOf (float decibels) { return std::pow (10.0f, 0.05f * decibels); }

// The oversampling choice is set and settled before prepare, so the preparation and the latency it
// reports are already at that choice.
void prepareAt (ProcessorHarness& h, int oversampleChoice, int channels = 2)
{
    h.set (oversampleID, (float) oversampleChoice);
    h.settle();
    h.prepare (rate, blockSize, channels);
}
} // namespace

//==============================================================================
struct GainCase
{
    // Gains in decibels, mix in percent from 0 to 100.
    float inputDb, outputDb, mixPercent;
};

class CallbackGains : public ::testing::TestWithParam<GainCase>
{
};

TEST_P (CallbackGains, InputGainScalesOnlyTheWetSignalAndOutputGainScalesBoth)
{
    const auto c = GetParam();
    ProcessorHarness h;
    prepareAt (h, 0);
    h.set (inputID, c.inputDb);
    h.set (outputID, c.outputDb);
    h.set (mixID, c.mixPercent);

    const auto input = noise (2, renderLength, 0.1f, 1);
    const auto output = h.render (input, blockSize);
    const float mix = c.mixPercent / 100.0f;
    // Input gain touches only the wet share; output gain scales the sum. For { 9, -3, 50 }: (0.5 *
    // 2.818 + 0.5) * 0.708 is about 1.352.
    const float gain = (mix * gainOf (c.inputDb) + (1.0f - mix)) * gainOf (c.outputDb);

    // The tolerance leaves room for float rounding in the gain products.
    EXPECT_LT (maxDelayedDifference (output, input, h->getLatencySamples(), gain), 1.0e-6f);
}

INSTANTIATE_TEST_SUITE_P (Table, CallbackGains,
                          ::testing::Values (GainCase { 6.0f, -6.0f, 100.0f }, GainCase { -12.0f, 0.0f, 100.0f },
                                             GainCase { 12.0f, 3.0f, 0.0f }, GainCase { 9.0f, -3.0f, 50.0f },
                                             GainCase { -24.0f, 6.0f, 30.0f }));

TEST (Callback, GainsAtMinus100DecibelsAreExactSilence)
{
    ProcessorHarness h;
    prepareAt (h, 0);
    h.set (mixID, 50.0f);
    const auto input = noise (2, renderLength, 0.5f, 1);

    // The routing limits the parameters to +-24 dB; the engine values are set directly.
    for (float decibels : { -100.0f, -130.0f })
    {
        // Each pass prepares again, so no audio from the previous pass is still in the delay
        // lines.
        h.prepare (rate, blockSize); // the delay lines start empty, as the comparison expects
        // The engine value is written directly, below the range the parameter allows.
        h->inputGainDb = decibels;
        const auto output = h.render (input, blockSize);

        // The gained signal is gone; the dry copy still carries the input.
        EXPECT_EQ (maxDelayedDifference (output, input, h->getLatencySamples(), 0.5f), 0.0f) << decibels;
        // The input meters read zero, so they measure after the input gain.
        EXPECT_EQ (h->inputLevels[0].load(), 0.0f);
        EXPECT_EQ (h->inputLevels[1].load(), 0.0f);
    }

    // At -100 dB of output gain, the dry copy is silenced as well.
    h->inputGainDb = 0.0f;
    h->outputGainDb = -100.0f;
    EXPECT_EQ (peak (h.render (input, blockSize)), 0.0f);
}

TEST (Callback, PolarityInvertsTheWetSignalBeforeTheMix)
{
    ProcessorHarness h;
    prepareAt (h, 0);
    h.set (phaseID, 1.0f);
    const auto input = noise (2, renderLength, 0.5f, 1);

    h.set (mixID, 100.0f);
    // At full mix the inverted wet signal is exactly the negated input.
    EXPECT_EQ (maxDelayedDifference (h.render (input, blockSize), input, h->getLatencySamples(), -1.0f), 0.0f);

    // Inverted wet and plain dry cancel at an even mix.
    h.set (mixID, 50.0f);
    EXPECT_EQ (peak (h.render (input, blockSize)), 0.0f);

    // At 25 % the sum is 0.25 * -x + 0.75 * x, which is 0.5 * x; the new preparation clears what
    // the cancelled render left behind.
    h.set (mixID, 25.0f);
    h.prepare (rate, blockSize);
    EXPECT_LT (maxDelayedDifference (h.render (input, blockSize), input, h->getLatencySamples(), 0.5f), 1.0e-6f);
}

//==============================================================================
struct SoloCase
{
    // Index of the oversampling choice, as passed to the parameter.
    int oversampleChoice;
    bool bassSolo, subSolo;
};

class CallbackSolo : public ::testing::TestWithParam<SoloCase>
{
};

TEST_P (CallbackSolo, SoloLeavesOutTheDelayedInput)
{
    const auto c = GetParam();
    ProcessorHarness h;
    prepareAt (h, c.oversampleChoice);
    h.set (bassStackSoloID, c.bassSolo ? 1.0f : 0.0f);
    h.set (subEngineSoloID, c.subSolo ? 1.0f : 0.0f);

    // Every module mix is 0 by default, so the soloed layers are silent and nothing else may sound.
    EXPECT_EQ (peak (h.render (noise (2, renderLength, 0.5f, 1), blockSize)), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (Table, CallbackSolo,
                          ::testing::Values (SoloCase { 0, true, false }, SoloCase { 0, false, true },
                                             SoloCase { 0, true, true }, SoloCase { 1, true, false },
                                             SoloCase { 2, false, true }, SoloCase { 1, true, true }));

//==============================================================================
struct GateCase
{
    const char* module;
    // Returns the module's atomic mix, so the test can write the engine value without going
    // through the parameter.
    std::atomic<float>& (*mixOf) (QMSubravaBassBoosterAudioProcessor&);
    bool observableWithSilentLayer; // a running path changes the output even before the module's DSP exists
};

class CallbackGate : public ::testing::TestWithParam<GateCase>
{
};

TEST_P (CallbackGate, AModuleMixOfExactlyTheGateCountsAsOff)
{
    const auto c = GetParam();
    ProcessorHarness h;
    prepareAt (h, 0);
    const auto input = sine (2, 2 * renderLength, 110.0, rate);

    // A mix of exactly 0.005 must leave the output identical to the delayed input.
    c.mixOf (h.processor()) = 0.005f;
    EXPECT_EQ (maxDelayedDifference (h.render (input, blockSize), input, h->getLatencySamples()), 0.0f) << c.module;

    if (c.observableWithSilentLayer)
    {
        // Just above the gate, the bass stack and sub engine paths already alter the output by
        // more than 1e-4.
        c.mixOf (h.processor()) = 0.0051f;
        EXPECT_GT (maxDelayedDifference (h.render (input, blockSize), input, h->getLatencySamples()), 1.0e-4f)
            << c.module;
    }
}

INSTANTIATE_TEST_SUITE_P (
    Modules, CallbackGate,
    ::testing::Values (
        GateCase { "bassStack", [] (QMSubravaBassBoosterAudioProcessor& p) -> std::atomic<float>& { return p.bassStackModule.mix; }, true },
        GateCase { "subEngine", [] (QMSubravaBassBoosterAudioProcessor& p) -> std::atomic<float>& { return p.subEngineModule.mix; }, true },
        GateCase { "wobbler", [] (QMSubravaBassBoosterAudioProcessor& p) -> std::atomic<float>& { return p.wobblerModule.mix; }, false },
        GateCase { "rumbler", [] (QMSubravaBassBoosterAudioProcessor& p) -> std::atomic<float>& { return p.rumblerModule.mix; }, false },
        GateCase { "shaker", [] (QMSubravaBassBoosterAudioProcessor& p) -> std::atomic<float>& { return p.shakerModule.mix; }, false }));

//==============================================================================
TEST (Callback, HardClipLimitsTheOutputWhileTheMeterSeesThePeak)
{
    ProcessorHarness h;
    prepareAt (h, 0);
    h.set (inputID, 12.0f);

    // 12 dB on a 0.9 sine peaks near 3.58. Its RMS is about 2.53, so a meter reading above 2 shows
    // it measures before the clip to plus or minus 1.
    const auto output = h.render (sine (2, renderLength, 750.0, rate, 0.9f), blockSize);

    EXPECT_EQ (output.findMinMax (0, 0, renderLength), juce::Range<float> (-1.0f, 1.0f));
    EXPECT_EQ (output.findMinMax (1, 0, renderLength), juce::Range<float> (-1.0f, 1.0f));
    EXPECT_GT (h->outputLevels[0].load(), 2.0f);
}

TEST (Callback, NonFiniteInputSamplesCountAsSilence)
{
    for (int choice : { 0, 1 })
    {
        ProcessorHarness h;
        prepareAt (h, choice);
        auto input = noise (2, renderLength, 0.5f, 1);
        auto cleaned = input;
        // NaN, plus infinity and minus infinity, taken in turn.
        const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity() };

        for (int i = 0; i < 30; ++i)
        {
            // Alternating channels at positions 100, 800 and so on up to 20400, all within the
            // render.
            const int c = i % 2, position = 100 + i * 700;
            input.setSample (c, position, bad[i % 3]);
            cleaned.setSample (c, position, 0.0f);
        }

        const auto output = h.render (input, blockSize);
        ASSERT_TRUE (allFinite (output)) << choice;

        // Only without oversampling is the output compared sample for sample with the cleaned
        // input; with oversampling only finiteness is checked.
        if (choice == 0)
            EXPECT_EQ (maxDelayedDifference (output, cleaned, h->getLatencySamples()), 0.0f);
    }
}

//==============================================================================
enum class BypassKind
{
    parameter,
    host
};

class CallbackBypass : public ::testing::TestWithParam<BypassKind>
{
protected:
    // The host kind routes the block to processBypassed or process. The parameter kind sets the
    // bypass parameter, only when it changes, and always calls process.
    void processBlock (ProcessorHarness& h, juce::AudioBuffer<float>& block, bool bypass)
    {
        if (GetParam() == BypassKind::host)
        {
            if (bypass)
                h.processBypassed (block);
            else
                h.process (block);

            return;
        }

        if (h.get (bypassID) != (bypass ? 1.0f : 0.0f))
            h.set (bypassID, bypass ? 1.0f : 0.0f);

        h.process (block);
    }

    // Renders `input` block by block, bypassed where `bypassAt` says so.
    template <typename Rule>
    juce::AudioBuffer<float> renderWith (ProcessorHarness& h, const juce::AudioBuffer<float>& input, Rule bypassAt)
    {
        // The output starts as a copy of the input, and each block is a view into it, so
        // processing in place fills the output.
        juce::AudioBuffer<float> output (input);

        for (int start = 0, index = 0; start < input.getNumSamples(); start += blockSize, ++index)
        {
            const int n = juce::jmin (blockSize, input.getNumSamples() - start);
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), output.getNumChannels(), start, n);
            processBlock (h, block, bypassAt (index));
        }

        return output;
    }
};

TEST_P (CallbackBypass, OutputIsTheInputDelayedByTheReportedLatencyAndTheEngineStandsStill)
{
    ProcessorHarness h;
    h.set (analogID, 1.0f);
    prepareAt (h, 1);
    const int latency = h->getLatencySamples();
    // A positive latency makes the delay check below meaningful rather than a plain copy.
    ASSERT_GT (latency, 0); // the oversampler alone delays

    const auto input = noise (2, renderLength, 0.5f, 7);
    constexpr int firstBypassedBlock = 20;
    // Meters, analyser positions and ready flags, and the hum phase.
    auto frozen = [&h] {
        auto& p = h.processor();
        return std::vector<double> { p.inputLevels[0], p.inputLevels[1], p.outputLevels[0], p.outputLevels[1],
                                     p.analogLayer.humPhase, (double) p.inputAnalyser.fifoIndex, (double) p.outputAnalyser.fifoIndex,
                                     (double) p.inputSpectrumReady, (double) p.outputSpectrumReady };
    };

    std::vector<double> before;
    const auto output = renderWith (h, input,
                                    [&] (int index) {
                                        // The rule runs before its block is processed, so this
                                        // snapshot is taken just before the first bypassed block.
                                        if (index == firstBypassedBlock)
                                            before = frozen();

                                        return index >= firstBypassedBlock;
                                    });
    const auto after = frozen();

    // From sample 10240 (block 20 of 512) onward, the output must be exactly the input shifted by
    // the latency.
    for (int c = 0; c < 2; ++c)
        for (int i = firstBypassedBlock * blockSize; i < renderLength; ++i)
            ASSERT_EQ (output.getSample (c, i), input.getSample (c, i - latency)) << c << " " << i;

    // Meters, analyser positions, ready flags and hum phase must not move while bypassed.
    EXPECT_EQ (before, after);
}

TEST_P (CallbackBypass, SwitchingBypassKeepsTheDrySignalInTime)
{
    ProcessorHarness h;
    prepareAt (h, 1);
    h.set (mixID, 0.0f);

    const auto input = noise (2, renderLength, 0.5f, 9);
    // Bypass toggles every three blocks (blocks 3 to 5, 9 to 11 and so on). At a mix of 0 the
    // processed path is dry as well, so any jump in timing at a switch would show.
    const auto output = renderWith (h, input, [] (int index) { return (index / 3) % 2 == 1; });

    EXPECT_EQ (maxDelayedDifference (output, input, h->getLatencySamples()), 0.0f);
}

// Before the first preparation, after a release, and after an oversampling change that found the
// engine unprepared, there is nothing to delay by: a bypassed block is its input as it came (samples
// that are not finite aside), while a processed one is silence.
TEST_P (CallbackBypass, AnUnpreparedEngineLetsABypassedBlockThroughAsItCame)
{
    ProcessorHarness h;
    auto input = noise (2, blockSize, 0.5f, 11);
    input.setSample (1, 17, std::numeric_limits<float>::quiet_NaN());
    auto expected = input;
    // The NaN sample is expected to come out as zero, while every other sample is unchanged.
    expected.setSample (1, 17, 0.0f);

    auto expectPassedThrough = [&] (const char* when) {
        auto bypassedBlock = input;
        processBlock (h, bypassedBlock, true);
        EXPECT_TRUE (allFinite (bypassedBlock)) << when;
        // A delay of 0: with nothing prepared, the bypassed block is its own input.
        EXPECT_EQ (maxDelayedDifference (bypassedBlock, expected, 0), 0.0f) << when;

        auto processedBlock = input;
        processBlock (h, processedBlock, false);
        EXPECT_EQ (peak (processedBlock), 0.0f) << when;
    };

    expectPassedThrough ("before the first preparation");
    // The oversampling change comes before any preparation.
    h.set (oversampleID, 2.0f);
    h.settle();
    expectPassedThrough ("after an oversampling change before it");

    h.prepare (rate, blockSize);
    const auto prepared = renderWith (h, noise (2, renderLength, 0.5f, 12), [] (int) { return false; });
    ASSERT_GT (peak (prepared), 0.0f);

    // After the release, the engine is unprepared again, as it was before the first preparation.
    h->releaseResources();
    expectPassedThrough ("after a release");
    h.set (oversampleID, 1.0f);
    h.settle();
    expectPassedThrough ("after an oversampling change while released");

    // Prepared again, a bypassed block is the input delayed by the latency reported to the host.
    h.prepare (rate, blockSize);
    const auto again = noise (2, renderLength, 0.5f, 13);
    const auto output = renderWith (h, again, [] (int) { return true; });
    EXPECT_EQ (maxDelayedDifference (output, again, h->getLatencySamples()), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (Kinds, CallbackBypass, ::testing::Values (BypassKind::parameter, BypassKind::host));

//==============================================================================
class CallbackBlocks : public ::testing::TestWithParam<int>
{
};

TEST_P (CallbackBlocks, BlocksOfAnyLengthAndChannelCountDoNotAllocate)
{
    ProcessorHarness h;
    h.set (analogID, 1.0f);
    h.set (mixID, 70.0f);
    prepareAt (h, GetParam());

    auto source = noise (2, 4 * blockSize, 0.5f, 1);
    // The first block is exactly the announced size.
    juce::AudioBuffer<float> first (source.getArrayOfWritePointers(), 2, blockSize);
    h.process (first);

    juce::Random random (11);

    for (int i = 0; i < 60; ++i)
    {
        // Up to three times the announced block, which the engine takes in pieces.
        const int length = 1 + random.nextInt (3 * blockSize);
        // One or two channels, so mono blocks into the stereo engine are covered too.
        const int channels = 1 + random.nextInt (2);
        juce::AudioBuffer<float> block (source.getArrayOfWritePointers(), channels, length);
        // Only the call to process is inside the counting scope.
        ScopedAllocationCounter counter;
        h.process (block);
        ASSERT_EQ (counter.allocations(), 0u) << length << " samples, " << channels << " channels";
        ASSERT_TRUE (allFinite (block));
    }
}

TEST_P (CallbackBlocks, ALongBlockGivesTheSameOutputAsHostSizedBlocks)
{
    ProcessorHarness reference, h;
    prepareAt (reference, GetParam());
    prepareAt (h, GetParam());

    const auto input = sine (2, renderLength, 200.0, rate);
    const auto expected = reference.render (input, blockSize);
    // Blocks of 2637 samples, larger than the announced 512, must match the render made in
    // host-sized blocks sample for sample.
    const auto output = h.render (input, 5 * blockSize + 77);

    EXPECT_EQ (maxDelayedDifference (output, expected, 0), 0.0f);

    // Without oversampling and with default settings, the output is the input delayed.
    if (GetParam() == 0)
        EXPECT_EQ (maxDelayedDifference (output, input, h->getLatencySamples()), 0.0f);
}

INSTANTIATE_TEST_SUITE_P (Orders, CallbackBlocks, ::testing::Values (0, 1, 2, 3));

// The bass stack's pitch shifters work on a thread of their own in real time and on the audio thread
// offline; a bounce, a render at real-time pace and an unpaced one in real-time mode (the worker always
// behind) are the same audio at the same latency. Blocks of 4096 samples outrun the worker's lead, so
// even at real-time pace the audio thread works part of their steps itself.
TEST (Callback, OfflineRealTimeAndUnpacedRendersAreTheSameAudio)
{
    // Rate, block size, oversampling choice and quality setting for each render.
    const struct
    {
        double rate;
        int block;
        float oversample;
        float quality;
    } cases[] = { { 48000.0, 512, 0.0f, 1.0f }, { 48000.0, 64, 3.0f, 0.0f }, { 96000.0, 128, 1.0f, 1.0f }, { 48000.0, 4096, 1.0f, 1.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, " + juce::String (c.block) + "-sample blocks");
        // 72000 samples, leaving a last third for the level check.
        const auto input = sine (2, 3 * renderLength, 55.0, c.rate, 0.5f);

        // Unpaced renders run as fast as possible. Paced ones sleep until each block's real-time
        // deadline, for example 512 / 48000 s, about 10667 µs per block.
        const auto render = [&input, &c] (bool offline, bool paced, int& latency) {
            ProcessorHarness h;
            h.set (bassStackMixID, 80.0f);
            h.set (bassStackOctID, 2.0f);
            h.set (oversampleID, c.oversample);
            h.set (qualityID, c.quality);
            h.settle();
            h->setNonRealtime (offline);
            h.prepare (c.rate, c.block);
            latency = h->getLatencySamples();

            if (! paced)
                return h.render (input, c.block);

            auto next = std::chrono::steady_clock::now();

            return h.render (input, c.block, [&] {
                std::this_thread::sleep_until (next);
                // The deadline advances from its previous value rather than from the current time,
                // so the pace does not drift.
                next += std::chrono::microseconds ((long long) (1.0e6 * c.block / c.rate));
            });
        };

        int offlineLatency = 0, pacedLatency = 0, unpacedLatency = 0;
        const auto bounce = render (true, false, offlineLatency);
        const auto paced = render (false, true, pacedLatency);
        const auto unpaced = render (false, false, unpacedLatency);

        EXPECT_EQ (pacedLatency, offlineLatency);
        EXPECT_EQ (unpacedLatency, offlineLatency);
        // The bounce must carry real sound in its last third, so that the equality checks do not
        // pass on silence.
        EXPECT_GT (bounce.getRMSLevel (0, 2 * renderLength, renderLength), 0.1f);
        EXPECT_EQ (maxDelayedDifference (paced, bounce, 0), 0.0f);
        EXPECT_EQ (maxDelayedDifference (unpaced, bounce, 0), 0.0f);
    }
}

TEST (Callback, AMonoBlockIntoAStereoEngineProcessesTheFirstChannel)
{
    ProcessorHarness h;
    prepareAt (h, 0);
    // A one-channel buffer into an engine prepared in stereo.
    const auto input = noise (1, renderLength, 0.5f, 1);
    EXPECT_EQ (maxDelayedDifference (h.render (input, blockSize), input, h->getLatencySamples()), 0.0f);
}
