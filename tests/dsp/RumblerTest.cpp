/*
 * Tests RumblerModule, which multiplies its input by an LFO-driven gain and then blends the result
 * with the dry signal. A parameterised case feeds constant ±1 through the harness in 512-sample
 * blocks, so each output sample equals the gain, and checks it at the four quarter-cycle phases
 * for three depths. A second test shows that at depth 0 only the dry share of the mix remains.
 */
#include "dsp/Rumbler.h"

#include <gtest/gtest.h>

#include "support/FxModuleHarness.h"

using subrava::dsp::RumblerModule;
using namespace subrava::test;

namespace
{
// One depth, with the gain expected at each quarter of the LFO cycle.
struct GainLawCase
{
    float depth;
    float atZero, atQuarter, atHalf, atThreeQuarters; // gain at LFO phase 0, pi/2, pi, 3 pi/2
};

class RumblerGainLaw : public ::testing::TestWithParam<GainLawCase>
{
};
} // namespace

TEST_P (RumblerGainLaw, SwingsBetweenSilenceAndTheDepth)
{
    const auto expected = GetParam();
    RumblerModule rumbler;
    prepareWetOnly (rumbler, 48000.0, 512, 2);
    rumbler.depth = expected.depth;
    rumbler.rate = 12.0f; // a quarter cycle is 1000 samples

    juce::AudioBuffer<float> signal (2, 4000);
    // A constant +1 on the left and −1 on the right makes each output sample read out the gain
    // directly, and shows that both channels get the same gain.
    juce::FloatVectorOperations::fill (signal.getWritePointer (0), 1.0f, 4000);
    juce::FloatVectorOperations::fill (signal.getWritePointer (1), -1.0f, 4000);
    processInBlocks (rumbler, signal, 512);

    const float gains[] = { expected.atZero, expected.atQuarter, expected.atHalf, expected.atThreeQuarters };

    for (int quarter = 0; quarter < 4; ++quarter)
    {
        EXPECT_NEAR (signal.getSample (0, quarter * 1000), gains[quarter], 1.0e-4f) << "quarter " << quarter;
        EXPECT_NEAR (signal.getSample (1, quarter * 1000), -gains[quarter], 1.0e-4f) << "quarter " << quarter;
    }
}

INSTANTIATE_TEST_SUITE_P (Depths, RumblerGainLaw,
                          ::testing::Values (GainLawCase { 100.0f, 0.5f, 1.0f, 0.5f, 0.0f },
                                             GainLawCase { 50.0f, 0.25f, 0.5f, 0.25f, 0.0f },
                                             GainLawCase { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f }));

TEST (Rumbler, AtDepthZeroOnlyTheDryPartOfTheMixRemains)
{
    RumblerModule rumbler;
    prepareWetOnly (rumbler, 48000.0, 512, 2);
    rumbler.depth = 0.0f;
    rumbler.mix = 0.3f;

    const auto input = noise (2, 1000);
    const auto output = processedCopy (rumbler, input);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR (output.getSample (channel, i), 0.7f * input.getSample (channel, i), 1.0e-6f);
}
