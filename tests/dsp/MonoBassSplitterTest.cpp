/*
 * Tests a splitter that runs a caller's effect over the signal and puts the low band of the mid
 * back as mono. A silent effect leaves that low band on both channels, and an effect that changes
 * nothing gives back the input. PreparedSplitter prepares it at 48 kHz and feeds a buffer through
 * processWithFx in blocks that follow a repeating pattern of lengths. Each block is a buffer that
 * refers to the signal's own memory, so the results land in place.
 */
#include "dsp/MonoBassSplitter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

using subrava::dsp::MonoBassSplitter;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;

float sine (double hz, int index)
{
    return (float) std::sin (2.0 * juce::MathConstants<double>::pi * hz * index / rate);
}

// Bass, mids and highs, different on each channel so that mid and side both carry signal.
juce::AudioBuffer<float> mixedSignal (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int channel = 0; channel < numChannels; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, 0.5f * sine (40.0 + 13.0 * channel, i) + 0.3f * sine (310.0, i + 17 * channel) + 0.2f * sine (2500.0 - 400.0 * channel, i));

    return buffer;
}

struct PreparedSplitter
{
    // The splitter must be prepared for the largest block that run will hand it, which defaults to
    // 512.
    explicit PreparedSplitter (int numChannels, int maximumBlockSize = blockSize)
    {
        splitter.prepare ({ rate, (juce::uint32) maximumBlockSize, (juce::uint32) numChannels });
    }

    // Runs the whole signal through in blocks of the given lengths, repeating the pattern.
    void run (juce::AudioBuffer<float>& signal, const MonoBassSplitter::Effect& fx, const std::vector<int>& lengths = { blockSize })
    {
        // The pattern of lengths repeats by block index. A zero length leaves start unchanged and
        // just moves on to the next entry, and the last block is cut to the samples that remain.
        for (int start = 0, block = 0; start < signal.getNumSamples(); ++block)
        {
            const auto length = std::min (lengths[(size_t) block % lengths.size()], signal.getNumSamples() - start);
            // This buffer refers to the signal's channel pointers from start onwards without
            // copying, so whatever processWithFx writes lands in the signal.
            juce::AudioBuffer<float> view (signal.getArrayOfWritePointers(), signal.getNumChannels(), start, length);
            splitter.processWithFx (view, fx);
            start += length;
        }
    }

    MonoBassSplitter splitter;
};

const MonoBassSplitter::Effect identity = [] (juce::AudioBuffer<float>&) {};
const MonoBassSplitter::Effect silence = [] (juce::AudioBuffer<float>& block) { block.clear(); };

float rms (const juce::AudioBuffer<float>& buffer, int channel, int start)
{
    return buffer.getRMSLevel (channel, start, buffer.getNumSamples() - start);
}

void expectBuffersNear (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected, float tolerance)
{
    ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels());
    ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples());

    for (int channel = 0; channel < expected.getNumChannels(); ++channel)
        for (int i = 0; i < expected.getNumSamples(); ++i)
            ASSERT_NEAR (actual.getSample (channel, i), expected.getSample (channel, i), tolerance)
                << "channel " << channel << ", sample " << i;
}
} // namespace

class SplitterIdentity : public ::testing::TestWithParam<std::tuple<int, double>>
{
};

TEST_P (SplitterIdentity, AnEffectThatChangesNothingGivesBackTheInput)
{
    const auto [numChannels, splitHz] = GetParam();
    PreparedSplitter prepared (numChannels);
    prepared.splitter.setSplitFrequency (splitHz);

    const auto input = mixedSignal (numChannels, 4 * blockSize);
    auto output = input;
    prepared.run (output, identity);

    // A tolerance of 1e-6 means the split bands must add back to the input almost exactly, for
    // both channel counts and all three split frequencies.
    expectBuffersNear (output, input, 1.0e-6f);
}

// Combine makes 2 × 3 = 6 cases, one for each pair of channel count and split frequency.
INSTANTIATE_TEST_SUITE_P (MonoAndStereo, SplitterIdentity,
                          ::testing::Combine (::testing::Values (1, 2), ::testing::Values (20.0, 120.0, 500.0)));

TEST (MonoBassSplitter, ASilentEffectLeavesTheMonoLowBandOnBothSides)
{
    PreparedSplitter prepared (2);
    const int numSamples = 24000;
    juce::AudioBuffer<float> buffer (2, numSamples);

    // Mid: 0.75 at 30 Hz, nothing up high; the 3 kHz part is side only.
    for (int i = 0; i < numSamples; ++i)
    {
        buffer.setSample (0, i, sine (30.0, i) + sine (3000.0, i));
        buffer.setSample (1, i, 0.5f * sine (30.0, i) - sine (3000.0, i));
    }

    // The silent effect clears everything it is given, so only the mono low band of the mid can
    // remain, and it must appear identically on both channels.
    prepared.run (buffer, silence);

    for (int i = 0; i < numSamples; ++i)
        ASSERT_EQ (buffer.getSample (0, i), buffer.getSample (1, i)) << "sample " << i;

    // The first 4800 samples (0.1 s at 48 kHz) are skipped while the filters settle. The RMS of a
    // 0.75 sine is 0.75 × √0.5 ≈ 0.53, checked within 2%.
    const int settled = 4800;
    const float midRms = 0.75f * std::sqrt (0.5f);
    EXPECT_NEAR (rms (buffer, 0, settled), midRms, 0.02f * midRms);
}

