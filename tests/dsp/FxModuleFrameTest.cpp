/*
 * Checks the shared effect frame around each effect module, using a small probe whose effect only
 * scales the block. The tests trace how input gain, effect, output gain and dry/wet mix combine.
 * They show that the mono bass splitter passes a do-nothing effect through unchanged and how the
 * scope ring records clamped samples. They also show that the probe and three real modules process
 * blocks up to the prepared size without allocating.
 */
#include "dsp/FxModuleFrame.h"
#include "dsp/Rumbler.h"
#include "dsp/Shaker.h"
#include "dsp/Wobbler.h"

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"
#include "support/FxModuleHarness.h"

#include <atomic>
#include <cstddef>

namespace
{
using namespace subrava::dsp;
using subrava::test::noise;

constexpr double rate = 48000.0;
constexpr int blockSize = 512;

// The smallest module built on the shared frame: its effect scales the block by `effectGain`.
struct FrameProbe
{
    FrameProbe() = default;

    // Each call passes the whole probe to the shared frame function; the tests read back its
    // fields, such as the scope ring, after processing.
    void prepare (const juce::dsp::ProcessSpec& spec) { prepareFxModule (*this, spec); }
    void reset() { resetFxModule (*this); }

    void process (juce::AudioBuffer<float>& buffer)
    {
        processFxModule (*this, buffer, [this] (juce::AudioBuffer<float>& block) {
            // The frame's effect step runs the inner effect, here a plain gain, on the block it is
            // handed.
            runEffectFrame (*this, block, [this] (juce::AudioBuffer<float>& inner) { inner.applyGain (effectGain); });
        });
    }

