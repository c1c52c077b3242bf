/*
 * Checks HorizontalSliderLookAndFeel::drawLinearSlider by rendering into images and probing single
 * pixels. For LinearHorizontal it draws a white pill-shaped thumb with two black bars, kept inside
 * the track at both ends, over a track whose colours come from the look and not the slider; the
 * look's scale sizes the thumb. Every other style draws nothing. drawThumb calls the method
 * directly on a 220 by 20 image with the track from x 10 to 210, so sliderPos is a pixel position,
 * not a slider value.
 */
#include "ui/lookandfeel/HorizontalSliderLookAndFeel.h"

#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace subrava;

namespace
{
class HorizontalSliderLookAndFeelTest : public ::testing::Test,
                                        private test::GuiTestEnvironmentFirst
{
protected:
    // The track runs from x 10 to 210 on a 20 pixel high slider, centre line y 10.
    juce::Image drawThumb (float sliderPos, juce::Slider::SliderStyle style = juce::Slider::LinearHorizontal)
    {
        return test::renderWith (220, 20, [&] (juce::Graphics& g) {
            // minSliderPos 10 and maxSliderPos 210 bound the track. Near either end the thumb is
            // pushed inwards rather than centred on sliderPos.
            look.drawLinearSlider (g, 10, 0, 200, 20, sliderPos, 10.0f, 210.0f, style, slider);
        });
    }

    HorizontalSliderLookAndFeel look;
    // Only handed to drawLinearSlider as the slider being drawn.
    juce::Slider slider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
};

bool isWhite (juce::Colour c)
{
    // Full alpha plus a brightness threshold near 1 (or near 0 for black) accepts solid thumb
    // pixels and rejects antialiased edges.
    return c.getAlpha() == 255 && c.getBrightness() > 0.98f;
}

bool isBlack (juce::Colour c)
{
    return c.getAlpha() == 255 && c.getBrightness() < 0.02f;
}
} // namespace

TEST_F (HorizontalSliderLookAndFeelTest, AtItsEndsTheThumbStaysOnTheTrack)
{
    // Minimum: the thumb's left edge on the track's left end (thumb 18.75 wide, centre 19.375).
    auto image = drawThumb (10.0f);
    // With its left edge at 10 the 18.75 wide thumb covers 10 to 28.75: column 9 is empty, 10 is
    // mostly covered and 29 is empty.
    EXPECT_EQ (image.getPixelAt (9, 10).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (10, 10).getAlpha(), 200);
    EXPECT_TRUE (isWhite (image.getPixelAt (12, 10)));
    EXPECT_TRUE (isWhite (image.getPixelAt (27, 10)));
    EXPECT_EQ (image.getPixelAt (29, 10).getAlpha(), 0);

    // Maximum: its right edge on the right end (centre 200.625).
    image = drawThumb (210.0f);
    // With centre 200.625 the thumb spans 191.25 to 210: column 190 is empty, 209 is covered and
    // 210 is beyond it.
    EXPECT_EQ (image.getPixelAt (190, 10).getAlpha(), 0);
    EXPECT_TRUE (isWhite (image.getPixelAt (192, 10)));
    EXPECT_TRUE (isWhite (image.getPixelAt (208, 10)));
    EXPECT_GT (image.getPixelAt (209, 10).getAlpha(), 200);
    EXPECT_EQ (image.getPixelAt (210, 10).getAlpha(), 0);
}

TEST_F (HorizontalSliderLookAndFeelTest, TheThumbIsAWhitePillWithTwoBlackBars)
{
    // Thumb centred at x 110: 7.9 high around y 10; bars 2 wide at 107..109 and 111..113.
    const auto image = drawThumb (110.0f);

    EXPECT_TRUE (isBlack (image.getPixelAt (107, 10)));
    EXPECT_TRUE (isBlack (image.getPixelAt (108, 7)));
    // Column 109 lies just past the left bar's 107..109, and 110 sits between the two bars, so
    // both are white.
    EXPECT_TRUE (isWhite (image.getPixelAt (109, 10)));
    EXPECT_TRUE (isWhite (image.getPixelAt (110, 10)));
    EXPECT_TRUE (isBlack (image.getPixelAt (111, 10)));
    EXPECT_TRUE (isBlack (image.getPixelAt (112, 12)));
    EXPECT_TRUE (isWhite (image.getPixelAt (114, 10)));
    EXPECT_TRUE (isWhite (image.getPixelAt (104, 10)));

    // 7.9 high: rows 7 to 12 are covered, rows 5 and 14 are not.
    EXPECT_TRUE (isWhite (image.getPixelAt (104, 7)));
    EXPECT_TRUE (isWhite (image.getPixelAt (104, 12)));
    // 7.9 high around y 10 spans 6.05 to 13.95. Rows 6 and 13 are only partly covered, so only 7
    // to 12 are checked as solid white, and 5 and 14 as empty.
    EXPECT_EQ (image.getPixelAt (104, 5).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (104, 14).getAlpha(), 0);

    // The track and its filled part are transparent by default: nothing away from the thumb.
    EXPECT_EQ (image.getPixelAt (50, 10).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (160, 10).getAlpha(), 0);
}