TEST (MonoBassSplitter, OppositeChannelsHaveNoLowBandAndGoWhollyThroughTheEffect)
{
    PreparedSplitter prepared (2);
    auto input = mixedSignal (1, 2048);
    // Channel 1 becomes channel 0 negated, so the mid is zero and there is no low band; with the
    // silent effect the output must be exactly 0.
    input.setSize (2, 2048, true);
    input.copyFrom (1, 0, input, 0, 0, 2048);
    input.applyGain (1, 0, 2048, -1.0f);

    auto silenced = input;
    prepared.run (silenced, silence);
    EXPECT_EQ (silenced.getMagnitude (0, 2048), 0.0f);

    juce::AudioBuffer<float> seen (2, 2048);
    int offset = 0;
    auto recorded = input;
    // Copies each block the effect receives into seen at a running offset. The effect must see the
    // whole input, and the output must also equal the input with a tolerance of 0.
    prepared.run (recorded, [&] (juce::AudioBuffer<float>& block) {
        for (int channel = 0; channel < 2; ++channel)
            seen.copyFrom (channel, offset, block, channel, 0, block.getNumSamples());

        offset += block.getNumSamples();
    });

    expectBuffersNear (seen, input, 0.0f);
    expectBuffersNear (recorded, input, 0.0f);
}

TEST (MonoBassSplitter, EmptyBlocksAreUntouchedAndTheEffectIsNotCalled)
{
    PreparedSplitter prepared (2);
    int calls = 0;
    // This effect would triple any block it got, so an unchanged signal shows that neither empty
    // buffer was touched.
    const MonoBassSplitter::Effect counting = [&calls] (juce::AudioBuffer<float>& block) {
        ++calls;
        block.applyGain (3.0f);
    };

    juce::AudioBuffer<float> noSamples (2, 0);
    prepared.splitter.processWithFx (noSamples, counting);

    auto signal = mixedSignal (2, 64);
    // The buffer points at the signal's memory but has 0 channels.
    juce::AudioBuffer<float> noChannels (signal.getArrayOfWritePointers(), 0, 64);
    prepared.splitter.processWithFx (noChannels, counting);

    EXPECT_EQ (calls, 0);
    expectBuffersNear (signal, mixedSignal (2, 64), 0.0f);
}

TEST (MonoBassSplitter, ANewSplitFrequencyAppliesAtTheNextBlockAndPrepareReturnsItTo120Hz)
{
    PreparedSplitter prepared (2);
    EXPECT_FLOAT_EQ (prepared.splitter.lowPass.getCutoffFrequency(), 120.0f);

    // The new frequency is stored at once but only reaches the low-pass filter when the next block
    // is processed.
    prepared.splitter.setSplitFrequency (300.0);
    auto block = mixedSignal (2, 64);
    prepared.splitter.processWithFx (block, identity);
    EXPECT_FLOAT_EQ (prepared.splitter.lowPass.getCutoffFrequency(), 300.0f);

    prepared.splitter.setSplitFrequency (250.0);
    // A prepare after setSplitFrequency drops the pending 250 Hz, so the next block runs at 120
    // Hz.
    prepared.splitter.prepare ({ rate, blockSize, 2 });
    prepared.splitter.processWithFx (block, identity);
    EXPECT_FLOAT_EQ (prepared.splitter.lowPass.getCutoffFrequency(), 120.0f);
}

TEST (MonoBassSplitter, BlocksOfChangingLengthMatchOneLongBlock)
{
    const int numSamples = 6000;
    const MonoBassSplitter::Effect halve = [] (juce::AudioBuffer<float>& block) { block.applyGain (0.5f); };

    // whole is prepared for 6000-sample blocks so that it takes the signal in one call. pieces
    // uses lengths of at most 512, including 1 and 0, so its filters must carry their state across
    // every block boundary to stay within 1e-6.
    PreparedSplitter whole (2, numSamples);
    auto expected = mixedSignal (2, numSamples);
    whole.run (expected, halve, { numSamples });

    PreparedSplitter pieces (2);
    auto actual = mixedSignal (2, numSamples);
    pieces.run (actual, halve, { 512, 1, 37, 0, 300, 512, 5 });

    expectBuffersNear (actual, expected, 1.0e-6f);
}
