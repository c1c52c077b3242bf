/*
 * Tests `PowerSize`, which rounds a count up to a power of two and keeps its size, mask and
 * `highBit`, and `DynamicCircularBuffer`, a delay line built on it. `writeAndRead` stores a value
 * and returns the one written a given number of calls earlier. The delay is capped at the capacity
 * minus one, and `reset` clears the contents and the write index.
 */
#include "dsp/xddsp/DynamicCircularBuffer.h"
#include "dsp/xddsp/PowerSize.h"

#include <gtest/gtest.h>

namespace
{
TEST (XddspPowerSize, RoundsUpToThePowerOfTwoWithItsMaskAndHighBit)
{
    struct Case
    {
        unsigned n;
        int size, highBit;
    };

    // The expected `highBit` is one below log2 of the size, and 0 for a size of 1. For example,
    // 4097 rounds up to 8192 = 2^13, which gives a `highBit` of 12 and a mask of 8191.
    for (const auto& c : { Case { 1, 1, 0 }, Case { 2, 2, 0 }, Case { 3, 4, 1 }, Case { 32, 32, 4 },
                           Case { 33, 64, 5 }, Case { 64, 64, 5 }, Case { 100, 128, 6 }, Case { 255, 256, 7 },
                           Case { 256, 256, 7 }, Case { 1023, 1024, 9 }, Case { 2047, 2048, 10 },
                           Case { 4097, 8192, 12 } })
    {
        XDDSP::PowerSize powerSize;
        powerSize.setToNextPowerTwo (c.n);
        EXPECT_EQ (powerSize.size, c.size) << c.n;
        EXPECT_EQ (powerSize.mask, c.size - 1) << c.n;
        EXPECT_EQ (powerSize.highBit, c.highBit) << c.n;
    }
}

TEST (XddspDynamicCircularBuffer, StartsWithThirtyTwoSilentEntries)
{
    XDDSP::DynamicCircularBuffer<double> line;
    EXPECT_EQ (line.capacity.size, 32);
    EXPECT_EQ (line.capacity.highBit, 4);
    EXPECT_EQ (line.data.size(), 32u);
    // A newly built line holds 32 entries, and reading 31 calls back returns silence.
    EXPECT_EQ (line.writeAndRead (5.0, 31), 0.0);
}

TEST (XddspDynamicCircularBuffer, ReturnsTheValueWrittenDelayCallsAgo)
{
    XDDSP::DynamicCircularBuffer<double> line;
    // Asking for 255 entries gives a capacity of 256.
    line.setSize (255);
    ASSERT_EQ (line.capacity.size, 256);

    for (int round = 0; round < 2; ++round)
    {
        for (int call = 0; call < 600; ++call)
        {
            // Writes call + 1, so no written value is 0 and a zero read can only mean silence.
            // With a delay of 127, call 127 returns the 1.0 written at call 0.
            const double got = line.writeAndRead (call + 1.0, 127);
            EXPECT_EQ (got, call < 127 ? 0.0 : call + 1.0 - 127) << call;
        }

        // The second round expects silence again for its first 127 calls, so `reset` must clear
        // the data as well as the write index.
        line.reset();
        EXPECT_EQ (line.writeIndex, 0);
    }
}

TEST (XddspDynamicCircularBuffer, DelayZeroReturnsTheInputAndLongDelaysAreCapped)
{
    XDDSP::DynamicCircularBuffer<double> line;
    line.setSize (16);

    // A delay of 0 returns the value being written, so the write happens before the read.
    EXPECT_EQ (line.writeAndRead (3.0, 0), 3.0);

    // Writes 4.0 through 43.0, each asking for a delay far beyond the 16-entry capacity.
    for (int call = 1; call <= 40; ++call)
        line.writeAndRead (call + 3.0, 1000);

    // Capped at 15 calls back: call 26 of 41 wrote 29.
    EXPECT_EQ (line.writeAndRead (100.0, 1000), 29.0);
}
} // namespace
