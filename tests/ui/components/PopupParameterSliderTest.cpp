#include "ui/components/PopupParameterSlider.h"

#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace subrava;

namespace
{
class PopupParameterSliderTest : public ::testing::Test,
                                 private test::GuiTestEnvironmentFirst
{
protected:
    PopupParameterSliderTest()
    {
        // The size of a row's control.
        slider.setSliderStyle (juce::Slider::LinearHorizontal);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        slider.setRange (0.0, 100.0, 0.01);
        slider.setBounds (0, 0, 194, 32);
    }

    PopupParameterSlider slider;
};

// At 194 by 32: a track 2.24 high at y 14.88, from x 9.7 to 184.3; a thumb of radius 6.4.
constexpr float trackLeft = 9.7f, trackRight = 184.3f;
} // namespace

TEST_F (PopupParameterSliderTest, TrackAndThumbFollowTheValue)
{
    struct Case
    {
        double value;
        float thumbX;
    };

    for (const auto& c : { Case { 0.0, trackLeft }, Case { 50.0, 97.0f }, Case { 100.0, trackRight } })
    {
        SCOPED_TRACE (c.value);
        slider.setValue (c.value, juce::dontSendNotification);
        const auto image = test::render (slider);
        const auto thumbColumn = (int) c.thumbX;

        // The thumb: white inside, dark grey at its rim (radius 6.4, rim 1.12 wide).
        EXPECT_TRUE (test::colourNear (image.getPixelAt (thumbColumn, 15), juce::Colours::white, 2));
        EXPECT_TRUE (test::colourNear (image.getPixelAt (thumbColumn, 9).withAlpha ((juce::uint8) 255),
                                       juce::Colour (0xff555555), 40));

        // The black track, away from the thumb; nothing above or below it, nor beyond its ends.
        const auto trackColumn = c.value < 50.0 ? 150 : 40;
        EXPECT_TRUE (test::colourNear (image.getPixelAt (trackColumn, 15), juce::Colours::black));
        EXPECT_TRUE (test::colourNear (image.getPixelAt (trackColumn, 16), juce::Colours::black));
        EXPECT_EQ (image.getPixelAt (trackColumn, 13).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (trackColumn, 18).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (c.value < 50.0 ? 186 : 7, 15).getAlpha(), 0);

        if (c.value == 50.0)
            test::writeSnapshot (test::presentable (slider), "PopupParameterSlider_half");
    }
}

TEST_F (PopupParameterSliderTest, TheThumbSitsAtTheSlidersProportionNotTheLinearOne)
{
    slider.setSkewFactorFromMidPoint (25.0);
    slider.setValue (25.0, juce::dontSendNotification);
    const auto image = test::render (slider);

    EXPECT_TRUE (test::colourNear (image.getPixelAt (97, 15), juce::Colours::white, 2));
    EXPECT_TRUE (test::colourNear (image.getPixelAt (53, 15), juce::Colours::black)); // 25 % along: track only
}
