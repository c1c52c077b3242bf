/*
 * Tests `PhaseRotatorDSP`, a graph that reads float stereo input through `input.channels` pointers
 * and passes it to an IIR Hilbert approximator and three FIR Hilbert variants. A rotator then
 * combines the real and imaginary outputs of the selected variant by an angle.
 * `selectHilbertVariant` picks the inputs the rotator uses, and members that are not selected
 * become inactive. For variants 1 to 3, the expected delays are 127, 511 and 1023 samples. The
 * tests check the default wiring, an exact delay at angle zero, a quarter and a half turn, the
 * direction of the phase, a fresh start when a variant is selected again, empty steps, and that
 * processing makes no allocations.
 */
#include "XddspTestSignals.h"

#include "dsp/xddsp/PhaseRotatorDSP.h"

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"

#include <atomic>
#include <cmath>
#include <vector>

namespace
{
using FloatSignal = std::array<std::vector<float>, 2>;

// Pi rounded to float and widened back to double, so the angles set from it can be held exactly in
// single precision.
constexpr double singlePrecisionPi = (double) 3.1415927f;

// Channel c uses seed + c, so the two channels differ.
FloatSignal randomFloatSignal (size_t length, unsigned seed)
{
    FloatSignal signal;

    for (size_t c = 0; c < 2; ++c)
        for (const double sample : xddsp_test::randomSamples (length, seed + (unsigned) c))
            signal[c].push_back ((float) sample);

    return signal;
}

// Feeds a graph through its buffer entry in blocks of the given lengths (cycled) and collects the
// rotator's output.
xddsp_test::Signal runGraph (XDDSP::PhaseRotatorDSP& graph, FloatSignal& input, const std::vector<int>& blockLengths)
{
    // The caller's float vectors stay in use: each block points the graph at them from `position`,
    // so the graph always sees the block starting at index 0. The rotator's output is copied out
    // before the next block overwrites it.
    const int total = (int) input[0].size();
    xddsp_test::Signal output { std::vector<double> ((size_t) total), std::vector<double> ((size_t) total) };
    size_t nextLength = 0;

    for (int position = 0; position < total;)
    {
        const int length = std::min (blockLengths[nextLength++ % blockLengths.size()], total - position);
        graph.input.channels = { input[0].data() + position, input[1].data() + position };
        graph.process (0, length);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                output[(size_t) c][(size_t) (position + i)] = graph.rotator.output.get (c, i);

        position += length;
    }

    return output;
}

struct XddspPhaseRotator : ::testing::Test
{
    // The constructor body runs after `dsp` is built, so the 256-sample size reaches `dsp` through
    // the listener callback rather than at construction. `parameters` is declared first so that it
    // exists when `dsp` registers.
    XddspPhaseRotator() { parameters.setBufferSize (256); }

    xddsp_test::Signal run (FloatSignal& input, const std::vector<int>& blockLengths)
    {
        return runGraph (dsp, input, blockLengths);
    }

