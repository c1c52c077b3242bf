#include "ui/components/VUMeter.h"

#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace subrava;

namespace
{
constexpr int meterWidth = 14;
constexpr int meterHeight = 200;

// Segment alphas from the bottom up: 255 × (1 − 0.05 × (19 − i)) rounded as JUCE's
// Colour::withAlpha (float) rounds single-precision products (0.3 gives 76, not 77).
constexpr int expectedAlphas[VUMeter::numSegments] = { 13, 25, 38, 51, 64, 76, 89, 102, 115, 128, 140,
                                                       153, 166, 178, 191, 204, 217, 230, 242, 255, 255 };

const juce::Colour red (0xffff0021);

// A level whose dB value, after the meter's +3.27 dB offset, is `db`.
float levelAt (float db)
{
    return juce::Decibels::decibelsToGain (db - 3.27f, -1000.0f);
}

// A pixel well inside segment i (0 is the bottom one), from the meter's segment pitch.
juce::Point<int> insideSegment (int i)
{
    const auto segmentHeight = 5.95f;
    const auto step = (float) meterHeight / (float) VUMeter::numSegments;
    const auto top = (float) meterHeight - (float) (i + 1) * step;
    return { 5, (int) std::floor (top + 0.5f * segmentHeight) };
}

class VUMeterTest : public ::testing::Test,
                    private test::GuiTestEnvironmentFirst
{
protected:
    VUMeterTest() { meter.setBounds (0, 0, meterWidth, meterHeight); }

    // Which segments are drawn white or red (on), from the bottom up; every segment is checked for
    // its colour and alpha on the way.
    std::vector<bool> segmentsOn()
    {
        const auto image = test::render (meter);
        std::vector<bool> on;

        for (int i = 0; i < VUMeter::numSegments; ++i)
        {
            const auto pixel = image.getPixelAt (insideSegment (i).x, insideSegment (i).y);
            const auto lit = pixel.getRed() > 128;
            const auto expectedColour = ! lit ? juce::Colours::black : (i == 20 ? red : juce::Colours::white);
            // The alpha exactly; the colour as far as an image's premultiplied storage keeps it.
            EXPECT_EQ (pixel.getAlpha(), expectedAlphas[i]) << "segment " << i;
            EXPECT_TRUE (test::colourNear (pixel.withAlpha ((juce::uint8) 255), expectedColour, 4)) << "segment " << i;
            on.push_back (lit);
        }

        return on;
    }

    static std::vector<bool> litBarWithPeak (int lit, int peakSegment)
    {
        std::vector<bool> on;

        for (int i = 0; i < VUMeter::numSegments; ++i)
            on.push_back (i < lit || i == peakSegment);

        return on;
    }

    VUMeter meter;
};
} // namespace

TEST_F (VUMeterTest, SegmentAlphasAreJucesRoundingOfTheFade)
{
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ (juce::Colours::white.withAlpha (1.0f - 0.05f * (float) (19 - i)).getAlpha(), expectedAlphas[i]) << i;
}

