/*
 * Tests for WidthModule, whose delay line is sized and set from the amount and the sample rate
 * during prepare. A change to amount takes effect only at the next prepare.
 */
#include "dsp/Width.h"

#include <gtest/gtest.h>

using subrava::dsp::WidthModule;

TEST (Width, DelayFollowsTheAmountAndTheWorkingRate)
{
    struct Case
    {
        double rate;
        float amount;
        int maximum;
        float delay;
    };
    // The cases fit a maximum of 30 ms and a delay of (2 + 0.13 × amount) ms at the rate. At 44100
    // Hz and 50, that is 8.5 ms × 44.1 = 374.85 samples.
    for (const auto& c : { Case { 44100.0, 50.0f, 1323, 374.85f }, Case { 44100.0, 0.0f, 1323, 88.2f },
                           Case { 44100.0, 100.0f, 1323, 661.5f }, Case { 96000.0, 100.0f, 2880, 1440.0f },
                           Case { 96000.0, 0.0f, 2880, 192.0f } })
    {
        WidthModule width;
        width.amount = c.amount;
        width.prepare ({ c.rate, 512, 2 });
        width.reset();

        EXPECT_EQ (width.delayLine.getMaximumDelayInSamples(), c.maximum) << c.rate << " Hz, " << c.amount;
        EXPECT_NEAR (width.delayLine.getDelay(), c.delay, 1.0e-3f) << c.rate << " Hz, " << c.amount;
    }
}

TEST (Width, NewAmountWaitsForTheNextPreparation)
{
    WidthModule width;
    width.prepare ({ 44100.0, 512, 2 });

    width.amount = 100.0f;
    // reset keeps the delay that the default amount gave, 8.5 ms at 44100 Hz.
    width.reset();
    EXPECT_NEAR (width.delayLine.getDelay(), 374.85f, 1.0e-3f);

    width.prepare ({ 44100.0, 512, 2 });
    EXPECT_NEAR (width.delayLine.getDelay(), 661.5f, 1.0e-3f);
}
