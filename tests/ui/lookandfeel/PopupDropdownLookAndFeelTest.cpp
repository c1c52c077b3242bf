/*
 * Checks PopupDropdownLookAndFeel, which draws a combo box and its pop-up menu. It covers the
 * default colours; fonts sized by the public scale field; the white box with outline and down
 * arrow; menu items with highlight, tick, separator, sub-menu arrow and caller text colour; and
 * the bordered menu background. The fixture builds a combo box like a choice row, with four items,
 * the third chosen, scale 0.6 and explicit white and black colours, and attaches the look.
 * drawItem calls drawPopupMenuItem directly on a 24 pixel high image, and alphaSum totals alpha
 * over an area to tell empty regions from drawn ones.
 */
#include "ui/lookandfeel/PopupDropdownLookAndFeel.h"

#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace subrava;

namespace
{
class PopupDropdownLookAndFeelTest : public ::testing::Test,
                                     private test::GuiTestEnvironmentFirst
{
protected:
    PopupDropdownLookAndFeelTest()
    {
        // A choice row's drop-down as the pop-up panel builds it.
        look.scale = 0.6f;
        box.addItemList ({ "4", "8", "12", "20" }, 1);
        box.setSelectedId (3, juce::dontSendNotification);
        box.setColour (juce::ComboBox::backgroundColourId, juce::Colours::white);
        box.setColour (juce::ComboBox::textColourId, juce::Colours::black);
        box.setLookAndFeel (&look);
        box.setBounds (0, 0, 194, 32);
    }

    // The destructor body runs before any member is destroyed, so the box lets go of the look
    // while both still exist.
    ~PopupDropdownLookAndFeelTest() override { box.setLookAndFeel (nullptr); }

    // The combo box shows its text in a child Label. The tests probe that label's font, bounds and
    // justification, and throw if no child label is found.
    juce::Label& boxLabel()
    {
        for (auto* child : box.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return *label;

        throw std::runtime_error ("a combo box without its label");
    }

    // One menu item 200 by 24 in an image of that size.
    juce::Image drawItem (const juce::String& text, bool separator, bool active, bool highlighted, bool ticked,
                          bool subMenu, const juce::Colour* textColour = nullptr, int width = 200)
    {
        return test::renderWith (width, 24, [&] (juce::Graphics& g) {
            // The empty string is the shortcut text and nullptr the icon. A null textColour leaves
            // the choice of colour to the look.
            look.drawPopupMenuItem (g, { 0, 0, width, 24 }, separator, active, highlighted, ticked, subMenu, text, {},
                                    nullptr, textColour);
        });
    }

    static int alphaSum (const juce::Image& image, juce::Rectangle<int> area)
    {
        int sum = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                sum += image.getPixelAt (x, y).getAlpha();

        return sum;
    }

    PopupDropdownLookAndFeel look;
    juce::ComboBox box;
};
} // namespace

TEST_F (PopupDropdownLookAndFeelTest, ColoursAreWhiteBoxesAndMenusWithBlackTextAndALightGreyHighlight)
{
    PopupDropdownLookAndFeel fresh;
    // A fresh look starts at scale 1; the light grey highlight is 0xffd3d3d3, and all other menu
    // and box colours are black or white.
    EXPECT_EQ (fresh.scale, 1.0f);
    EXPECT_EQ (fresh.findColour (juce::ComboBox::backgroundColourId), juce::Colours::white);
    EXPECT_EQ (fresh.findColour (juce::ComboBox::textColourId), juce::Colours::black);
    EXPECT_EQ (fresh.findColour (juce::ComboBox::outlineColourId), juce::Colours::black);
    EXPECT_EQ (fresh.findColour (juce::PopupMenu::backgroundColourId), juce::Colours::white);
    EXPECT_EQ (fresh.findColour (juce::PopupMenu::textColourId), juce::Colours::black);
    EXPECT_EQ (fresh.findColour (juce::PopupMenu::highlightedBackgroundColourId), juce::Colour (0xffd3d3d3));
    EXPECT_EQ (fresh.findColour (juce::PopupMenu::highlightedTextColourId), juce::Colours::black);
}

TEST_F (PopupDropdownLookAndFeelTest, FontsFollowTheScale)
{
    // Fonts are 19.6 high times scale: 11.76 at 0.6 and 19.6 at 1, while the menu border stays 1
    // pixel wide.
    EXPECT_FLOAT_EQ (look.getPopupMenuFont().getHeight(), 11.76f);
    EXPECT_FLOAT_EQ (look.getComboBoxFont (box).getHeight(), 11.76f);
    EXPECT_EQ (look.getPopupMenuBorderSize(), 1);

    EXPECT_FLOAT_EQ (boxLabel().getFont().getHeight(), 11.76f);
    // The label fills the whole 194 by 32 box and centres its text.
    EXPECT_EQ (boxLabel().getBounds(), juce::Rectangle<int> (0, 0, 194, 32));
    EXPECT_EQ (boxLabel().getJustificationType(), juce::Justification (juce::Justification::centred));

    look.scale = 1.0f;
    EXPECT_FLOAT_EQ (look.getPopupMenuFont().getHeight(), 19.6f);
}

TEST_F (PopupDropdownLookAndFeelTest, TheBoxIsWhiteWithABlackOutlineAndArrow)
{
    const auto image = test::render (box);
    test::writeSnapshot (test::presentable (box), "PopupDropdown_box");

    // The arrow (179.6, 12.8), (184.4, 19.2), (189.2, 12.8), and white around it.
    EXPECT_TRUE (test::colourNear (image.getPixelAt (184, 14), juce::Colours::black, 2));
    EXPECT_TRUE (test::colourNear (image.getPixelAt (184, 16), juce::Colours::black, 2));
    EXPECT_TRUE (test::colourNear (image.getPixelAt (177, 14), juce::Colours::white));
    EXPECT_TRUE (test::colourNear (image.getPixelAt (184, 21), juce::Colours::white));
    EXPECT_TRUE (test::colourNear (image.getPixelAt (184, 11), juce::Colours::white));

    // The box (1, 1, 192, 30) with its outline on its edge; the chosen item's text in the middle.
    EXPECT_TRUE (test::colourNear (image.getPixelAt (5, 5), juce::Colours::white));
    // Row 1 is the outline over the box's fill, so it is opaque and dark; row 0 lies outside the
    // box and stays partly transparent.
    EXPECT_LT (image.getPixelAt (100, 1).getBrightness(), 0.7f);
    EXPECT_EQ (image.getPixelAt (100, 1).getAlpha(), 255);
    EXPECT_LT (image.getPixelAt (100, 0).getAlpha(), 160);
    // The chosen item's text, "12", leaves dark pixels in the middle of the box.
    EXPECT_GT (test::countDarkPixels (image, { 85, 8, 24, 16 }), 5);
}

TEST_F (PopupDropdownLookAndFeelTest, TheBoxsOwnOutlineColourWins)
{
    // An outline colour set on the box replaces the look's black for both the outline and the
    // arrow.
    box.setColour (juce::ComboBox::outlineColourId, juce::Colours::red);
    const auto image = test::render (box);

    EXPECT_TRUE (test::colourNear (image.getPixelAt (184, 14), juce::Colours::red, 2));
    EXPECT_GT (image.getPixelAt (100, 1).getRed(), 200);
    EXPECT_LT (image.getPixelAt (100, 1).getGreen(), 200);
}

TEST_F (PopupDropdownLookAndFeelTest, ScaleChangesOnlyTheFonts)
{
    const auto small = test::render (box);
    look.scale = 1.0f;
    // The box is told of the new scale with lookAndFeelChanged and resized before the second
    // render; its label then has the 19.6 font.
    box.lookAndFeelChanged();
    box.resized();
    const auto large = test::render (box);

    EXPECT_FLOAT_EQ (boxLabel().getFont().getHeight(), 19.6f);
    EXPECT_FALSE (test::imagesEqual (small, large));
    // The right 44 columns, which hold the arrow, match at both scales, so only the text differs.
    EXPECT_TRUE (test::imagesEqual (small.getClippedImage ({ 150, 0, 44, 32 }), large.getClippedImage ({ 150, 0, 44, 32 })));

    // The tick keeps its size too.
    const auto tickAt = [this] (float scale) {
        look.scale = scale;
        // Empty text and ticked: the two renders at 0.6 and 1 are compared whole, so the tick's
        // size is independent of scale.
        return drawItem ({}, false, true, false, true, false);
    };
    EXPECT_TRUE (test::imagesEqual (tickAt (0.6f), tickAt (1.0f)));
}

TEST_F (PopupDropdownLookAndFeelTest, AHighlightedItemIsLightGreyAndTheChosenOneCarriesATick)
{
    const auto plain = drawItem ("Triangle", false, true, false, false, false);
    const auto highlighted = drawItem ("Triangle", false, true, true, false, false);
    const auto ticked = drawItem ("Triangle", false, true, false, true, false);

    // An unhighlighted item leaves its background transparent; a highlighted one fills the row
    // from corner to corner.
    EXPECT_EQ (plain.getPixelAt (195, 3).getAlpha(), 0);
    EXPECT_TRUE (test::colourNear (highlighted.getPixelAt (195, 3), juce::Colour (0xffd3d3d3)));
    EXPECT_TRUE (test::colourNear (highlighted.getPixelAt (2, 21), juce::Colour (0xffd3d3d3)));

    // The text starts at x 28 (item height 24 + 4; a glyph's edge may blur a pixel left), in black.
    EXPECT_EQ (alphaSum (plain, { 0, 0, 27, 24 }), 0);
    EXPECT_GT (test::countDarkPixels (plain, { 28, 0, 100, 24 }), 10);

    // The tick: from (12, 12) to (14.9, 15.6) to (19.2, 8.4), in black.
    const juce::Rectangle<int> tickArea (10, 6, 12, 12);
    // At least five fully opaque pixels' worth of alpha must fall in the 12 by 12 area around the
    // tick.
    EXPECT_GT (alphaSum (ticked, tickArea), 5 * 255);
    EXPECT_LT (ticked.getPixelAt (17, 11).getBrightness(), 0.1f);
    EXPECT_GT (ticked.getPixelAt (17, 11).getAlpha(), 100);
}

TEST_F (PopupDropdownLookAndFeelTest, ItemDetails)
{
    // A separator: a line inset 4 pixels, in the text colour at half alpha, and nothing else.
    const auto separator = test::renderWith (200, 24, [&] (juce::Graphics& g) {
        // With separator true, the highlight, tick, sub-menu flag and text are all ignored; only
        // the line is drawn.
        look.drawPopupMenuItem (g, { 0, 0, 200, 24 }, true, true, true, true, true, "Hidden", {}, nullptr, nullptr);
    });
    // However the line falls across rows 11 and 12, their alphas together come to about 0x80, half
    // of full alpha.
    EXPECT_NEAR (separator.getPixelAt (100, 11).getAlpha() + separator.getPixelAt (100, 12).getAlpha(), 0x80, 4);
    EXPECT_LT (separator.getPixelAt (100, 12).getBrightness(), 0.1f);
    // The 4 pixel inset leaves columns 3 and 196 clear at each end.
    EXPECT_EQ (separator.getPixelAt (3, 12).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (196, 12).getAlpha(), 0);
    EXPECT_EQ (alphaSum (separator, { 0, 0, 200, 10 }) + alphaSum (separator, { 0, 14, 200, 10 }), 0);

    // A disabled item looks like an enabled one.
    EXPECT_TRUE (test::imagesEqual (drawItem ("Saw", false, false, true, true, true),
                                    drawItem ("Saw", false, true, true, true, true)));

    // The caller's text colour.
    const auto red = juce::Colours::red;
    // Red text still draws, but leaves no dark pixels where black text would.
    const auto coloured = drawItem ("Saw", false, true, false, false, false, &red);
    EXPECT_GT (alphaSum (coloured, { 28, 0, 60, 24 }), 0);
    EXPECT_EQ (test::countDarkPixels (coloured, { 28, 0, 60, 24 }), 0);

    // A sub-menu arrow at the right: (190, 8), (190, 16), (195, 12).
    const auto withSubMenu = drawItem ("More", false, true, false, false, true);
    // x 191 at y 12 lies inside the triangle (190, 8), (190, 16), (195, 12); x 196 lies past its
    // tip.
    EXPECT_GT (withSubMenu.getPixelAt (191, 12).getAlpha(), 200);
    EXPECT_EQ (withSubMenu.getPixelAt (196, 12).getAlpha(), 0);

    // Too narrow for text (under twice the height plus 8): nothing.
    EXPECT_TRUE (test::isFullyTransparent (drawItem ("Wavefolded Sine", false, true, false, false, false, nullptr, 50)));
}

TEST_F (PopupDropdownLookAndFeelTest, TheMenuIsWhiteWithABlackBorder)
{
    // The border is one pixel on every edge, and the fill is white from pixel 1 inwards.
    const auto image = test::renderWith (100, 50, [&] (juce::Graphics& g) { look.drawPopupMenuBackground (g, 100, 50); });

    EXPECT_TRUE (test::colourNear (image.getPixelAt (50, 25), juce::Colours::white));
    EXPECT_TRUE (test::colourNear (image.getPixelAt (0, 25), juce::Colours::black));
    EXPECT_TRUE (test::colourNear (image.getPixelAt (99, 25), juce::Colours::black));
    EXPECT_TRUE (test::colourNear (image.getPixelAt (50, 0), juce::Colours::black));
    EXPECT_TRUE (test::colourNear (image.getPixelAt (50, 49), juce::Colours::black));
    EXPECT_TRUE (test::colourNear (image.getPixelAt (1, 25), juce::Colours::white));
}

TEST_F (PopupDropdownLookAndFeelTest, AMenuForPeopleToLookAt)
{
    // A sample menu rendered as a snapshot for people to inspect; the test only checks that
    // something was drawn.
    const auto image = test::renderSampleMenu (look, { "Sine", "Wavefolded Sine", "Triangle" });
    test::writeSnapshot (image, "PopupDropdown_menu");
    EXPECT_FALSE (test::isFullyTransparent (image));
}
