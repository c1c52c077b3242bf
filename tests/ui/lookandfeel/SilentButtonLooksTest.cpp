/*
 * Runs one typed test over four button looks that must paint nothing in any state while their
 * buttons still take clicks. A separate test checks InvisibleButtonLAF on a toggle button.
 * expectInvisibleButClickable installs the fixture's look and sets red colours that a drawing look
 * would pick up. It then renders the idle, toggled, hovered and pressed states, clicks once, and
 * removes the look again.
 */
#include "ui/lookandfeel/BurgerMenuButtonLookAndFeel.h"
#include "ui/lookandfeel/InvisibleButtonLAF.h"
#include "ui/lookandfeel/PresetNavButtonLookAndFeel.h"
#include "ui/lookandfeel/PresetSaveButtonLookAndFeel.h"

#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace subrava;

namespace
{
// The looks of the buttons that the window art draws: the buttons are clickable areas over the art.
template <typename Look>
class SilentButtonLooksTest : public ::testing::Test,
                              private test::GuiTestEnvironmentFirst
{
protected:
    // The button type is a template parameter, so these checks can run on any button class.
    template <typename ButtonType>
    void expectInvisibleButClickable (ButtonType& button)
    {
        button.setLookAndFeel (&look);
        button.setBounds (0, 0, 40, 30);
        button.setVisible (true);
        button.setColour (juce::TextButton::buttonColourId, juce::Colours::red);
        button.setColour (juce::TextButton::textColourOffId, juce::Colours::red);

        int clicks = 0;
        button.onClick = [&] { ++clicks; };

        // Each render must be fully transparent; the streamed text names the state that failed.
        EXPECT_TRUE (test::isFullyTransparent (test::render (button))) << "idle";
        button.setToggleState (true, juce::dontSendNotification);
        EXPECT_TRUE (test::isFullyTransparent (test::render (button))) << "on";

        for (auto state : { juce::Button::buttonOver, juce::Button::buttonDown })
        {
            button.setState (state);
            EXPECT_TRUE (test::isFullyTransparent (test::render (button))) << "state " << (int) state;
        }

        // The state goes back to normal before the hit test and the click, so the click starts
        // from an idle button.
        button.setState (juce::Button::buttonNormal);
        // Painting nothing must not stop the centre of the button from taking the mouse.
        EXPECT_TRUE (button.hitTest (20, 15));

        test::click (button, { 20.0f, 15.0f });
        EXPECT_EQ (clicks, 1);

        // Cleared here because the button belongs to the caller and is not destroyed with the
        // fixture.
        button.setLookAndFeel (nullptr);
    }

    Look look;
};

using SilentLooks = ::testing::Types<InvisibleButtonLAF, BurgerMenuButtonLookAndFeel, PresetNavButtonLookAndFeel,
                                     PresetSaveButtonLookAndFeel>;
// Instantiates the fixture once for each type in SilentLooks.
TYPED_TEST_SUITE (SilentButtonLooksTest, SilentLooks);
} // namespace

TYPED_TEST (SilentButtonLooksTest, TextButtonsDrawNothingInAnyStateAndStillClick)
{
    juce::TextButton button ("Save");
    this->expectInvisibleButClickable (button);
}

TEST (InvisibleButtonLAF, ToggleButtonsDrawNothingAndStillClick)
{
    // A plain TEST has no fixture base, so the GUI environment is set up by hand before any
    // component is created.
    test::ensureGuiTestEnvironment();
    InvisibleButtonLAF look;
    juce::ToggleButton button ("Settings");
    button.setLookAndFeel (&look);
    button.setBounds (0, 0, 40, 30);
    button.setVisible (true);

    int clicks = 0;
    button.onClick = [&] { ++clicks; };

    for (bool on : { false, true })
    {
        button.setToggleState (on, juce::dontSendNotification);
        EXPECT_TRUE (test::isFullyTransparent (test::render (button)));
    }

    test::click (button, { 20.0f, 15.0f });
    EXPECT_EQ (clicks, 1);

    button.setLookAndFeel (nullptr);
}
