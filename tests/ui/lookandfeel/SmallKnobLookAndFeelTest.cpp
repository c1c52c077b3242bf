/*
 * Checks SmallKnobLookAndFeel's rotary drawing: a white ring segment from the start angle to the
 * slider position. Its radius comes from the smaller half of the bounds, and its layout matches
 * LookAndFeel_V2. drawRing calls drawRotarySlider directly with the fixture's slider and JUCE's
 * default angles. alphaAt samples the pixel at a polar point, and coverage sums alpha into a
 * painted area that is compared with the area of an annular sector.
 */
#include "ui/lookandfeel/SmallKnobLookAndFeel.h"

#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace subrava;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// JUCE's default rotary range, which the knobs keep: clockwise from 7 o'clock to 5 o'clock.
constexpr float startAngle = 1.2f * pi;
constexpr float endAngle = 2.8f * pi;

class SmallKnobLookAndFeelTest : public ::testing::Test,
                                 private test::GuiTestEnvironmentFirst
{
protected:
    // The image size doubles as the slider bounds at the origin, so the ring is centred at half
    // the width and half the height.
    juce::Image drawRing (int width, int height, float position)
    {
        return test::renderWith (width, height, [&] (juce::Graphics& g) {
            look.drawRotarySlider (g, 0, 0, width, height, position, startAngle, endAngle, knob);
        });
    }

    // Alpha at the pixel nearest the point at `angle` (clockwise from 12 o'clock) and `radius`
    // from (cx, cy).
    static int alphaAt (const juce::Image& image, float cx, float cy, float angle, float radius)
    {
        // Angles run clockwise from 12 o'clock, so sin gives x, and the minus on cos turns "up"
        // into smaller y. For example, angle 0 and radius 18.9 from (30, 30) give (30, 11.1),
        // which floors to pixel (30, 11).
        const auto x = cx + radius * std::sin (angle);
        const auto y = cy - radius * std::cos (angle);
        return image.getPixelAt ((int) std::floor (x), (int) std::floor (y)).getAlpha();
    }

    // The painted area in square pixels.
    static double coverage (const juce::Image& image)
    {
        // Each pixel adds its alpha as a fraction, so an opaque pixel counts 1 and a half-covered
        // edge pixel about 0.5.
        double sum = 0.0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                sum += image.getPixelAt (x, y).getAlpha() / 255.0;

        return sum;
    }

    SmallKnobLookAndFeel look;
    juce::Slider knob { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
};
} // namespace

TEST_F (SmallKnobLookAndFeelTest, TheRingSweepsFromTheStartAngleToTheValue)
{
    // 60 by 60: outer radius 0.7 × 30 = 21, inner 16.8, centred at (30, 30).
    constexpr float outer = 21.0f, inner = 16.8f, middle = 18.9f;

    struct Case
    {
        float position;
        float sweep;
    };

    // At position 0 the sweep is a 2-pixel arc at the outer radius, 2 / 21 radians; at 0.5 and 1
    // it is half and all of the 1.6π range.
    for (const auto& c : { Case { 0.0f, 2.0f / outer }, Case { 0.5f, 0.8f * pi }, Case { 1.0f, 1.6f * pi } })
    {
        SCOPED_TRACE (c.position);
        const auto image = drawRing (60, 60, c.position);

        // The area of the annular sector: at the minimum the 2-pixel sliver, never an empty ring.
        const auto area = 0.5 * (outer * outer - inner * inner) * c.sweep;
        // The tolerance is 2 percent plus half a pixel. At position 1 the area is 0.5 × (441 −
        // 282.24) × 1.6π ≈ 399, which allows about 8.5.
        EXPECT_NEAR (coverage (image), area, 0.02 * area + 0.5);

        if (c.position > 0.0f)
        {
            // Both ends, sampled 0.1 radian inside on the middle radius, must be nearly opaque;
            // position 0 is skipped because its sliver is narrower than that margin.
            EXPECT_GT (alphaAt (image, 30.0f, 30.0f, startAngle + 0.1f, middle), 250);
            EXPECT_GT (alphaAt (image, 30.0f, 30.0f, startAngle + c.sweep - 0.1f, middle), 250);
        }

        // 0.15 radian past the end nothing is drawn; this is not checked at position 1.
        if (c.position < 1.0f)
            EXPECT_EQ (alphaAt (image, 30.0f, 30.0f, startAngle + c.sweep + 0.15f, middle), 0);

        // White, and nothing inside the ring or outside it.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x)
            {
                const auto pixel = image.getPixelAt (x, y);
                // Distance from the pixel centre to the knob centre; a one-pixel margin on each
                // side of the ring leaves room for antialiasing.
                const auto distance = std::hypot ((float) x + 0.5f - 30.0f, (float) y + 0.5f - 30.0f);

                if (distance < inner - 1.0f || distance > outer + 1.0f)
                    ASSERT_EQ (pixel.getAlpha(), 0) << x << ", " << y;
                else if (pixel.getAlpha() > 0)
                    ASSERT_TRUE (test::colourNear (pixel.withAlpha ((juce::uint8) 255), juce::Colours::white, 4));
            }
    }
}