    XDDSP::Parameters parameters;
    XDDSP::PhaseRotatorDSP dsp { parameters };
};

TEST_F (XddspPhaseRotator, StartsWithEveryMemberActiveOnTheAllPassPairAtAngleZero)
{
    EXPECT_TRUE (dsp.active && dsp.inputProbe.active && dsp.hilbertIIR.active && dsp.hilbert255.active
                 && dsp.hilbert1023.active && dsp.hilbert2047.active && dsp.rotator.active && dsp.outputProbe.active);
    EXPECT_EQ (dsp.rotator.inputA.selected, 0);
    EXPECT_EQ (dsp.rotator.inputB.selected, 0);
    // Both selectors sit on input 0, and the angle is 0 on both channels.
    EXPECT_EQ (dsp.rotator.angle.value, (std::array<double, 2> { 0.0, 0.0 }));
    EXPECT_EQ (dsp.rotator.inputA.inputs[2], &dsp.hilbert1023.realOutput);
    EXPECT_EQ (dsp.rotator.inputB.inputs[3], &dsp.hilbert2047.imaginaryOutput);
}

TEST_F (XddspPhaseRotator, AngleZeroGivesTheInputDelayedToTheFirCentreExactly)
{
    struct Case
    {
        int variant, delay;
    };

    for (const auto& c : { Case { 1, 127 }, Case { 2, 511 }, Case { 3, 1023 } })
    {
        dsp.selectHilbertVariant (c.variant);
        // A reset after each selection, so every case starts from silence and the first `delay`
        // outputs are exactly zero.
        dsp.reset();
        auto input = randomFloatSignal (3000, 7);
        const auto output = run (input, { 256, 13, 100, 1 });

        for (size_t channel = 0; channel < 2; ++channel)
            for (size_t i = 0; i < input[0].size(); ++i)
            {
                const double expected = i < (size_t) c.delay ? 0.0 : (double) input[channel][i - (size_t) c.delay];
                // Exact equality: at angle zero the output must be the float input delayed, with
                // no rounding at all.
                ASSERT_EQ (output[channel][i], expected) << "variant " << c.variant << " sample " << i;
            }
    }
}

TEST_F (XddspPhaseRotator, QuarterTurnGivesTheHilbertTransformAndHalfTurnInverts)
{
    dsp.selectHilbertVariant (1);
    auto input = randomFloatSignal (1500, 17);
    const std::vector<double> in0 (input[0].begin(), input[0].end());

    dsp.rotator.angle.setValue (singlePrecisionPi / 2.0);
    const auto quarter = run (input, { 256, 77 });
    // At a quarter turn, channel 0 should equal the input convolved with the 255-tap kernel,
    // within float rounding.
    const auto expectedQuarter = xddsp_test::directConvolution (
        in0, std::vector<double> (dsp.hilbert255.kernel.begin(), dsp.hilbert255.kernel.end()));

    for (size_t i = 0; i < in0.size(); ++i)
        ASSERT_NEAR (quarter[0][i], expectedQuarter[i], 2e-5) << i;

    dsp.reset();
    // At a half turn the output should be the inverted input with the same 127-sample delay,
    // checked from sample 127 on, where the delayed input exists.
    dsp.rotator.angle.setValue (-singlePrecisionPi);
    const auto half = run (input, { 256 });

    for (size_t i = 127; i < in0.size(); ++i)
        ASSERT_NEAR (half[0][i], -in0[i - 127], 1e-6) << i;
}

TEST_F (XddspPhaseRotator, PositiveAngleMovesThePhaseBack)
{
    dsp.selectHilbertVariant (2);
    dsp.rotator.angle.setValue (0.5);

    // A cosine with a period of 8 samples. Variant 2 delays by 511 samples, so from sample 1100
    // on, channel 1 should be that cosine delayed by 511 with a further phase lag of 0.5 rad.
    const double omega = 2.0 * 3.14159265358979323846 / 8.0;
    FloatSignal input;

    for (int n = 0; n < 3000; ++n)
        for (auto& channel : input)
            channel.push_back ((float) std::cos (omega * n));

    const auto output = run (input, { 256 });

    for (int n = 1100; n < 3000; ++n)
        ASSERT_NEAR (output[1][(size_t) n], std::cos (omega * (n - 511) - 0.5), 2e-3) << n;
}

TEST_F (XddspPhaseRotator, ReturningToAVariantStartsItFromSilence)
{
    auto noise = randomFloatSignal (700, 27);
    auto impulse = FloatSignal { std::vector<float> (600, 0.0f), std::vector<float> (600, 0.0f) };
    impulse[0][0] = impulse[1][0] = 1.0f;

    dsp.rotator.angle.setValue (1.0);
    dsp.selectHilbertVariant (1);
    // Noise fills variant 1's history first. Switching to variant 0 deactivates `hilbert255`, and
    // switching back must behave exactly like a newly built graph given the same impulse.
    run (noise, { 256 });
    dsp.selectHilbertVariant (0);
    run (noise, { 256 });
    EXPECT_FALSE (dsp.hilbert255.active);

    dsp.selectHilbertVariant (1);
    const auto afterReturn = run (impulse, { 256 });

    XDDSP::Parameters freshParameters;
    freshParameters.setBufferSize (256);
    // A separate graph with its own `Parameters`, set to the same buffer size and angle.
    XDDSP::PhaseRotatorDSP fresh { freshParameters };
    fresh.rotator.angle.setValue (1.0);
    fresh.selectHilbertVariant (1);

    EXPECT_EQ (afterReturn, runGraph (fresh, impulse, { 256 }));
}

TEST_F (XddspPhaseRotator, EmptyStepWritesNothing)
{
    auto input = randomFloatSignal (300, 37);
    run (input, { 256 });
    const auto iirReal = dsp.hilbertIIR.realOutput.buffer.data;
    const auto firReal = dsp.hilbert1023.realOutput.buffer.data;
    const auto firImaginary = dsp.hilbert1023.convolver.output.buffer.data;
    const auto rotated = dsp.rotator.output.buffer.data;

    // A zero-length step must leave every stage's buffer as it was copied above, including the
    // convolver output that carries the FIR imaginary part.
    dsp.process (0, 0);

    EXPECT_EQ (dsp.hilbertIIR.realOutput.buffer.data, iirReal);
    EXPECT_EQ (dsp.hilbert1023.realOutput.buffer.data, firReal);
    EXPECT_EQ (dsp.hilbert1023.convolver.output.buffer.data, firImaginary);
    EXPECT_EQ (dsp.rotator.output.buffer.data, rotated);
}

TEST_F (XddspPhaseRotator, ProcessingAllocatesNothing)
{
    auto input = randomFloatSignal (2000, 47);

    for (int variant = 0; variant < XDDSP::PhaseRotatorDSP::variantCount; ++variant)
    {
        dsp.selectHilbertVariant (variant);
        dsp.rotator.angle.setValue (0.3 * variant);
        // Created after the variant and angle are set, so only allocations during processing are
        // counted.
        subrava::test::ScopedAllocationCounter counter;

        // Block lengths follow 1, 7, 49, 86, 88, 102, ... as each is multiplied by 7 modulo 257.
        // Because 257 is prime, this never reaches 0 and stays within the 256-sample buffer. The
        // loop stops before a block would pass sample 2000.
        for (int position = 0, length = 1; position + length <= 2000; position += length, length = (length * 7) % 257)
        {
            dsp.input.channels = { input[0].data() + position, input[1].data() + position };
            dsp.process (0, length);
        }

        EXPECT_EQ (counter.allocations(), 0u) << "variant " << variant;
    }
}
} // namespace