TEST_F (VUMeterTest, LevelsMapToLitSegments)
{
    struct Case
    {
        const char* name;
        float level;
        int lit;
    };

    const Case cases[] = {
        { "silence", 0.0f, 0 },
        { "negative", -0.5f, 0 },
        { "NaN", std::numeric_limits<float>::quiet_NaN(), 0 },
        { "-100 dB", levelAt (-96.73f), 0 },
        { "-60 dB", levelAt (-60.0f), 0 },
        { "-58 dB", levelAt (-58.0f), 1 },
        { "-30 dB", levelAt (-30.0f), 11 },
        { "-2 dB", levelAt (-2.0f), 20 },
        { "-1 dB", levelAt (-1.0f), 21 },
        { "0 dB", levelAt (0.0f), 21 },
        { "full scale", 1.0f, 21 },
        { "above full scale", 4.0f, 21 },
        { "infinite", std::numeric_limits<float>::infinity(), 21 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        meter.level = c.level;
        meter.peak = 0.0f;

        // The peak segment, at the bottom, shows only where the bar does not reach.
        EXPECT_EQ (segmentsOn(), litBarWithPeak (c.lit, 0));
    }
}

TEST_F (VUMeterTest, ThePeakSegmentShowsAtOrAboveTheBar)
{
    struct Case
    {
        const char* name;
        float level, peak;
        std::vector<bool> expected;
    };

    const Case cases[] = {
        { "silence lights the bottom segment as the peak", 0.0f, 0.0f, litBarWithPeak (0, 0) },
        { "a peak above a silent bar", 0.0f, levelAt (-30.0f), litBarWithPeak (0, 11) },
        { "a steady level lights one more segment", levelAt (-30.0f), levelAt (-30.0f), litBarWithPeak (11, 11) },
        { "a peak inside the bar adds nothing", levelAt (-2.0f), levelAt (-30.0f), litBarWithPeak (20, -1) },
        { "a full-scale peak is the top segment", levelAt (-30.0f), 1.0f, litBarWithPeak (11, 20) },
        { "a full bar with a full peak", 1.0f, 1.0f, litBarWithPeak (21, -1) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        meter.level = c.level;
        meter.peak = c.peak;
        EXPECT_EQ (segmentsOn(), c.expected);
    }
}

TEST_F (VUMeterTest, SegmentsStackFromTheBottomWithTheTopOneAtTheTopEdge)
{
    meter.level = 1.0f;
    auto image = test::render (meter);
    test::writeSnapshot (test::presentable (meter), "VUMeter_full");

    EXPECT_TRUE (test::colourNear (image.getPixelAt (5, 0), red));
    EXPECT_EQ (image.getPixelAt (5, meterHeight - 1).getAlpha(), 0); // the gap lies below each segment

    // Nothing right of the segments (10.15 pixels wide), nothing in the gaps.
    for (int y = 0; y < meterHeight; ++y)
        for (int x = 11; x < meterWidth; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;

    const auto gapRow = insideSegment (10).y + 5; // 5.95 high segments on a 9.52 pitch
    EXPECT_EQ (image.getPixelAt (5, gapRow).getAlpha(), 0);

    meter.level = levelAt (-30.0f);
    meter.peak = 1.0f;
    test::writeSnapshot (test::presentable (meter), "VUMeter_level_and_peak");

    // A meter too short for gaps still starts at the top and fills to the bottom.
    meter.setSize (meterWidth, 100);
    image = test::render (meter);
    EXPECT_TRUE (test::colourNear (image.getPixelAt (5, 0), red));
    EXPECT_GT (image.getPixelAt (5, 99).getAlpha(), 0);
}

TEST_F (VUMeterTest, ThePeakHoldsThenFallsBackTowardsTheLevel)
{
    meter.setVisible (true);
    meter.level = 0.1f;
    meter.peak = 1.0f;
    meter.holdCounter = 30;

    for (int tick = 0; tick < 30; ++tick)
    {
        meter.timerCallback();
        ASSERT_EQ (meter.peak.load(), 1.0f) << tick;
    }

    EXPECT_EQ (meter.holdCounter.load(), 0);

    meter.timerCallback();
    EXPECT_FLOAT_EQ (meter.peak.load(), 0.95f);
    meter.timerCallback();
    EXPECT_FLOAT_EQ (meter.peak.load(), 0.95f * 0.95f);

    for (int tick = 0; tick < 100; ++tick)
    {
        meter.timerCallback();
        ASSERT_GE (meter.peak.load(), 0.1f);
    }

    EXPECT_EQ (meter.peak.load(), 0.1f);
    EXPECT_EQ (meter.holdCounter.load(), 0);
}

TEST_F (VUMeterTest, TheTimerRunsOnlyWhileTheMeterIsShown)
{
    EXPECT_TRUE (meter.isTimerRunning());
    EXPECT_EQ (meter.getTimerInterval(), 16);
    bool self = true, children = true;
    meter.getInterceptsMouseClicks (self, children);
    EXPECT_FALSE (self);
    EXPECT_FALSE (children);

    meter.setVisible (false);
    EXPECT_FALSE (meter.isTimerRunning());
    meter.peak = 1.0f;
    test::runDispatchLoop (120);
    EXPECT_EQ (meter.peak.load(), 1.0f);

    meter.setVisible (true);
    EXPECT_TRUE (meter.isTimerRunning());
    EXPECT_EQ (meter.getTimerInterval(), 16);
    test::runDispatchLoop (120);
    EXPECT_LT (meter.peak.load(), 1.0f);
}