TEST_F (SmallKnobLookAndFeelTest, AKnobThatIsNotSquareUsesItsSmallerHalfAndStaysCentred)
{
    // 80 by 60: the radius comes from the height (21), the centre is (40, 30).
    const auto image = drawRing (80, 60, 1.0f);

    EXPECT_GT (alphaAt (image, 40.0f, 30.0f, 0.0f, 18.9f), 250);      // 12 o'clock
    EXPECT_GT (alphaAt (image, 40.0f, 30.0f, pi / 2.0f, 18.9f), 250); // 3 o'clock
    // A ring sized from the width would have an outer radius of 0.7 × 40 = 28 and a middle of
    // 25.2, so radius 25 would be painted; here it must be empty.
    EXPECT_EQ (alphaAt (image, 40.0f, 30.0f, pi / 2.0f, 25.0f), 0);   // where a width-based ring would be
    // Full sweep with the height-based radii: about 399 square pixels, within 8.
    EXPECT_NEAR (coverage (image), 0.5 * (21.0 * 21.0 - 16.8 * 16.8) * 1.6 * pi, 8.0);
}

TEST_F (SmallKnobLookAndFeelTest, TheKnobsOwnColoursAreIgnored)
{
    // Rendered through the component, so a value of 0.5 in the range 0 to 1 becomes the drawn
    // position.
    knob.setLookAndFeel (&look);
    knob.setRange (0.0, 1.0);
    knob.setValue (0.5, juce::dontSendNotification);
    knob.setBounds (0, 0, 54, 54);
    const auto plain = test::render (knob);
    test::writeSnapshot (test::presentable (knob), "SmallKnob_half");

    knob.setColour (juce::Slider::rotarySliderFillColourId, juce::Colours::red);
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colours::blue);
    knob.setColour (juce::Slider::thumbColourId, juce::Colours::green);
    // Setting all three of the slider's colours must leave the image identical.
    EXPECT_TRUE (test::imagesEqual (test::render (knob), plain));
    EXPECT_FALSE (test::isFullyTransparent (plain));

    // The snapshot at the minimum shows the 2-pixel sliver rather than an empty ring.
    knob.setValue (0.0, juce::dontSendNotification);
    test::writeSnapshot (test::presentable (knob), "SmallKnob_minimum");
    knob.setLookAndFeel (nullptr);
}

TEST_F (SmallKnobLookAndFeelTest, AKnobWithoutRoomDrawsNothing)
{
    // A 1 by 1 knob and a knob of zero height must draw nothing, not even the sliver.
    EXPECT_TRUE (test::isFullyTransparent (drawRing (1, 1, 0.0f)));
    EXPECT_TRUE (test::isFullyTransparent (drawRing (60, 0, 0.5f)));
}

TEST_F (SmallKnobLookAndFeelTest, LayoutIsJucesPlainSliderLayout)
{
    knob.setBounds (0, 0, 54, 54);
    // The reference layout comes from a plain LookAndFeel_V2 applied to the same 54 by 54 slider
    // with no text box.
    juce::LookAndFeel_V2 plain;
    const auto expected = plain.getSliderLayout (knob);
    const auto layout = look.getSliderLayout (knob);

    EXPECT_EQ (layout.sliderBounds, expected.sliderBounds);
    EXPECT_EQ (layout.textBoxBounds, expected.textBoxBounds);
}
