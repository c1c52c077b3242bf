#include "dsp/PolyphaseInterpolator.h"

#include "dsp/PolyphaseDecimator.h"
#include "support/ToneAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using subrava::dsp::PolyphaseDecimator;
using subrava::dsp::PolyphaseInterpolator;

namespace
{
// Down and back up, in blocks of random length, as the bass stack runs them (with nothing in between).
std::vector<float> roundTrip (int factor, double lowRate, const std::vector<float>& input)
{
    PolyphaseDecimator down;
    PolyphaseInterpolator up;
    down.prepare (factor, lowRate, 1);
    up.prepare (factor, lowRate, 1);

    std::vector<float> low ((size_t) 4096), output (input.size());
    std::mt19937 random (7);

    for (size_t start = 0; start < input.size();)
    {
        const int length = std::min (1 + (int) (random() % 3000), (int) (input.size() - start));
        const float* in[] = { input.data() + start };
        float* lowOut[] = { low.data() };
        const int count = down.process (in, lowOut, length);
        EXPECT_EQ (count, up.samplesNeeded (length));

        const float* lowIn[] = { low.data() };
        float* out[] = { output.data() + start };
        up.process (lowIn, out, length);
        start += (size_t) length;
    }

    return output;
}
} // namespace

TEST (PolyphaseInterpolator, RoundTripDelaysByExactlyTwiceTheGroupDelay)
{
    struct Case
    {
        int factor;
        double lowRate;
    };

    for (const auto& c : { Case { 1, 48000.0 }, Case { 2, 44100.0 }, Case { 4, 48000.0 }, Case { 8, 44100.0 }, Case { 4, 88200.0 } })
    {
        SCOPED_TRACE (testing::Message() << c.factor << "x at " << c.lowRate);
        const double highRate = c.lowRate * c.factor;
        PolyphaseDecimator down;
        down.prepare (c.factor, c.lowRate, 1);
        const int delay = 2 * down.getGroupDelay();

        // Bass and the top of the passband come back at their level, exactly `delay` samples later.
        for (double frequency : { 41.2, 1000.0, std::min (18000.0, 0.35 * c.lowRate) })
        {
            const auto input = subrava::test::makeSine ((float) frequency, highRate, 12000 * c.factor);
            const auto output = roundTrip (c.factor, c.lowRate, input);
            double error = 0.0, power = 0.0;

            for (size_t i = (size_t) delay + 2000; i < input.size(); ++i)
            {
                const double d = output[i] - input[i - (size_t) delay];
                error += d * d;
                power += (double) input[i - (size_t) delay] * input[i - (size_t) delay];
            }

            EXPECT_LT (10.0 * std::log10 (error / power + 1.0e-20), -40.0) << frequency;
        }
    }
}

TEST (PolyphaseInterpolator, ImagesStayFarBelowTheTone)
{
    // A 5 kHz tone at 44.1 kHz raised 8x: its images around 39.1, 49.1 kHz and up must not be heard of.
    constexpr int factor = 8;
    constexpr double lowRate = 44100.0;
    const auto low = subrava::test::makeSine (5000.0f, lowRate, 4410);
    PolyphaseInterpolator up;
    up.prepare (factor, lowRate, 1);
    ASSERT_EQ (up.samplesNeeded ((int) low.size() * factor), (int) low.size());

    std::vector<float> high (low.size() * factor);
    const float* in[] = { low.data() };
    float* out[] = { high.data() };
    up.process (in, out, (int) high.size());

    // The last 80 ms: a whole number of the tone's periods, so the fit leaks nothing of its own.
    const std::vector<float> settled (high.end() - 28224, high.end());
    EXPECT_GT (subrava::test::powerShareAt (settled, lowRate * factor, 5000.0), 1.0 - 1.0e-5);
}
