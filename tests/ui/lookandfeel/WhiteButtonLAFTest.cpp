/*
 * Checks WhiteButtonLAF on a text button and an editable label. The look should draw a white
 * rounded box with black DM Sans text, the same in every state and whatever colours the component
 * sets. The fixture installs the look on both components and clears it in its destructor.
 * onlyBlackTextOnWhite scans the box three pixels in from each edge and accepts only opaque greys,
 * so any colour or transparency inside the box fails it.
 */
#include "ui/lookandfeel/WhiteButtonLAF.h"

#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace subrava;

namespace
{
// The GUI environment base is constructed before the look, button and label members.
class WhiteButtonLAFTest : public ::testing::Test,
                           private test::GuiTestEnvironmentFirst
{
protected:
    WhiteButtonLAFTest()
    {
        button.setLookAndFeel (&look);
        button.setBounds (0, 0, 72, 24);
        button.setVisible (true);
        label.setLookAndFeel (&look);
        label.setBounds (0, 0, 90, 24);
        label.setJustificationType (juce::Justification::centred);
        // Editable on a single click but not on a double click, and losing focus keeps the edit
        // rather than discarding it.
        label.setEditable (true, false, false);
        label.setText ("120.00 Hz", juce::dontSendNotification);
    }

    ~WhiteButtonLAFTest() override
    {
        button.setLookAndFeel (nullptr);
        label.setLookAndFeel (nullptr);
    }

    // Every pixel inside the box is white or a grey between white and black: nothing coloured.
    static bool onlyBlackTextOnWhite (const juce::Image& image)
    {
        // The scan starts and ends three pixels in, so the partly transparent rounded corners are
        // never tested.
        for (int y = 3; y < image.getHeight() - 3; ++y)
            for (int x = 3; x < image.getWidth() - 3; ++x)
            {
                const auto c = image.getPixelAt (x, y);

                // A pixel that is not fully opaque, or whose channels differ, fails; grey
                // antialiased text passes because its channels stay equal.
                if (c.getAlpha() != 255 || c.getRed() != c.getGreen() || c.getGreen() != c.getBlue())
                    return false;
            }

        return true;
    }

    WhiteButtonLAF look;
    juce::TextButton button { "High" };
    juce::Label label;
};
} // namespace

TEST_F (WhiteButtonLAFTest, EveryButtonStateDrawsTheSame)
{
    const auto idle = test::render (button);
    test::writeSnapshot (test::presentable (button), "WhiteButton_idle");

    EXPECT_TRUE (test::colourNear (idle.getPixelAt (4, 12), juce::Colours::white));
    EXPECT_GT (test::countDarkPixels (idle, { 20, 4, 32, 16 }), 10);
    EXPECT_TRUE (onlyBlackTextOnWhite (idle));
    EXPECT_LT (idle.getPixelAt (0, 0).getAlpha(), 128); // rounded corners

    button.setState (juce::Button::buttonOver);
    EXPECT_TRUE (test::imagesEqual (test::render (button), idle)) << "hovered";

    button.setState (juce::Button::buttonDown);
    EXPECT_TRUE (test::imagesEqual (test::render (button), idle)) << "pressed";

    button.setState (juce::Button::buttonNormal);
    // The toggled state is checked both at rest and while pressed.
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (test::imagesEqual (test::render (button), idle)) << "toggled on";

    button.setState (juce::Button::buttonDown);
    EXPECT_TRUE (test::imagesEqual (test::render (button), idle)) << "toggled on and pressed";
}

TEST_F (WhiteButtonLAFTest, TheButtonsOwnColoursDoNotChangeIt)
{
    const auto plain = test::render (button);

    button.setColour (juce::TextButton::buttonColourId, juce::Colours::red);
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colours::green);
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::yellow);
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::blue);

    // With every text button colour id changed, both the untoggled and the toggled render must
    // equal the original.
    EXPECT_TRUE (test::imagesEqual (test::render (button), plain));
    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (test::imagesEqual (test::render (button), plain));
}

