#include "dsp/Wobbler.h"

#include <gtest/gtest.h>

#include "support/FxModuleHarness.h"

using subrava::dsp::WobblerModule;
using namespace subrava::test;

namespace
{
class WobblerAtWorkingRate : public ::testing::TestWithParam<double>
{
};
} // namespace

TEST_P (WobblerAtWorkingRate, AtDepthZeroIsAPureDelayOfTenMilliseconds)
{
    const auto sampleRate = GetParam();
    WobblerModule wobbler;
    prepareWetOnly (wobbler, sampleRate, 512, 2);
    wobbler.depth = 0.0f;

    const auto delay = juce::roundToInt (0.01 * sampleRate);
    const auto length = (int) sampleRate + 4000; // long enough to wrap the rings
    const auto input = noise (2, length);
    const auto output = processedCopy (wobbler, input);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < length; ++i)
            ASSERT_EQ (output.getSample (channel, i), i < delay ? 0.0f : input.getSample (channel, i - delay))
                << "channel " << channel << ", sample " << i;

    // A reset empties the rings: the first 10 ms are silent again.
    wobbler.reset();
    const auto afterReset = processedCopy (wobbler, input);
    EXPECT_EQ (afterReset.getMagnitude (0, delay), 0.0f);
    EXPECT_EQ (afterReset.getSample (0, delay), input.getSample (0, 0));
}

INSTANTIATE_TEST_SUITE_P (OneTwoAndFourTimes, WobblerAtWorkingRate, ::testing::Values (48000.0, 96000.0, 192000.0));

TEST (Wobbler, AtFullDepthSweepsTheDelayFrom5To15MsAndThePitchByTheSweepSpeed)
{
    WobblerModule wobbler;
    prepareWetOnly (wobbler, 48000.0, 512, 1);
    wobbler.rate = 5.0f;

    // A ramp through a delay line reads back as time minus delay, so the delay and its rate of
    // change (the pitch deviation) can be read off the output directly.
    const int length = 12000;
    juce::AudioBuffer<float> signal (1, length);

    for (int i = 0; i < length; ++i)
        signal.setSample (0, i, (float) (i - length / 2));

    processInBlocks (wobbler, signal, 512);

    const int settled = 1000;
    const int step = 8;
    float minDelay = 1.0e9f, maxDelay = 0.0f, minSlope = 2.0f, maxSlope = 0.0f;

    for (int i = settled; i + step < length; ++i)
    {
        const auto delay = (float) (i - length / 2) - signal.getSample (0, i);
        const auto slope = (signal.getSample (0, i + step) - signal.getSample (0, i)) / (float) step;
        minDelay = juce::jmin (minDelay, delay);
        maxDelay = juce::jmax (maxDelay, delay);
        minSlope = juce::jmin (minSlope, slope);
        maxSlope = juce::jmax (maxSlope, slope);
    }

    EXPECT_NEAR (minDelay, 240.0f, 0.05f);
    EXPECT_NEAR (maxDelay, 720.0f, 0.05f);

    // The delay moves by up to 5 ms x 2 pi x 5 Hz per second: the pitch swings by about 15.7 %.
    const auto deviation = 0.005f * 6.2831855f * 5.0f;
    EXPECT_NEAR (maxSlope, 1.0f + deviation, 1.0e-3f);
    EXPECT_NEAR (minSlope, 1.0f - deviation, 1.0e-3f);
}