TEST_F (HorizontalSliderLookAndFeelTest, TrackColoursComeFromTheLook)
{
    look.setColour (juce::Slider::trackColourId, juce::Colours::blue);
    look.setColour (juce::Slider::backgroundColourId, juce::Colours::red);
    const auto image = drawThumb (110.0f);

    // backgroundColourId paints the track left of the thumb and trackColourId the part right of
    // it, as the probes at x 50 and 160 show.
    EXPECT_TRUE (test::colourNear (image.getPixelAt (50, 10), juce::Colours::red));   // filled, left of the value
    EXPECT_TRUE (test::colourNear (image.getPixelAt (160, 10), juce::Colours::blue)); // the rest of the track
    // The 4 high track around y 10 covers rows 8 to 11, so row 7 stays clear.
    EXPECT_EQ (image.getPixelAt (50, 7).getAlpha(), 0);                               // the track is 4 high
}

TEST_F (HorizontalSliderLookAndFeelTest, OtherStylesDrawNothing)
{
    for (auto style : { juce::Slider::LinearVertical, juce::Slider::LinearBar, juce::Slider::LinearBarVertical,
                        juce::Slider::TwoValueHorizontal, juce::Slider::ThreeValueHorizontal })
        EXPECT_TRUE (test::isFullyTransparent (drawThumb (110.0f, style))) << (int) style;

    juce::Slider vertical (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    // A real vertical slider painted through the look stays transparent too; the look is detached
    // again before the local slider is destroyed.
    vertical.setLookAndFeel (&look);
    vertical.setBounds (0, 0, 20, 200);
    EXPECT_TRUE (test::isFullyTransparent (test::render (vertical)));
    vertical.setLookAndFeel (nullptr);
}

TEST_F (HorizontalSliderLookAndFeelTest, TheSlidersOwnColoursAreIgnored)
{
    slider.setLookAndFeel (&look);
    slider.setRange (-24.0, 24.0, 0.01);
    slider.setValue (6.0, juce::dontSendNotification);
    slider.setBounds (0, 0, 200, 20);
    const auto plain = test::render (slider);
    test::writeSnapshot (test::presentable (slider), "HorizontalSlider_slider");

    slider.setColour (juce::Slider::thumbColourId, juce::Colours::red);
    slider.setColour (juce::Slider::trackColourId, juce::Colours::blue);
    slider.setColour (juce::Slider::backgroundColourId, juce::Colours::green);
    // Thumb, track and background colours set on the slider itself change no pixel, while the
    // plain render does draw something.
    EXPECT_TRUE (test::imagesEqual (test::render (slider), plain));
    EXPECT_FALSE (test::isFullyTransparent (plain));

    slider.setLookAndFeel (nullptr);
}

TEST_F (HorizontalSliderLookAndFeelTest, ScaleSizesTheThumb)
{
    // Scale 2 doubles every thumb size: 18.75 to 37.5 wide, 7.9 to 15.8 high, and bars from 2 to 4
    // wide.
    look.scale = 2.0f; // thumb 37.5 by 15.8, centred at x 110 and y 10
    const auto image = drawThumb (110.0f);

    // 37.5 wide around x 110 spans 91.25 to 128.75, and 15.8 high around y 10 spans 2.1 to 17.9,
    // so rows 3 and 16 are solid at x 98.
    EXPECT_TRUE (isWhite (image.getPixelAt (98, 3)));
    EXPECT_TRUE (isWhite (image.getPixelAt (98, 16)));
    EXPECT_TRUE (isBlack (image.getPixelAt (105, 10))); // bars 4 wide at 104..108 and 112..116
    EXPECT_TRUE (isWhite (image.getPixelAt (110, 10)));
    EXPECT_TRUE (isBlack (image.getPixelAt (114, 10)));
}
