/*
 * Checks how PresetDropdownLookAndFeel paints a preset combo box and its popup menu by rendering
 * into images and testing single pixels and pixel counts. The fixture builds a two-item combo box
 * that shows its second item, installs the look on it, and clears the look again in its
 * destructor. drawItem calls drawPopupMenuItem directly into a 24-pixel-high image, so each test
 * can change one flag at a time. boxLabel finds the label child that the combo box uses for its
 * text, so font, bounds and colour can be read back.
 */
#include "ui/lookandfeel/PresetDropdownLookAndFeel.h"

#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace subrava;

namespace
{
// The alpha of this highlight colour is compared exactly with the drawn pixel, so the item must
// draw it unblended onto the transparent image.
const juce::Colour highlight (0x4cadd8e6);

// GuiTestEnvironmentFirst is a base class, so by the language's rules it is constructed before the
// look and box members.
class PresetDropdownLookAndFeelTest : public ::testing::Test,
                                      private test::GuiTestEnvironmentFirst
{
protected:
    PresetDropdownLookAndFeelTest()
    {
        // Item ids start at 1, so "Deep Sub" gets id 2 and is the item the box shows.
        box.addItemList ({ "Default", "Deep Sub" }, 1);
        box.setSelectedId (2, juce::dontSendNotification);
        box.setLookAndFeel (&look);
        box.setBounds (0, 0, 160, 24);
    }

    // The box lets go of the look before either member is destroyed, so it never points at a
    // destroyed look.
    ~PresetDropdownLookAndFeelTest() override { box.setLookAndFeel (nullptr); }

    // Throws rather than returning a dangling reference when no child is a juce::Label, so the
    // test fails loudly.
    juce::Label& boxLabel()
    {
        for (auto* child : box.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return *label;

        throw std::runtime_error ("a combo box without its label");
    }

    // Draws with no shortcut text and no icon, and passes the text colour pointer through as
    // given; width defaults to 200, which the checks at x 195 and 197 rely on.
    juce::Image drawItem (const juce::String& text, bool separator, bool active, bool highlighted, bool ticked,
                          bool subMenu, const juce::Colour* textColour = nullptr, int width = 200)
    {
        return test::renderWith (width, 24, [&] (juce::Graphics& g) {
            look.drawPopupMenuItem (g, { 0, 0, width, 24 }, separator, active, highlighted, ticked, subMenu, text, {},
                                    nullptr, textColour);
        });
    }

    PresetDropdownLookAndFeel look;
    juce::ComboBox box;
};
} // namespace

TEST_F (PresetDropdownLookAndFeelTest, TheBoxShowsOnlyItsWhiteText)
{
    // At scale 1 the label font is 12 pixels high; at 0.5 it becomes 6 pixels, but only once
    // resized re-lays the label.
    EXPECT_EQ (look.scale, 1.0f);
    EXPECT_FLOAT_EQ (boxLabel().getFont().getHeight(), 12.0f);
    EXPECT_EQ (boxLabel().getBounds(), juce::Rectangle<int> (5, 0, 150, 24));
    EXPECT_EQ (boxLabel().findColour (juce::Label::textColourId), juce::Colours::white);
    EXPECT_EQ (boxLabel().getJustificationType(), juce::Justification (juce::Justification::centredLeft));

    const auto image = test::render (box);
    test::writeSnapshot (test::presentable (box), "PresetDropdown_box");

    // No box, no outline, no arrow: only the text, near the left.
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
    // Where an arrow would sit, at the right end of the box, nothing is drawn.
    EXPECT_EQ (image.getPixelAt (150, 12).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (80, 1).getAlpha(), 0);

    // Counts painted pixels. Each must be white once alpha is ignored, because antialiased edges
    // are white with partial alpha, and each must lie in the left half.
    int whiteText = 0;

    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 160; ++x)
        {
            const auto pixel = image.getPixelAt (x, y);

            if (pixel.getAlpha() > 0)
            {
                EXPECT_TRUE (test::colourNear (pixel.withAlpha ((juce::uint8) 255), juce::Colours::white, 8)) << x << ", " << y;
                EXPECT_LT (x, 80);
                ++whiteText;
            }
        }

