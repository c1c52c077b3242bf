/*
 * Checks the enhance module's four band-pass filters. Filters 0 and 1 share a lower design, and
 * filters 2 and 3 share an upper one. Each filter holds normalised second-order coefficients with
 * b1 = 0 and b2 = −b0. Designs follow the rate given to prepare, a new frequency takes effect only
 * at reset, and gain plays no part. The design is written into each filter's existing coefficient
 * object.
 */
#include "dsp/Enhance.h"

#include <gtest/gtest.h>

using subrava::dsp::EnhanceModule;

namespace
{
struct Design
{
    float b0, a1, a2;
};

// Normalised coefficients are stored as b0, b1, b2, a1, a2.
void expectBandPass (const EnhanceModule::Filter& filter, const Design& expected, const char* label)
{
    // b0 is checked to 2e-6, and the larger feedback terms to the looser 2e-5.
    const auto* c = filter.coefficients->getRawCoefficients();
    ASSERT_EQ (filter.coefficients->getFilterOrder(), 2u) << label;
    EXPECT_NEAR (c[0], expected.b0, 2.0e-6f) << label;
    EXPECT_EQ (c[1], 0.0f) << label;
    EXPECT_NEAR (c[2], -expected.b0, 2.0e-6f) << label;
    EXPECT_NEAR (c[3], expected.a1, 2.0e-5f) << label;
    EXPECT_NEAR (c[4], expected.a2, 2.0e-5f) << label;
}

void prepare (EnhanceModule& enhance, double sampleRate)
{
    enhance.prepare ({ sampleRate, 512, 2 });
    enhance.reset();
}
} // namespace

TEST (Enhance, DesignsBothBandPairsAt44100)
{
    struct Case
    {
        float frequency;
        Design lower, upper;
    };
    for (const auto& c : { Case { 500.0f, { 0.0426172f, -1.91355f, 0.914766f }, { 0.106049f, -1.78337f, 0.787902f } },
                           Case { 120.0f, { 0.0105726f, -1.97878f, 0.978855f }, { 0.0277044f, -1.94431f, 0.944591f } } })
    {
        EnhanceModule enhance;
        enhance.frequency = c.frequency;
        prepare (enhance, 44100.0);

        SCOPED_TRACE (c.frequency);
        expectBandPass (enhance.eqFilters[0], c.lower, "lower 0");
        expectBandPass (enhance.eqFilters[1], c.lower, "lower 1");
        expectBandPass (enhance.eqFilters[2], c.upper, "upper 2");
        expectBandPass (enhance.eqFilters[3], c.upper, "upper 3");
    }
}

TEST (Enhance, FollowsTheWorkingRateWithOversampling)
{
    EnhanceModule enhance;
    prepare (enhance, 88200.0); // 44.1 kHz host at 2x

    // With the default frequency, which designs the same as 500 Hz, filter 0 centres on 250 Hz at
    // Q 0.4 and filter 3 on 500 Hz at Q 0.3. Both are compared with JUCE's own band-pass design at
    // 88.2 kHz.
    for (const auto& [index, centre, q] : { std::tuple { 0, 250.0f, 0.4f }, std::tuple { 3, 500.0f, 0.3f } })
    {
        const auto reference = juce::dsp::IIR::Coefficients<float>::makeBandPass (88200.0, centre, q);
        const auto* expected = reference->getRawCoefficients();
        const auto* actual = enhance.eqFilters[(size_t) index].coefficients->getRawCoefficients();

        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR (actual[i], expected[i], 2.0e-6f) << "filter " << index << ", coefficient " << i;
    }
}

TEST (Enhance, NewFrequencyWaitsForTheNextResetAndGainChangesNothing)
{
    EnhanceModule enhance;
    prepare (enhance, 44100.0);
    const auto before = enhance.eqFilters[2].coefficients->coefficients;

    enhance.frequency = 120.0f;
    enhance.gain = 0.0f;
    EXPECT_EQ (enhance.eqFilters[2].coefficients->coefficients, before);

    // reset redesigns at 120 Hz, so filter 2's b0 becomes the upper 120 Hz value from the table
    // above.
    enhance.reset();
    EXPECT_NEAR (enhance.eqFilters[2].coefficients->getRawCoefficients()[0], 0.0277044f, 2.0e-6f);

    enhance.frequency = 500.0f;
    enhance.gain = 48.0f;
    enhance.reset();
    // Back at 500 Hz, a gain of 48 still gives the first design, so gain takes no part in it.
    EXPECT_EQ (enhance.eqFilters[2].coefficients->coefficients, before);
}

TEST (Enhance, DesignIsWrittenIntoTheFiltersOwnCoefficientObjects)
{
    EnhanceModule enhance;
    const auto* original = enhance.eqFilters[1].coefficients.get();
    prepare (enhance, 48000.0);
    // Comparing pointers shows prepare writes into the existing coefficient object rather than
    // replacing it.
    EXPECT_EQ (enhance.eqFilters[1].coefficients.get(), original);
}
