#include <gtest/gtest.h>

#include "processor/Parameters.h"
#include "support/ProcessorHarness.h"

#include <algorithm>

using namespace subrava::test;

namespace
{
using Oversampler = juce::dsp::Oversampling<float>;

// The latency JUCE's oversampler of a given design adds, truncated to host samples.
int oversamplerLatency (int order, Oversampler::FilterType type, int channels = 2, int blockSize = 512)
{
    Oversampler reference ((size_t) channels, (size_t) order, type, true, false);
    reference.initProcessing ((size_t) blockSize);
    return (int) reference.getLatencyInSamples();
}

int expectedLatency (QMSubravaBassBoosterAudioProcessor& p, int order, Oversampler::FilterType type)
{
    const int bassLatency = (int) p.bassStackModule.latencySamples;
    return order > 0 ? bassLatency / (1 << order) + oversamplerLatency (order, type) : bassLatency;
}

bool allZero (const juce::AudioBuffer<float>& buffer)
{
    return peak (buffer) == 0.0f;
}

void fillScopes (QMSubravaBassBoosterAudioProcessor& p)
{
    for (auto& ring : p.bassStackModule.scopeBuffers)
        for (auto& sample : ring)
            sample = 0.5f;

    for (auto& sample : p.subEngineModule.scopeBuffer)
        sample = -0.5f;

    p.bassStackModule.scopeWriteIndex = 17;
    p.subEngineModule.scopeWriteIndex = 33;
}

bool scopesCleared (QMSubravaBassBoosterAudioProcessor& p)
{
    auto zero = [] (const subrava::dsp::ScopeSamples& ring) { return std::all_of (ring.begin(), ring.end(), [] (const auto& s) { return s.load() == 0.0f; }); };

    return std::all_of (p.bassStackModule.scopeBuffers.begin(), p.bassStackModule.scopeBuffers.end(), zero)
           && zero (p.subEngineModule.scopeBuffer) && p.bassStackModule.scopeWriteIndex == 0
           && p.subEngineModule.scopeWriteIndex == 0;
}
// Processing runs: once the reported latency has passed, the input comes out.
void expectSoundAfterTheLatency (ProcessorHarness& h)
{
    const auto output = h.render (noise (2, h->getLatencySamples() + 1024, 0.5f, 5), 512);
    EXPECT_TRUE (allFinite (output));
    EXPECT_GT (output.getMagnitude (0, output.getNumSamples() - 512, 512), 0.0f);
}
} // namespace

// Each step of a running engine's oversampling changes: a new IIR oversampler (none for Off), the
// modules re-prepared, the latency reported again, rings and scratch buffers cleared, processing resumed.
TEST (OversamplingChange, EveryChangeRebuildsTheEngineForTheNewFactor)
{
    ProcessorHarness h;
    h.prepare (48000.0, 512);
    h.set (shakerRateID, 2.0f);

    for (int order : { 2, 1, 2, 0, 3, 0 })
    {
        auto& p = h.processor();

        // Past the latency, so that the delayed dry copy holds sound too.
        for (int block = 0; block <= h->getLatencySamples() / 512 + 1; ++block)
        {
            auto signal = noise (2, 512, 0.5f, block + 1);
            h.process (signal);
        }

        ASSERT_FALSE (allZero (p.signalPath.dryBuffer));
        ASSERT_FALSE (allZero (p.signalPath.delayedDryBuffer));
        fillScopes (p);

        h.set (oversampleID, (float) order);

        SCOPED_TRACE (order);
        EXPECT_FALSE (p.isSuspended());
        EXPECT_EQ (p.oversampleIndex.load(), order);
        EXPECT_EQ (p.signalPath.oversamplingOrder, order > 0 ? order : -1);
        EXPECT_EQ (p.subEngineModule.oversamplingFactor.load(), 1 << order);
        EXPECT_EQ (p.getLatencySamples(), expectedLatency (p, order, Oversampler::filterHalfBandPolyphaseIIR));

        if (order > 0)
        {
            ASSERT_NE (p.signalPath.oversampler, nullptr);
            EXPECT_EQ ((int) p.signalPath.oversampler->getLatencyInSamples(),
                       oversamplerLatency (order, Oversampler::filterHalfBandPolyphaseIIR));
        }
        else
        {
            EXPECT_EQ (p.signalPath.oversampler, nullptr);
        }

        EXPECT_TRUE (scopesCleared (p));

        for (auto* buffer : { &p.signalPath.dryBuffer, &p.signalPath.delayedDryBuffer, &p.signalPath.bassStackBuffer, &p.signalPath.subEngineBuffer })
            EXPECT_TRUE (allZero (*buffer));

        // Module preparation may return fields to fixed values; the parameters are pushed again.
        EXPECT_EQ (p.shakerModule.rate.load(), h.get (shakerRateID));

        expectSoundAfterTheLatency (h);
    }
}

