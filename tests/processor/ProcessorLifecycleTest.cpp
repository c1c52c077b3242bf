/*
 * Checks the processor as a host meets it: fixed answers to host queries, which bus layouts it
 * accepts, its engine state before any preparation, its analysis windows, the editors it makes,
 * and how preparing and releasing size the signal path and set the reported latency. Each test
 * builds its own ProcessorHarness, changes parameters through it, prepares at a chosen rate and
 * block size, then reads the processor's members directly. Rendering needs a preparation first; a
 * release empties the working buffers, and the next preparation brings them back.
 */
#include <gtest/gtest.h>

#include "processor/Parameters.h"
#include "support/GuiTestSupport.h"
#include "support/ProcessorHarness.h"

#include <algorithm>

using namespace subrava::test;

TEST (ProcessorLifecycle, FixedHostAnswers)
{
    ProcessorHarness h;
    auto& p = h.processor();

    EXPECT_EQ (p.getName(), "QM Subrava Bass Booster");
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getBypassParameter(), nullptr);
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);

    // Moving the mix off its default gives the saved state something to lose, so equal state
    // before and after the program calls shows they store nothing.
    h.set (mixID, 40.0f);
    juce::MemoryBlock before;
    p.getStateInformation (before);

    p.setCurrentProgram (5);
    p.changeProgramName (0, "Renamed");

    // The only program, the index past it, a negative one and a far one all give an empty name.
    for (int index : { 0, 1, -1, 7 })
        EXPECT_TRUE (p.getProgramName (index).isEmpty()) << index;

    EXPECT_EQ (p.getCurrentProgram(), 0);
    juce::MemoryBlock after;
    p.getStateInformation (after);
    EXPECT_EQ (before, after);
}

TEST (ProcessorLifecycle, OnlyMatchingMonoOrStereoLayoutsAreSupported)
{
    using Set = juce::AudioChannelSet;
    struct Case
    {
        const char* name;
        juce::Array<Set> inputs, outputs;
        bool supported;
    };

    // Only equal mono or equal stereo on both sides passes; a disabled set, a missing bus or a
    // multichannel layout is refused even when both sides match.
    const Case cases[] = {
        { "mono to mono", { Set::mono() }, { Set::mono() }, true },
        { "stereo to stereo", { Set::stereo() }, { Set::stereo() }, true },
        { "mono to stereo", { Set::mono() }, { Set::stereo() }, false },
        { "stereo to mono", { Set::stereo() }, { Set::mono() }, false },
        { "no input to stereo", { Set::disabled() }, { Set::stereo() }, false },
        { "no input bus to stereo", {}, { Set::stereo() }, false },
        { "stereo to no output bus", { Set::stereo() }, {}, false },
        { "disabled to disabled", { Set::disabled() }, { Set::disabled() }, false },
        { "5.1 to 5.1", { Set::create5point1() }, { Set::create5point1() }, false },
    };

    ProcessorHarness h;

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses = c.inputs;
        layout.outputBuses = c.outputs;
        EXPECT_EQ (h->isBusesLayoutSupported (layout), c.supported) << c.name;
    }
}

TEST (ProcessorLifecycle, ANewProcessorHoldsTheDefaultEngineValues)
{
    ProcessorHarness h;
    auto& p = h.processor();

    EXPECT_EQ (p.inputGainDb.load(), 0.0f);
    EXPECT_EQ (p.outputGainDb.load(), 0.0f);
    EXPECT_EQ (p.mixAmount.load(), 1.0f);
    EXPECT_EQ (p.oversampleIndex.load(), 0);
    EXPECT_EQ (p.phaseDegrees.load(), 0.0f);
    EXPECT_FALSE (p.analogEnabled.load());
    EXPECT_FALSE (p.bypassed.load());
    // Before any preparation the order is -1, meaning none chosen yet; a preparation with
    // oversampling off sets it to 0.
    EXPECT_EQ (p.signalPath.oversamplingOrder, -1);
    EXPECT_EQ (p.sampleRate, 44100.0);
    EXPECT_EQ (p.analogLayer.humPhase, 0.0f);
    // With a zero increment the hum oscillator stays still until a preparation computes its step
    // from the rate.
    EXPECT_EQ (p.analogLayer.humPhaseIncrement, 0.0f);
    EXPECT_EQ (p.getLatencySamples(), 0);

    for (int c = 0; c < 2; ++c)
    {
        EXPECT_EQ (p.inputLevels[(size_t) c].load(), 0.0f);
        EXPECT_EQ (p.outputLevels[(size_t) c].load(), 0.0f);
    }

    EXPECT_FALSE (p.inputSpectrumReady);
    EXPECT_FALSE (p.outputSpectrumReady);
    EXPECT_TRUE (std::all_of (std::begin (p.inputSpectrumDb), std::end (p.inputSpectrumDb), [] (float v) { return v == 0.0f; }));
    EXPECT_TRUE (std::all_of (std::begin (p.outputSpectrumDb), std::end (p.outputSpectrumDb), [] (float v) { return v == 0.0f; }));

    // A pass-through oversampler exists before the first preparation.
    ASSERT_NE (p.signalPath.oversampler, nullptr);
    EXPECT_EQ (p.signalPath.oversampler->getLatencyInSamples(), 0.0f);
}

