/*
 * Tests for TapeModule, whose setAmt pushes one amount into its drive, saturation and hiss blocks.
 * The drive block ramps from its current gain to a target gain, and each setAmt starts a new ramp
 * from the previous target. prepare lands the ramp and sets up the blocks at the given rate, and
 * reset clears only the module's saturation and hiss settings. The tests pin down which values
 * each of setAmt, prepare and reset changes.
 */
#include "dsp/Tape.h"

#include <gtest/gtest.h>

using subrava::dsp::TapeModule;

namespace
{
// The hiss level that setAmt sets, whatever the amount.
constexpr float hissAfterSetAmt = 0.0030199517f;

// Two channels with blocks of up to 512 samples; prepare comes before reset.
void prepareAndReset (TapeModule& tape, double sampleRate = 44100.0)
{
    tape.prepare ({ sampleRate, 512, 2 });
    tape.reset();
}
} // namespace

TEST (Tape, SetAmtRampsTheDriveFromThePreviousTarget)
{
    TapeModule tape;
    tape.setAmt (50.0f);
    // The ramp starts from the target set by the first call (1000) and heads for the target for
    // 100 (1000000).
    tape.setAmt (100.0f);

    EXPECT_FLOAT_EQ (tape.amount.load(), 100.0f);
    EXPECT_FLOAT_EQ (tape.driveProcessor.amount.load(), 100.0f);
    EXPECT_FLOAT_EQ (tape.driveProcessor.currentGain.load(), 1000.0f);
    EXPECT_FLOAT_EQ (tape.driveProcessor.targetGain.load(), 1000000.0f);

    // Repeating an amount moves the current gain onto the old target, which equals the new one, so
    // the ramp has nothing left to cover.
    tape.setAmt (100.0f);
    EXPECT_FLOAT_EQ (tape.driveProcessor.currentGain.load(), tape.driveProcessor.targetGain.load());
}

TEST (Tape, SetAmtZeroGivesUnityUntilPrepareSilencesTheTarget)
{
    TapeModule tape;
    tape.setAmt (0.0f);
    EXPECT_FLOAT_EQ (tape.driveProcessor.targetGain.load(), 1.0f);

    // prepare moves the unity target into the current gain, then sets the target to 0.
    prepareAndReset (tape);
    EXPECT_FLOAT_EQ (tape.driveProcessor.currentGain.load(), 1.0f);
    EXPECT_FLOAT_EQ (tape.driveProcessor.targetGain.load(), 0.0f);
}

TEST (Tape, SetAmtRestoresTheFixedSettingsWhateverTheAmount)
{
    for (const float amt : { 0.0f, 37.5f, 100.0f })
    {
        TapeModule tape;
        tape.saturation = 80.0f;
        tape.hiss = 4.0f;
        tape.saturationProcessor.drive = 90.0f;
        // Each amount resets saturation to 50, hiss to 20 and the saturation drive to 50, and
        // keeps the drive it replaced (90) as previousDrive.
        tape.setAmt (amt);

        EXPECT_FLOAT_EQ (tape.saturation.load(), 50.0f) << amt;
        EXPECT_FLOAT_EQ (tape.hiss.load(), 20.0f) << amt;
        EXPECT_FLOAT_EQ (tape.saturationProcessor.previousDrive.load(), 90.0f) << amt;
        EXPECT_FLOAT_EQ (tape.saturationProcessor.drive.load(), 50.0f) << amt;
        EXPECT_FLOAT_EQ (tape.hissProcessor.level.load(), hissAfterSetAmt) << amt;
    }
}

TEST (Tape, ResetClearsOnlyTheTwoSettings)
{
    TapeModule tape;
    prepareAndReset (tape);
    tape.setAmt (25.0f);
    tape.saturation = 80.0f;
    tape.hiss = 30.0f;

    // The ramp from the default target (1000) toward 25's target keeps running through reset.
    tape.reset();

    EXPECT_FLOAT_EQ (tape.saturation.load(), 0.0f);
    EXPECT_FLOAT_EQ (tape.hiss.load(), 0.0f);
    EXPECT_FLOAT_EQ (tape.driveProcessor.targetGain.load(), 31.622776f); // 30 dB
    EXPECT_NE (tape.driveProcessor.currentGain.load(), tape.driveProcessor.targetGain.load());
    EXPECT_FLOAT_EQ (tape.saturationProcessor.drive.load(), 50.0f);
    EXPECT_FLOAT_EQ (tape.hissProcessor.level.load(), hissAfterSetAmt);
}

TEST (Tape, PrepareSetsUpTheBlocksAtTheWorkingRate)
{
    TapeModule tape;
    tape.setAmt (50.0f);
    tape.setAmt (60.0f);
    // The working rate is given to each block, and the oversampler only exists once prepare has
    // run.
    prepareAndReset (tape, 88200.0);

    EXPECT_FLOAT_EQ (tape.sampleRate, 88200.0f);
    EXPECT_FLOAT_EQ (tape.driveProcessor.currentGain.load(), tape.driveProcessor.targetGain.load());
    EXPECT_EQ (tape.driveProcessor.spec.sampleRate, 88200.0);
    ASSERT_NE (tape.saturationProcessor.oversampler, nullptr);
    EXPECT_EQ (tape.saturationProcessor.spec.maximumBlockSize, 512u);
    // prepare leaves the hiss at 0.001 until the next setAmt.
    EXPECT_FLOAT_EQ (tape.hissProcessor.level.load(), 0.001f);
    EXPECT_FLOAT_EQ (tape.saturation.load(), 0.0f);
    EXPECT_FLOAT_EQ (tape.hiss.load(), 0.0f);

    // The parameter push after a preparation brings the hiss level back.
    tape.setAmt (60.0f);
    // The level that prepare left becomes previousLevel when setAmt sets the new one.
    EXPECT_FLOAT_EQ (tape.hissProcessor.previousLevel.load(), 0.001f);
    EXPECT_FLOAT_EQ (tape.hissProcessor.level.load(), hissAfterSetAmt);
}

TEST (Tape, ConstructedModuleAgreesWithItsDefaultAmount)
{
    // Without any setAmt, the blocks hold the settings that an amount of 50 gives them, so a
    // preparation reads no undefined value.
    TapeModule tape;
    EXPECT_FLOAT_EQ (tape.amount.load(), 50.0f);
    EXPECT_FLOAT_EQ (tape.driveProcessor.targetGain.load(), 1000.0f);

    prepareAndReset (tape);
    // Unlike amount 0, prepare keeps a nonzero target, so both gains stay at 1000.
    EXPECT_FLOAT_EQ (tape.driveProcessor.currentGain.load(), 1000.0f);
    EXPECT_FLOAT_EQ (tape.driveProcessor.targetGain.load(), 1000.0f);
    EXPECT_FLOAT_EQ (tape.saturationProcessor.previousDrive.load(), 50.0f);
}