TEST (OversamplingChange, TheFilterTypeFollowsWhoBuiltTheOversampler)
{
    ProcessorHarness h;
    h.set (oversampleID, 2.0f);
    h.prepare (48000.0, 512);
    auto& p = h.processor();

    // The host's preparation builds the linear-phase design.
    EXPECT_EQ (p.getLatencySamples(), expectedLatency (p, 2, Oversampler::filterHalfBandFIREquiripple));
    const auto* fir = p.signalPath.oversampler.get();
    h.prepare (48000.0, 512);
    EXPECT_EQ (p.signalPath.oversampler.get(), fir);

    // A change builds the IIR design, which a later preparation of the same factor keeps.
    h.set (oversampleID, 1.0f);
    const auto* iir = p.signalPath.oversampler.get();
    h.prepare (48000.0, 512);
    EXPECT_EQ (p.signalPath.oversampler.get(), iir);
    EXPECT_EQ (p.getLatencySamples(), expectedLatency (p, 1, Oversampler::filterHalfBandPolyphaseIIR));

    // When the preparation needs another factor (here 8x capped to 4x by the rate) it builds the FIR
    // design again.
    h.set (oversampleID, 3.0f);
    EXPECT_EQ (p.getLatencySamples(), expectedLatency (p, 3, Oversampler::filterHalfBandPolyphaseIIR));
    h.prepare (96000.0, 512);
    EXPECT_EQ (p.signalPath.oversamplingOrder, 2);
    EXPECT_EQ (p.getLatencySamples(), expectedLatency (p, 2, Oversampler::filterHalfBandFIREquiripple));
}

// A choice that leaves the factor the engine runs at as it is rebuilds nothing: the same factor sent
// again, or 8x where the rate caps it to the 4x already running. The prepared oversampler, its latency
// and the engine's state stay.
TEST (OversamplingChange, AChoiceThatKeepsTheRunningFactorRebuildsNothing)
{
    ProcessorHarness h;
    h.set (oversampleID, 2.0f);
    h.prepare (96000.0, 512);
    auto& p = h.processor();

    const auto* prepared = p.signalPath.oversampler.get();
    const int latency = p.getLatencySamples();
    // Past the latency, so that the delayed dry copy holds sound.
    for (int b = 0; b <= latency / 512 + 1; ++b)
    {
        auto block = noise (2, 512, 0.5f, b + 1);
        h.process (block);
    }

    ASSERT_FALSE (allZero (p.signalPath.dryBuffer));

    for (const float choice : { 2.0f, 3.0f })
    {
        SCOPED_TRACE (choice);
        h.set (oversampleID, choice);

        EXPECT_EQ (p.signalPath.oversampler.get(), prepared);
        EXPECT_EQ (p.getLatencySamples(), latency);
        EXPECT_EQ (p.oversampleIndex.load(), 2);
        EXPECT_FALSE (allZero (p.signalPath.dryBuffer)); // no rebuild cleared it
    }

    // A real change still rebuilds.
    h.set (oversampleID, 1.0f);
    EXPECT_EQ (p.signalPath.oversamplingOrder, 1);
    EXPECT_EQ (p.getLatencySamples(), expectedLatency (p, 1, Oversampler::filterHalfBandPolyphaseIIR));
    EXPECT_TRUE (allZero (p.signalPath.dryBuffer));
}

