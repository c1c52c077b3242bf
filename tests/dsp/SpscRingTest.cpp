/*
 * Tests for SpscRing, a float ring buffer with separate read and write positions. write and read
 * return how many samples they actually moved, capped by the free or held space, and data stays in
 * order when it wraps past the end of the storage.
 */
#include "dsp/SpscRing.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using subrava::dsp::SpscRing;

TEST (SpscRing, KeepsOrderAcrossTheWrapAndRespectsItsCapacity)
{
    // The ring holds exactly the capacity it was built with: five free slots, not four.
    SpscRing ring (5);
    EXPECT_EQ (ring.getCapacity(), 5);
    EXPECT_EQ (ring.getReadSpace(), 0);
    EXPECT_EQ (ring.getWriteSpace(), 5);

    std::vector<float> source (8);
    std::iota (source.begin(), source.end(), 1.0f);
    std::vector<float> destination (8, 0.0f);

    EXPECT_EQ (ring.write (source.data(), 4), 4);
    EXPECT_EQ (ring.read (destination.data(), 3), 3);
    // Four written and three read leave one held, so four of the eight offered fit, and those four
    // wrap past the end.
    EXPECT_EQ (ring.write (source.data() + 4, 8), 4); // only four slots are free
    EXPECT_EQ (ring.getWriteSpace(), 0);
    EXPECT_EQ (ring.getReadSpace(), 5);

    // Asked for 8, read returns the 5 held, continuing destination after the first three.
    EXPECT_EQ (ring.read (destination.data() + 3, 8), 5);
    EXPECT_EQ (destination, (std::vector<float> { 1, 2, 3, 4, 5, 6, 7, 8 }));
    EXPECT_EQ (ring.read (destination.data(), 1), 0);
}

TEST (SpscRing, ClearDropsUnreadSamples)
{
    SpscRing ring (16);
    const float samples[] = { 1.0f, 2.0f, 3.0f };
    ring.write (samples, 3);
    ring.clear();

    EXPECT_EQ (ring.getReadSpace(), 0);
    EXPECT_EQ (ring.getWriteSpace(), 16);
}

TEST (SpscRing, DiscardSkipsNoMoreThanItHolds)
{
    SpscRing ring (4);
    const float samples[] = { 1.0f, 2.0f, 3.0f, 4.0f };
    ring.write (samples, 3);

    EXPECT_EQ (ring.discard (2), 2);
    ring.write (samples + 3, 1);
    // Two discarded and one added leave two held, so discard (5) skips only two.
    EXPECT_EQ (ring.discard (5), 2); // across the wrap, and no further than the data
    EXPECT_EQ (ring.getReadSpace(), 0);

    // After the wrap the positions have moved, yet new data still reads back in order.
    ring.write (samples, 2);
    float out[2] {};
    EXPECT_EQ (ring.read (out, 2), 2);
    EXPECT_EQ (out[0], 1.0f);
    EXPECT_EQ (out[1], 2.0f);
}
