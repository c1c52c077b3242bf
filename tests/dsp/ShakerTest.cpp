/*
 * Tests ShakerModule, which pans its left input between the two outputs with a constant-power law
 * driven by an LFO. The right input reaches the output only through the dry mix. The helper
 * prepares each module at 48 kHz with a 12 Hz LFO, so each quarter cycle is 1000 samples. The
 * tests check the pan and LFO phase values published after each block, the reset to zero, the
 * gain-only path for one-channel blocks, and that prepare sets the rate back to 5 Hz.
 */
#include "dsp/Shaker.h"

#include <gtest/gtest.h>

#include "support/FxModuleHarness.h"

using subrava::dsp::ShakerModule;
using namespace subrava::test;

namespace
{
struct PreparedShaker
{
    explicit PreparedShaker (float depth)
    {
        prepareWetOnly (shaker, 48000.0, 512, 2);
        shaker.depth = depth;
        shaker.rate = 12.0f; // a quarter cycle is 1000 samples
    }

    ShakerModule shaker;
};
} // namespace

TEST (Shaker, AtDepthZeroBothOutputsCarryTheLeftInputAtMinus3Db)
{
    PreparedShaker prepared (0.0f);
    const auto input = noise (2, 1500);
    const auto output = processedCopy (prepared.shaker, input);

    for (int i = 0; i < 1500; ++i)
    {
        // 0.70710677 is cos(π/4), the share each side gets at centre pan under a constant-power
        // law.
        ASSERT_FLOAT_EQ (output.getSample (0, i), input.getSample (0, i) * 0.70710677f) << "sample " << i;
        ASSERT_FLOAT_EQ (output.getSample (1, i), input.getSample (0, i) * 0.70710677f) << "sample " << i;
    }

    // At depth 0 the pan stays at 0.5, the centre.
    EXPECT_FLOAT_EQ (prepared.shaker.pan.load(), 0.5f);
}

TEST (Shaker, AtFullDepthMovesTheLeftInputAcrossWithConstantPower)
{
    PreparedShaker prepared (100.0f);
    const auto input = noise (2, 4000);
    const auto output = processedCopy (prepared.shaker, input);

    for (int i = 0; i < 4000; ++i)
    {
        const auto x = input.getSample (0, i);
        const auto left = output.getSample (0, i);
        const auto right = output.getSample (1, i);
        // left² + right² = x² at every sample: the pan changes where the power goes, not how much
        // there is.
        ASSERT_NEAR (left * left + right * right, x * x, 1.0e-5f) << "sample " << i;
    }

    // Centre at phase 0, full right at pi/2, centre at pi, full left at 3 pi/2.
    const float rightShare[] = { 0.70710677f, 1.0f, 0.70710677f, 0.0f };

    for (int quarter = 0; quarter < 4; ++quarter)
    {
        const auto i = quarter * 1000;
        EXPECT_NEAR (output.getSample (1, i), input.getSample (0, i) * rightShare[quarter], 1.0e-3f) << "quarter " << quarter;
    }
}

TEST (Shaker, PublishesThePanOfTheNextSampleAfterEachBlock)
{
    PreparedShaker prepared (100.0f);
    // Before any processing the published pan is 0, not the centre value 0.5.
    EXPECT_EQ (prepared.shaker.pan.load(), 0.0f);

    const float expectedPan[] = { 1.0f, 0.5f, 0.0f, 0.5f }; // after 1000, 2000, 3000, 4000 samples
    auto signal = noise (2, 1000);

    for (auto expected : expectedPan)
    {
        // The same buffer is reused in two 500-sample blocks per step. Its content is changed in
        // place, but only the number of samples moves the LFO.
        processInBlocks (prepared.shaker, signal, 500);
        EXPECT_NEAR (prepared.shaker.pan.load(), expected, 1.0e-3f);
    }

    prepared.shaker.reset();
    EXPECT_EQ (prepared.shaker.pan.load(), 0.0f);
    EXPECT_EQ (prepared.shaker.lfoPhase.load(), 0.0f);
}

TEST (Shaker, TheRightInputReachesTheOutputOnlyThroughTheDryMix)
{
    PreparedShaker prepared (100.0f);
    prepared.shaker.mix = 0.5f;

    auto input = noise (2, 1000);
    // With the left input cleared, the wet path receives nothing. The left output is then exactly
    // zero, and the right output is half the dry right input.
    input.clear (0, 0, 1000);
    const auto output = processedCopy (prepared.shaker, input);

    for (int i = 0; i < 1000; ++i)
    {
        ASSERT_EQ (output.getSample (0, i), 0.0f);
        ASSERT_FLOAT_EQ (output.getSample (1, i), 0.5f * input.getSample (1, i));
    }
}

TEST (Shaker, AOneChannelBlockGetsOnlyTheGainsAndLeavesTheLfoStill)
{
    PreparedShaker prepared (100.0f);
    auto stereo = noise (2, 700);
    // 700 stereo samples first move the LFO off phase 0, so the one-channel block can show that it
    // leaves the phase where it was.
    prepared.shaker.process (stereo);
    prepared.shaker.inputGainDb = 6.0f;
    const auto phase = prepared.shaker.lfoPhase.load();
    const auto pan = prepared.shaker.pan.load();

    const auto input = noise (1, 700, 7);
    const auto output = processedCopy (prepared.shaker, input);

    // +6 dB is a gain of about 1.995, and the one-channel output must be exactly the input scaled
    // by it.
    const auto gain = juce::Decibels::decibelsToGain (6.0f);

    for (int i = 0; i < 700; ++i)
        ASSERT_FLOAT_EQ (output.getSample (0, i), gain * input.getSample (0, i));

    EXPECT_EQ (prepared.shaker.lfoPhase.load(), phase);
    EXPECT_EQ (prepared.shaker.pan.load(), pan);
}

TEST (Shaker, PrepareReturnsTheRateTo5Hz)
{
    PreparedShaker prepared (100.0f);
    ASSERT_EQ (prepared.shaker.rate.load(), 12.0f);

    // Prepare sets the rate back to 5 Hz even though it was 12 Hz before.
    prepared.shaker.prepare ({ 96000.0, 512, 2 });
    EXPECT_EQ (prepared.shaker.rate.load(), 5.0f);
}
