#include "ui/components/PopupCheckbox.h"

#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace subrava;

namespace
{
class PopupCheckboxTest : public ::testing::Test,
                          private test::GuiTestEnvironmentFirst
{
protected:
    PopupCheckboxTest()
    {
        // The size of a row's control: a 25.6 box centred at (97, 16), from x 84.2 and y 3.2.
        checkbox.setBounds (0, 0, 194, 32);
        checkbox.setVisible (true);
    }

    PopupCheckbox checkbox;
};
} // namespace

TEST_F (PopupCheckboxTest, AnOutlinedBoxThatCarriesATickWhileOn)
{
    for (bool on : { false, true })
    {
        SCOPED_TRACE (on);
        checkbox.setToggleState (on, juce::dontSendNotification);
        const auto image = test::render (checkbox);
        test::writeSnapshot (test::presentable (checkbox), on ? "PopupCheckbox_on" : "PopupCheckbox_off");

        // The box's edges (1 pixel wide, centred on x 84.2 and 109.8, y 3.2 and 28.8).
        for (auto [x, y] : { std::pair { 84, 16 }, std::pair { 109, 16 }, std::pair { 97, 3 }, std::pair { 97, 28 } })
        {
            const auto edge = image.getPixelAt (x, y);
            EXPECT_GT (edge.getAlpha(), 100) << x << ", " << y;
            EXPECT_LT (edge.getBrightness(), 0.1f) << x << ", " << y;
        }

        // Not filled: outside the tick the inside stays clear, and so does everything outside the box.
        EXPECT_EQ (image.getPixelAt (88, 8).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (105, 24).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (80, 16).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (97, 1).getAlpha(), 0);

        // The tick's corner at (95.1, 20.5) and a point on its long stroke.
        EXPECT_EQ (image.getPixelAt (95, 20).getAlpha() > 200, on);
        EXPECT_EQ (image.getPixelAt (99, 15).getAlpha() > 200, on);
    }
}

TEST_F (PopupCheckboxTest, HoverAndPressDrawNothingDifferent)
{
    const auto idle = test::render (checkbox);

    checkbox.setState (juce::Button::buttonOver);
    EXPECT_TRUE (test::imagesEqual (test::render (checkbox), idle));
    checkbox.setState (juce::Button::buttonDown);
    EXPECT_TRUE (test::imagesEqual (test::render (checkbox), idle));
}