TEST (ProcessorLifecycle, AnalysisWindowsAreTheSymmetricHannWindow)
{
    ProcessorHarness h;
    auto& p = h.processor();

    // A 2048-point symmetric Hann window is w[i] = 0.5(1 - cos(2πi/2047)): zero at both ends,
    // about (π/2047)² ≈ 2.355e-6 at i = 1, and its peak falls between 1023 and 1024, so both sit
    // just under 1, about 1 - 5.9e-7.
    EXPECT_EQ (p.inputAnalyser.window[0], 0.0f);
    EXPECT_EQ (p.inputAnalyser.window[2047], 0.0f);
    EXPECT_NEAR (p.inputAnalyser.window[1], 2.354e-6f, 0.002e-6f);
    EXPECT_NEAR (p.inputAnalyser.window[1023], 0.9999994f, 2.0e-7f);
    EXPECT_NEAR (p.inputAnalyser.window[1024], 0.9999994f, 2.0e-7f);

    for (int i = 0; i < 2048; ++i)
    {
        ASSERT_EQ (p.outputAnalyser.window[i], p.inputAnalyser.window[i]) << i;
        // Both analysers share one window, and it mirrors around its centre.
        ASSERT_NEAR (p.inputAnalyser.window[i], p.inputAnalyser.window[2047 - i], 1.0e-6f) << i;
    }
}

TEST (ProcessorLifecycle, EachEditorIsNewAndBoundToThisProcessor)
{
    // An editor makes the user preset folder: under a temporary home, not the real one.
    ensureGuiTestEnvironment();
    ProcessorHarness h;
    std::unique_ptr<juce::AudioProcessorEditor> first (h->createEditor());
    std::unique_ptr<juce::AudioProcessorEditor> second (h->createEditor());

    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    EXPECT_NE (first.get(), second.get());
    EXPECT_EQ (first->getAudioProcessor(), &h.processor());
    EXPECT_EQ (second->getAudioProcessor(), &h.processor());

    // JUCE's base class forgets an editor as it goes.
    first.reset();
    second.reset();
}