// The pitch shifters refuse working rates above 384 kHz; the engine runs at the highest factor that
// stays within it, reports the matching latency, and the parameter keeps the user's choice.
struct RateCase
{
    double rate;
    int choice;
    int expectedOrder;
};

class OversamplingRate : public ::testing::TestWithParam<RateCase>
{
};

TEST_P (OversamplingRate, PreparationAndChangeRunTheHighestSupportedFactor)
{
    const auto c = GetParam();

    for (bool changeWhileRunning : { false, true })
    {
        SCOPED_TRACE (changeWhileRunning ? "change" : "prepare");
        ProcessorHarness h;
        auto& p = h.processor();

        if (! changeWhileRunning)
            h.set (oversampleID, (float) c.choice);

        h.prepare (c.rate, 512);

        if (changeWhileRunning)
            h.set (oversampleID, (float) c.choice);

        EXPECT_FALSE (p.isSuspended());
        EXPECT_EQ (h.get (oversampleID), (float) c.choice);
        EXPECT_EQ (p.oversampleIndex.load(), c.expectedOrder);
        EXPECT_EQ (p.signalPath.oversamplingOrder, c.expectedOrder);
        EXPECT_EQ (p.getLatencySamples(),
                   expectedLatency (p, c.expectedOrder,
                                    changeWhileRunning ? Oversampler::filterHalfBandPolyphaseIIR
                                                       : Oversampler::filterHalfBandFIREquiripple));

        expectSoundAfterTheLatency (h);

        // Back at a rate that allows the whole choice.
        h.prepare (48000.0, 512);
        EXPECT_EQ (p.oversampleIndex.load(), c.choice);
    }
}

INSTANTIATE_TEST_SUITE_P (Table, OversamplingRate,
                          ::testing::Values (RateCase { 48000.0, 3, 3 }, RateCase { 96000.0, 3, 2 },
                                             RateCase { 88200.0, 3, 2 }, RateCase { 192000.0, 3, 1 },
                                             RateCase { 192000.0, 2, 1 }, RateCase { 96000.0, 2, 2 }));

TEST (OversamplingChange, MonoToStereoPreparationAtTwiceTheRateRebuildsForTheNewChannels)
{
    ProcessorHarness h;
    h.set (oversampleID, 1.0f);
    h.prepare (48000.0, 512, 1);

    auto mono = sine (1, 512, 100.0, 48000.0);
    h.process (mono);
    EXPECT_TRUE (allFinite (mono));

    h.prepare (48000.0, 512, 2);
    ASSERT_NE (h->signalPath.oversampler, nullptr);
    EXPECT_EQ (h->signalPath.oversampler->numChannels, 2u);

    // Both channels carry the same signal through the oversampler (read after the reported latency).
    const auto input = sine (2, 16384, 100.0, 48000.0);
    const auto output = h.render (input, 512);
    ASSERT_TRUE (allFinite (output));
    ASSERT_LT (h->getLatencySamples(), 12288);
    EXPECT_NEAR (output.getRMSLevel (1, 12288, 4096), output.getRMSLevel (0, 12288, 4096), 1.0e-6f);
    EXPECT_GT (output.getRMSLevel (1, 12288, 4096), 0.3f);

    // And back to mono.
    h.prepare (48000.0, 512, 1);
    EXPECT_EQ (h->signalPath.oversampler->numChannels, 1u);
    auto block = noise (1, 512, 0.5f, 1);
    h.process (block);
    EXPECT_TRUE (allFinite (block));
}

TEST (OversamplingChange, AChangeBeforeTheFirstPreparationIsTakenUpByIt)
{
    ProcessorHarness h;
    h.set (oversampleID, 2.0f);
    EXPECT_FALSE (h->isSuspended());
    EXPECT_EQ (h->oversampleIndex.load(), 2);

    h.prepare (44100.0, 256);
    EXPECT_EQ (h->signalPath.oversamplingOrder, 2);
    EXPECT_EQ (h->getLatencySamples(), expectedLatency (h.processor(), 2, Oversampler::filterHalfBandFIREquiripple));

    auto block = noise (2, 256, 0.5f, 1);
    h.process (block);
    EXPECT_TRUE (allFinite (block));
}