TEST_F (WhiteButtonLAFTest, TextThatDoesNotFitEndsInAnEllipsis)
{
    // What JUCE draws for the text cut to the box with an ellipsis, in the look's font.
    button.setButtonText ("Oversampling 8x");
    button.setSize (50, 24);
    const auto image = test::render (button);

    // The expected image draws the same white box with corner size 4, then lets Graphics::drawText
    // cut the text with an ellipsis in the label font; an exact match means the button draws its
    // text the same way.
    auto expected = test::renderWith (50, 24, [&] (juce::Graphics& g) {
        g.setColour (juce::Colours::white);
        g.fillRoundedRectangle (0.0f, 0.0f, 50.0f, 24.0f, 4.0f);
        g.setColour (juce::Colours::black);
        g.setFont (look.getLabelFont (label));
        g.drawText ("Oversampling 8x", 0, 0, 50, 24, juce::Justification::centred, true);
    });

    EXPECT_TRUE (test::imagesEqual (image, expected));
    test::writeSnapshot (test::presentable (button), "WhiteButton_ellipsis");
}

TEST_F (WhiteButtonLAFTest, TheFontIsDmSans14WithKerning)
{
    const auto font = look.getLabelFont (label);

    // Both the font and the look's own typeface must name DM Sans, and the typeface must be
    // loaded, not null.
    EXPECT_EQ (font.getTypefaceName(), "DM Sans");
    EXPECT_EQ (font.getHeight(), 14.0f);
    EXPECT_EQ (font.getExtraKerningFactor(), 0.1f);
    EXPECT_FALSE (font.isBold());
    ASSERT_NE (look.typeface, nullptr);
    EXPECT_EQ (look.typeface->getName(), "DM Sans");
}

TEST_F (WhiteButtonLAFTest, ALabelShowsItsTextOnlyWhileNotEdited)
{
    const auto idle = test::render (label);
    test::writeSnapshot (test::presentable (label), "WhiteButton_label");
    EXPECT_GT (test::countDarkPixels (idle, { 20, 4, 50, 16 }), 10);
    EXPECT_TRUE (onlyBlackTextOnWhite (idle));

    // showEditor creates the editor child; the label must report that it is being edited before
    // the other checks run.
    label.showEditor();
    ASSERT_TRUE (label.isBeingEdited());

    // The label's own drawing is the bare white box; the editor on top is black on white.
    const auto box = test::renderWith (90, 24, [&] (juce::Graphics& g) { look.drawLabel (g, label); });
    EXPECT_EQ (test::countDarkPixels (box, box.getBounds()), 0);
    EXPECT_TRUE (test::colourNear (box.getPixelAt (45, 12), juce::Colours::white));

    auto* editor = label.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->findColour (juce::TextEditor::textColourId), juce::Colours::black);
    EXPECT_EQ (editor->findColour (juce::TextEditor::backgroundColourId), juce::Colours::white);
    EXPECT_EQ (editor->getFont().getTypefaceName(), "DM Sans");

    // Passing true discards the edit, so the text stays the same and the idle image returns
    // exactly.
    label.hideEditor (true);
    EXPECT_TRUE (test::imagesEqual (test::render (label), idle));
}

TEST_F (WhiteButtonLAFTest, ALabelKeepsItsOwnJustification)
{
    label.setJustificationType (juce::Justification::centredLeft);
    const auto left = test::render (label);
    label.setJustificationType (juce::Justification::centredRight);
    const auto right = test::render (label);

    // Dark pixels in the leftmost and rightmost 30 columns show which side the text sits on.
    EXPECT_GT (test::countDarkPixels (left, { 0, 0, 30, 24 }), test::countDarkPixels (right, { 0, 0, 30, 24 }));
    EXPECT_GT (test::countDarkPixels (right, { 60, 0, 30, 24 }), test::countDarkPixels (left, { 60, 0, 30, 24 }));
}