    EXPECT_GT (whiteText, 20);

    // Setting the scale alone leaves the label as it was; resized must run to recompute the font.
    look.scale = 0.5f;
    box.resized();
    EXPECT_FLOAT_EQ (boxLabel().getFont().getHeight(), 6.0f);
}

TEST_F (PresetDropdownLookAndFeelTest, AHighlightedItemIsLightBlueAndNoItemEverShowsATick)
{
    // The two images differ only in the highlighted flag.
    const auto plain = drawItem ("Deep Sub", false, true, false, false, false);
    const auto highlighted = drawItem ("Deep Sub", false, true, true, false, false);

    // A point at the far right, away from the text, shows only the background.
    EXPECT_EQ (plain.getPixelAt (195, 3).getAlpha(), 0);
    EXPECT_EQ (highlighted.getPixelAt (195, 3).getAlpha(), highlight.getAlpha());
    EXPECT_TRUE (test::colourNear (highlighted.getPixelAt (195, 3).withAlpha ((juce::uint8) 255),
                                   highlight.withAlpha ((juce::uint8) 255), 6));

    // Black text from x 5.
    EXPECT_EQ (plain.getPixelAt (3, 12).getAlpha(), 0);
    EXPECT_GT (test::countDarkPixels (plain, { 5, 0, 60, 24 }), 10);

    // Ticks, sub-menu arrows, the active flag and the caller's colour change nothing.
    const auto red = juce::Colours::red;
    // An inactive item that is ticked, has a sub-menu and is given red text must still match the
    // plain or highlighted image pixel for pixel.
    EXPECT_TRUE (test::imagesEqual (drawItem ("Deep Sub", false, false, false, true, true, &red), plain));
    EXPECT_TRUE (test::imagesEqual (drawItem ("Deep Sub", false, false, true, true, true, &red), highlighted));
}

TEST_F (PresetDropdownLookAndFeelTest, SeparatorsAndNarrowItems)
{
    // A separator ignores its text and every flag. It draws a grey line one pixel high on row 12,
    // inset two pixels from each end.
    const auto separator = drawItem ("Hidden", true, true, true, true, true);
    const juce::Colour grey (0xff808080);

    EXPECT_TRUE (test::colourNear (separator.getPixelAt (2, 12), grey));
    EXPECT_TRUE (test::colourNear (separator.getPixelAt (197, 12), grey));
    EXPECT_EQ (separator.getPixelAt (1, 12).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (198, 12).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (100, 11).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (100, 13).getAlpha(), 0);

    // Items only 4 or 10 wide draw nothing at all, neither a separator line nor text.
    EXPECT_TRUE (test::isFullyTransparent (drawItem ({}, true, true, false, false, false, nullptr, 4)));
    EXPECT_TRUE (test::isFullyTransparent (drawItem ("Default", false, true, false, false, false, nullptr, 10)));
}

TEST_F (PresetDropdownLookAndFeelTest, TheMenuIsWhiteWithABlackBorder)
{
    // The menu background is drawn directly at 100 by 50, with no menu component.
    const auto image = test::renderWith (100, 50, [&] (juce::Graphics& g) { look.drawPopupMenuBackground (g, 100, 50); });

    EXPECT_TRUE (test::colourNear (image.getPixelAt (50, 25), juce::Colours::white));
    // The border covers the outermost pixels; here the left edge and the bottom row are checked.
    EXPECT_TRUE (test::colourNear (image.getPixelAt (0, 25), juce::Colours::black));
    EXPECT_TRUE (test::colourNear (image.getPixelAt (50, 49), juce::Colours::black));
}

TEST_F (PresetDropdownLookAndFeelTest, AMenuForPeopleToLookAt)
{
    // Writes a snapshot for a person to look at; the only check is that something was drawn.
    const auto image = test::renderSampleMenu (look, { "Default", "Deep Sub", "Wide Rumble" });
    test::writeSnapshot (image, "PresetDropdown_menu");
    EXPECT_FALSE (test::isFullyTransparent (image));
}