TEST (ProcessorLifecycle, PreparationSizesTheEngineForTheHostRateAndBlock)
{
    ProcessorHarness h;
    auto& p = h.processor();
    h.prepare (44100.0, 512);

    const int bassLatency = (int) p.bassStackModule.latencySamples;
    EXPECT_EQ (p.sampleRate, 44100.0);
    // The hum phase advances 50/44100 of a cycle per sample, about 0.00113.
    EXPECT_EQ (p.analogLayer.humPhaseIncrement, 50.0f / 44100.0f);
    // The dry path is delayed by exactly the bass stack's latency, which is also what the host is
    // told, so dry and wet stay aligned.
    EXPECT_EQ (p.getLatencySamples(), bassLatency);
    EXPECT_EQ ((int) p.signalPath.dryDelay.getDelay(), bassLatency);
    // The sub engine is fed earlier by the time its sine takes to follow a note.
    EXPECT_GT (p.subEngineModule.onsetDelaySamples.load(), 0);
    // The sub engine's delay is the bass latency less its onset delay, floored at zero: a latency
    // of 1000 and an onset of 300 give 700, while an onset of 1200 gives 0.
    EXPECT_EQ ((int) p.signalPath.subEngineDelay.getDelay(), std::max (0, bassLatency - p.subEngineModule.onsetDelaySamples.load()));
    EXPECT_EQ (p.signalPath.oversamplingOrder, 0);
    EXPECT_EQ (p.subEngineModule.oversamplingFactor.load(), 1);

    // Room for the largest oversampling factor even with oversampling off.
    EXPECT_EQ (p.signalPath.dryBuffer.getNumChannels(), 2);
    EXPECT_GE (p.signalPath.dryBuffer.getNumSamples(), 512);

    for (auto* buffer : { &p.signalPath.delayedDryBuffer, &p.signalPath.bassStackBuffer, &p.signalPath.subEngineBuffer })
    {
        EXPECT_EQ (buffer->getNumChannels(), 2);
        // The wet buffers hold eight times the block, enough for the largest factor; the dry
        // buffer only needs the block itself.
        EXPECT_GE (buffer->getNumSamples(), 8 * 512);
    }

    // A pass-through oversampler that is already there is kept.
    const auto* passThrough = p.signalPath.oversampler.get();
    h.prepare (48000.0, 256);
    // The same pointer shows that a new rate with an unchanged order does not rebuild the
    // oversampler.
    EXPECT_EQ (p.signalPath.oversampler.get(), passThrough);
    EXPECT_EQ (p.sampleRate, 48000.0);
}

// Hosts prepare with their largest block, often 4096 or 8192 samples whatever they play. The latency
// grows with the prepared block only up to 512 samples at the pitch shifters' rate (1024 at 96 kHz, where
// they run at half the rate), with and without oversampling.
TEST (ProcessorLifecycle, TheLatencyStopsGrowingWithThePreparedBlockAt512ShifterSamples)
{
    const struct
    {
        double rate;
        int largestLeadBlock;
        // largestLeadBlock is the smallest prepared block at which latency stops growing;
        // oversample is the raw value given to the oversampling parameter.
        float oversample;
    } cases[] = { { 44100.0, 512, 0.0f }, { 48000.0, 512, 0.0f }, { 48000.0, 512, 2.0f }, { 96000.0, 1024, 0.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.rate) + " Hz, oversampling choice " + juce::String (c.oversample));
        ProcessorHarness h;
        h.set (oversampleID, c.oversample);
        h.settle();

        // Each call prepares the same harness again, so the latency read reflects only the latest
        // preparation.
        const auto latencyAt = [&h, &c] (int block) {
            h.prepare (c.rate, block);
            return h->getLatencySamples();
        };

        const int atLeadBlock = latencyAt (c.largestLeadBlock);
        // A smaller latency at half the block shows the latency really grows up to the limit,
        // rather than being constant.
        EXPECT_GT (atLeadBlock, latencyAt (c.largestLeadBlock / 2));

        for (const int block : { 2 * c.largestLeadBlock, 4096, 8192 })
            EXPECT_EQ (latencyAt (block), atLeadBlock) << block << "-sample blocks";
    }
}

TEST (ProcessorLifecycle, ReleaseEmptiesTheBuffersAndAPreparationBringsThemBack)
{
    ProcessorHarness h;
    h.prepare (48000.0, 512);
    const auto input = noise (2, 4096, 0.5f, 1);
    h.render (input, 512);

    // Releasing drops every working buffer to zero channels and zero samples.
    h->releaseResources();

    for (auto* buffer : { &h->signalPath.dryBuffer, &h->signalPath.delayedDryBuffer, &h->signalPath.bassStackBuffer, &h->signalPath.subEngineBuffer })
    {
        EXPECT_EQ (buffer->getNumChannels(), 0);
        EXPECT_EQ (buffer->getNumSamples(), 0);
    }

    // Meters and parameters survive a release.
    EXPECT_GT (h->inputLevels[0].load(), 0.0f);

    h.prepare (48000.0, 512);
    const auto output = h.render (input, 512);
    // A zero difference means the restored buffers give the same exact delayed pass-through as
    // before the release.
    EXPECT_EQ (maxDelayedDifference (output, input, h->getLatencySamples()), 0.0f);
}
