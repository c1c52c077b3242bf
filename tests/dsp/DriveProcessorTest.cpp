/*
 * Checks the drive gain stage by setting its current and target gains directly and feeding blocks
 * of ones, so each output sample reads back the gain applied to it. A block ramps linearly from
 * the current gain toward the target and leaves the current gain at the target. Reset and prepare
 * jump straight to the target, and the gain follows the amount at 1.2 dB per step.
 */
#include "dsp/DriveProcessor.h"

#include <gtest/gtest.h>

#include <vector>

using subrava::dsp::DriveProcessor;

namespace
{
// Runs one block of `numSamples` ones on `numChannels` channels through the drive.
juce::AudioBuffer<float> runOnes (DriveProcessor& drive, int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);

    for (int channel = 0; channel < numChannels; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 1.0f, numSamples);

    juce::dsp::AudioBlock<float> block (buffer);
    drive.process (juce::dsp::ProcessContextReplacing<float> (block));
    return buffer;
}

void setGains (DriveProcessor& drive, float current, float target)
{
    // Sets both gains straight, so a test can fix the ramp's endpoints without going through
    // amount.
    drive.currentGain = current;
    drive.targetGain = target;
}
} // namespace

TEST (DriveProcessor, RampsOverOneBlockInEveryChannelThenHoldsTarget)
{
    DriveProcessor drive;
    setGains (drive, 1.0f, 2.0f);

    const auto ramped = runOnes (drive, 2, 4);
    for (int channel = 0; channel < 2; ++channel)
    {
        // The step is (2 − 1) / 4 = 0.25 per sample, starting from the current gain, so the target
        // itself is reached only after the block.
        const std::vector<float> expected { 1.0f, 1.25f, 1.5f, 1.75f };
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ (ramped.getSample (channel, i), expected[(size_t) i]) << channel << ", " << i;
    }
    EXPECT_FLOAT_EQ (drive.currentGain.load(), 2.0f);

    const auto steady = runOnes (drive, 2, 4);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ (steady.getSample (channel, i), 2.0f);
}

TEST (DriveProcessor, RampDownReachesTargetAtTheNextBlock)
{
    DriveProcessor drive;
    setGains (drive, 4.0f, 0.0f);

    const auto ramped = runOnes (drive, 1, 8);
    // The step is (0 − 4) / 8 = −0.5, so sample 0 is 4 and sample 7 is 4 − 7 × 0.5.
    EXPECT_FLOAT_EQ (ramped.getSample (0, 0), 4.0f);
    EXPECT_FLOAT_EQ (ramped.getSample (0, 7), 0.5f); // the last sample stops one step short of the target
    EXPECT_FLOAT_EQ (runOnes (drive, 1, 8).getSample (0, 0), 0.0f);
}

TEST (DriveProcessor, EmptyBlockCompletesTheRampWithoutTouchingSamples)
{
    DriveProcessor drive;
    setGains (drive, 1.0f, 3.0f);

    runOnes (drive, 2, 0);
    EXPECT_FLOAT_EQ (drive.currentGain.load(), 3.0f);

    // With the ramp already finished, a block that has samples but no channels leaves the gain at
    // 3.
    runOnes (drive, 0, 16);
    EXPECT_FLOAT_EQ (drive.currentGain.load(), 3.0f);
}

TEST (DriveProcessor, PrepareAndResetJumpToTheTarget)
{
    DriveProcessor drive;
    setGains (drive, 1.0f, 2.0f);
    drive.reset();
    EXPECT_FLOAT_EQ (drive.currentGain.load(), 2.0f);
    EXPECT_FLOAT_EQ (runOnes (drive, 1, 4).getSample (0, 0), 2.0f);

    setGains (drive, 1.0f, 5.0f);
    drive.amount = 30.0f;
    // Although amount is 30 here, prepare leaves the target at the 5 set directly and brings the
    // current gain up to it.
    drive.prepare ({ 44100.0, 64, 2 });
    EXPECT_FLOAT_EQ (drive.currentGain.load(), 5.0f);
    EXPECT_FLOAT_EQ (drive.targetGain.load(), 5.0f);
    EXPECT_EQ (drive.spec.maximumBlockSize, 64u);
}

TEST (DriveProcessor, PrepareWithAmountZeroFadesTheNextBlockToSilence)
{
    DriveProcessor drive;
    drive.amount = 0.0f;
    setGains (drive, 1.0f, 1.0f);
    drive.prepare ({ 44100.0, 64, 1 });

    EXPECT_FLOAT_EQ (drive.currentGain.load(), 1.0f);
    // With amount 0, prepare drops the target to 0 but keeps the current gain, so the next block
    // fades rather than cutting.
    EXPECT_FLOAT_EQ (drive.targetGain.load(), 0.0f);

    const auto faded = runOnes (drive, 1, 4);
    EXPECT_FLOAT_EQ (faded.getSample (0, 0), 1.0f);
    // The step is (0 − 1) / 4 = −0.25, so the four samples run 1, 0.75, 0.5, 0.25.
    EXPECT_FLOAT_EQ (faded.getSample (0, 3), 0.25f);
}

TEST (DriveProcessor, GainFollowsTheAmountAt1Point2DecibelsPerStep)
{
    EXPECT_FLOAT_EQ (DriveProcessor::gainForAmount (0.0f), 1.0f);
    // 50 × 1.2 dB = 60 dB, a factor of 10^(60/20) = 1000; 100 steps give 120 dB, a factor of 10^6.
    EXPECT_FLOAT_EQ (DriveProcessor::gainForAmount (50.0f), 1000.0f);
    EXPECT_FLOAT_EQ (DriveProcessor::gainForAmount (100.0f), 1000000.0f);
}

TEST (DriveProcessor, ConstructionMatchesTheDefaultAmountWithoutARamp)
{
    DriveProcessor drive;
    EXPECT_FLOAT_EQ (drive.amount.load(), 50.0f);
    EXPECT_FLOAT_EQ (drive.targetGain.load(), 1000.0f);
    EXPECT_FLOAT_EQ (drive.currentGain.load(), drive.targetGain.load());
}
