/*
 * Checks the block delay line. Noise processed in place in random-length blocks must come out
 * shifted by exactly the delay, with zeros before it. A delay above the prepared maximum is
 * clamped, and channels beyond the prepared count pass through unchanged.
 */
#include <gtest/gtest.h>

#include "dsp/BlockDelay.h"
#include "support/TestSignals.h"

using subrava::dsp::BlockDelay;

// The output is the input `delay` samples later, exactly, whatever the block lengths.
TEST (BlockDelay, DelaysExactlyAcrossBlocksOfAnyLength)
{
    const auto input = subrava::test::noise (2, 5000, 1.0f, 3);

    for (int delay : { 0, 1, 7, 512, 3000 })
    {
        BlockDelay line;
        line.prepare (2, 4096);
        line.setDelay (delay);

        juce::AudioBuffer<float> output (input);
        // Seeding with the delay fixes each delay's pattern of block lengths, so a failure
        // repeats.
        juce::Random random (delay);

        for (int start = 0; start < output.getNumSamples();)
        {
            const int n = juce::jmin (1 + random.nextInt (700), output.getNumSamples() - start);
            // A view into output starting at `start`, so processing it writes the delayed samples
            // straight back into output.
            juce::AudioBuffer<float> block (output.getArrayOfWritePointers(), 2, start, n);
            line.process (block, 2);
            start += n;
        }

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_EQ (output.getSample (c, i), i >= delay ? input.getSample (c, i - delay) : 0.0f)
                    << "delay " << delay << ", channel " << c << ", sample " << i;
    }
}

TEST (BlockDelay, DelayIsLimitedToThePreparedMaximumAndExtraChannelsAreLeftAlone)
{
    BlockDelay line;
    line.prepare (1, 100);
    line.setDelay (500);
    EXPECT_EQ (line.getDelay(), 100);

    auto buffer = subrava::test::noise (2, 50, 1.0f, 4);
    const auto original = buffer;
    line.process (buffer, 2);

    for (int i = 0; i < 50; ++i)
    {
        // Held at 100 samples, the delay outlasts the 50-sample buffer, so channel 0 is still in
        // its initial silence throughout.
        EXPECT_EQ (buffer.getSample (0, i), 0.0f);
        EXPECT_EQ (buffer.getSample (1, i), original.getSample (1, i));
    }
}