    juce::AudioBuffer<float> dryBuffer;
    float sampleRate = 44100.0f;
    std::atomic<float> mix { 1.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> monoSplit { false };
    MonoBassSplitter splitter;
    ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;
    float effectGain = 2.0f;
};

struct FrameCase
{
    float inputGainDb, outputGainDb, mix;
    float expectedFactor; // output / input with an effect that doubles the signal
};

class EffectFrame : public ::testing::TestWithParam<FrameCase>
{
};
} // namespace

TEST_P (EffectFrame, AppliesGainsAroundTheEffectAndMixesWithTheDryCopy)
{
    const auto parameters = GetParam();
    FrameProbe probe;
    probe.prepare ({ rate, blockSize, 2 });
    probe.inputGainDb = parameters.inputGainDb;
    probe.outputGainDb = parameters.outputGainDb;
    probe.mix = parameters.mix;

    const auto input = noise (2, 300);
    auto output = input;
    probe.process (output);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_NEAR (output.getSample (channel, i), parameters.expectedFactor * input.getSample (channel, i), 1.0e-5f);
}

// Mix 0.25 gives 0.75 × 1 + 0.25 × 2 = 1.25. With −100 dB input, mix 0.5 still leaves 0.5, so the
// dry copy is unaffected by input gain. A −120 dB output at mix 0.25 leaves 0.75, so output gain
// acts on the wet part only, and +6 and −6 dB cancel.
INSTANTIATE_TEST_SUITE_P (Cases, EffectFrame,
                          ::testing::Values (FrameCase { 0.0f, 0.0f, 0.0f, 1.0f }, // mix 0: the dry copy
                                             FrameCase { 0.0f, 0.0f, 1.0f, 2.0f }, // mix 1: the effect alone
                                             FrameCase { 0.0f, 0.0f, 0.25f, 1.25f },
                                             FrameCase { -100.0f, 0.0f, 1.0f, 0.0f }, // -100 dB is silence
                                             FrameCase { -100.0f, 0.0f, 0.5f, 0.5f },
                                             FrameCase { 0.0f, -120.0f, 0.25f, 0.75f },
                                             FrameCase { 6.0f, -6.0f, 1.0f, 2.0f }));

TEST (EffectFrame, ThroughTheSplitterAnIdentityFrameLeavesTheBlockUnchanged)
{
    for (int numChannels : { 1, 2 })
    {
        FrameProbe probe;
        probe.prepare ({ rate, blockSize, (juce::uint32) numChannels });
        probe.monoSplit = true;
        probe.effectGain = 1.0f;

        const auto input = noise (numChannels, 2000);
        // With an effect of gain 1, the split path must rebuild the input to within 1e-6, for mono
        // and stereo alike.
        const auto output = subrava::test::processedCopy (probe, input, 500);

        for (int channel = 0; channel < numChannels; ++channel)
            for (int i = 0; i < 2000; ++i)
                ASSERT_NEAR (output.getSample (channel, i), input.getSample (channel, i), 1.0e-6f) << numChannels << " channels";
    }
}

TEST (ScopeRing, KeepsTheFirst4096ClampedSamplesOfALongBlock)
{
    FrameProbe probe;
    probe.prepare ({ rate, 5000, 1 });
    probe.mix = 0.0f; // the output is the input

    juce::AudioBuffer<float> block (1, 5000);

    for (int i = 0; i < 5000; ++i)
        block.setSample (0, i, (float) i / 1000.0f - 2.0f); // -2 up to almost 3

    probe.process (block);

    // A block longer than the ring fills it from the block's start and leaves the write index back
    // at 0.
    EXPECT_EQ (probe.scopeWriteIndex.load(), 0);

    for (int i = 0; i < scopeSize; ++i)
        ASSERT_EQ (probe.scopeBuffer[(size_t) i].load(), juce::jlimit (-1.0f, 1.0f, block.getSample (0, i))) << "slot " << i;

    juce::AudioBuffer<float> shortBlock (1, 10);
    shortBlock.clear();
    probe.process (shortBlock);
    // A 10-sample block writes slots 0 to 9 and moves the index to 10. Slot 10 keeps −1 from the
    // long block, whose sample 10 was −1.99.
    EXPECT_EQ (probe.scopeWriteIndex.load(), 10);
    EXPECT_EQ (probe.scopeBuffer[9].load(), 0.0f);
    EXPECT_EQ (probe.scopeBuffer[10].load(), -1.0f);

    juce::AudioBuffer<float> emptyBlock (1, 0);
    probe.process (emptyBlock);
    // An empty block writes nothing and leaves the index where it was.
    EXPECT_EQ (probe.scopeWriteIndex.load(), 10);

    probe.reset();
    EXPECT_EQ (probe.scopeWriteIndex.load(), 0);
    // reset zeroes the ring as well as the index; slot 3000 held 1.0, from 3000 / 1000 − 2,
    // before.
    EXPECT_EQ (probe.scopeBuffer[3000].load(), 0.0f);
}

TEST (AudioThread, ProcessingAllocatesNothingForBlocksUpToThePreparedSize)
{
    FrameProbe probe;
    WobblerModule wobbler;
    RumblerModule rumbler;
    ShakerModule shaker;

    const juce::dsp::ProcessSpec spec { rate, blockSize, 2 };
    probe.prepare (spec);
    wobbler.prepare (spec);
    rumbler.prepare (spec);
    shaker.prepare (spec);
    wobbler.mix = rumbler.mix = shaker.mix = 0.7f;

    auto signal = noise (2, blockSize);
    // One view, re-pointed for each block: a view made per block would free its empty storage in the count.
    juce::AudioBuffer<float> block;
    // The counter spans the whole loop, so an allocation in any module's process is counted.
    subrava::test::ScopedAllocationCounter counter;

    // Both splitter settings, each with stereo then mono blocks, and lengths from 0 up to the
    // prepared 512. The wobbler's split cutoff changes between settings.
    for (bool split : { true, false })
    {
        probe.monoSplit = wobbler.monoSplit = rumbler.monoSplit = shaker.monoSplit = split;
        wobbler.setMonoSplitCutoff (split ? 300.0 : 80.0);

        for (int numChannels : { 2, 1 })
        {
            for (int length : { blockSize, 1, 37, 0, blockSize, 200 })
            {
                block.setDataToReferTo (signal.getArrayOfWritePointers(), numChannels, length);
                probe.process (block);
                wobbler.process (block);
                rumbler.process (block);
                shaker.process (block);
            }
        }
    }

    EXPECT_EQ (counter.allocations(), 0u);
}
