/*
 * Tests PinkNoise, which sums a set of rows, each renewed from a uniform random draw on an
 * octave-spaced schedule, and adds a fresh white value. The total is scaled by one over the number
 * of rows plus one. The tests use an inspector to read the rows, running sum, counter and scale,
 * and they reseed the internal generator. This lets a reference model predict every output exactly
 * over one full 4096-call cycle of the counter. Other tests check the output range and mean, and
 * check that separate instances produce different streams.
 */
#include <gtest/gtest.h>

#include "dsp/PinkNoise.h"

#include <numeric>

// These static accessors expose the generator's state so that the tests can compare it with an
// independent model. random returns a reference so a test can reseed it in place.
struct PinkNoiseInspector
{
    static const std::vector<float>& rows (const PinkNoise& noise) { return noise.rows; }
    static float runningSum (const PinkNoise& noise) { return noise.runningSum; }
    static int counter (const PinkNoise& noise) { return noise.counter; }
    static float scale (const PinkNoise& noise) { return noise.scale; }
    static juce::Random& random (PinkNoise& noise) { return noise.random; }
};

namespace
{
float sumOf (const std::vector<float>& values)
{
    return std::accumulate (values.begin(), values.end(), 0.0f);
}
} // namespace

TEST (PinkNoise, ConstructsTwelveRowsInUnitRange)
{
    PinkNoise noise (12);
    const auto& rows = PinkNoiseInspector::rows (noise);

    ASSERT_EQ (rows.size(), 12u);
    for (auto row : rows)
    {
        EXPECT_GE (row, 0.0f);
        EXPECT_LT (row, 1.0f);
    }
    EXPECT_FLOAT_EQ (PinkNoiseInspector::runningSum (noise), sumOf (rows));
    EXPECT_EQ (PinkNoiseInspector::counter (noise), 0);
    // 0.07692308 is 1/13: twelve rows plus one white value.
    EXPECT_EQ (PinkNoiseInspector::scale (noise), 0.07692308f);
}

// Row k is due on the calls where call mod 2^(k + 1) equals 2^k; the call that wraps the counter
// renews none. Reseeding the generator lets the test predict every draw: the renewal comes first,
// then the white value.
TEST (PinkNoise, RenewsEachRowOnItsOwnScheduleOverOneCycle)
{
    PinkNoise noise (12);
    // The generator and the reference share seed 1234, so the reference's draws match the
    // generator's draws in the same order.
    PinkNoiseInspector::random (noise).setSeed (1234);
    juce::Random reference (1234);

    auto rows = PinkNoiseInspector::rows (noise);
    auto sum = PinkNoiseInspector::runningSum (noise);
    std::vector<int> renewals (12, 0);

    for (int call = 1; call <= 4096; ++call)
    {
        // For call 6, 6 mod 4 == 2, so row 1 is due. For call 4096, every modulus gives 0, so no
        // row is renewed and the counter wraps to 0.
        int due = -1;
        for (int k = 0; k < 12; ++k)
            if (call % (2 << k) == (1 << k))
                due = k;

        if (due >= 0)
        {
            sum -= rows[(size_t) due];
            rows[(size_t) due] = reference.nextFloat();
            sum += rows[(size_t) due];
            ++renewals[(size_t) due];
        }

        const auto white = reference.nextFloat();
        // The check is exact equality, so the generator must add the white value to the sum and
        // then multiply by the scale, in that order, using the same float arithmetic.
        ASSERT_EQ (noise.getNextSample(), (white + sum) * 0.07692308f) << "call " << call;
        ASSERT_EQ (PinkNoiseInspector::rows (noise), rows) << "call " << call;
        ASSERT_EQ (PinkNoiseInspector::counter (noise), call % 4096);
    }

    // Over 4096 calls, row k is renewed 2048 >> k times. Row 0 is renewed on every odd call (2048
    // times), and row 11 only once, on call 2048.
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ (renewals[(size_t) k], 2048 >> k) << "row " << k;
}

TEST (PinkNoise, OutputStaysInUnitRangeAndSumTracksRows)
{
    PinkNoise noise (12);
    double total = 0.0;
    float lowest = 1.0f, highest = 0.0f;
    constexpr int numSamples = 1 << 18;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto sample = noise.getNextSample();
        ASSERT_GE (sample, 0.0f);
        ASSERT_LT (sample, 1.0f);
        lowest = std::min (lowest, sample);
        highest = std::max (highest, sample);
        total += sample;
    }

    // Thirteen uniform values over thirteen: centred on one half, spread over a good part of the range.
    EXPECT_NEAR (total / numSamples, 0.5, 0.02);
    EXPECT_LT (lowest, 0.3f);
    EXPECT_GT (highest, 0.7f);
    // The running sum is updated by subtracting and adding rows, so float rounding makes it drift
    // slightly from a fresh sum. After 2^18 samples it must still agree within 2e-3.
    EXPECT_NEAR (PinkNoiseInspector::runningSum (noise), sumOf (PinkNoiseInspector::rows (noise)), 2.0e-3f);
}

TEST (PinkNoise, InstancesAreSeededApart)
{
    PinkNoise first (12), second (12);
    int equal = 0;

    for (int i = 0; i < 64; ++i)
        equal += first.getNextSample() == second.getNextSample() ? 1 : 0;

    // Fewer than 4 equal samples out of 64 shows that the two instances do not start from the same
    // seed.
    EXPECT_LT (equal, 4);
}
