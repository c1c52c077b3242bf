/*
 * Styles a combo box and its pop-up menu. The box is a white rounded rectangle with a one-pixel
 * outline and a downward arrow, and its label fills the box with centred text. The menu is white
 * with a black frame. Each item gets an optional grey highlight, a tick at the left, text in the
 * middle and a triangle for sub-menus. One font, 19.6 times scale, serves both the box and the
 * menu.
 */
#include "ui/lookandfeel/PopupDropdownLookAndFeel.h"

// The box draws with the box's own colours, and these set the defaults for boxes that don't
// override them.
PopupDropdownLookAndFeel::PopupDropdownLookAndFeel()
{
    setColour (juce::ComboBox::backgroundColourId, juce::Colours::white);
    setColour (juce::ComboBox::textColourId, juce::Colours::black);
    setColour (juce::ComboBox::outlineColourId, juce::Colours::black);
    setColour (juce::PopupMenu::backgroundColourId, juce::Colours::white);
    setColour (juce::PopupMenu::textColourId, juce::Colours::black);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour (0xffd3d3d3));
    setColour (juce::PopupMenu::highlightedTextColourId, juce::Colours::black);
}

void PopupDropdownLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
    g.setColour (juce::Colours::black);
    // A one-pixel black frame; getPopupMenuBorderSize returns 1 to match its width.
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);
}

void PopupDropdownLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                  bool, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                                  const juce::String& text, const juce::String&, const juce::Drawable*,
                                                  const juce::Colour* textColour)
{
    // Inactive state, shortcut text and icon are ignored, so every item draws the same way apart
    // from highlight, tick and sub-menu.
    g.setFont (getPopupMenuFont());

    const auto height = (float) area.getHeight();
    const auto centreY = (float) (area.getY() + area.getHeight() / 2);

    if (isSeparator)
    {
        // A separator is a half-transparent line in the text colour, 4 pixels in from each side,
        // drawn instead of any text.
        g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha ((juce::uint8) 0x80));
        g.drawLine ((float) area.getX() + 4.0f, centreY, (float) area.getRight() - 4.0f, centreY);
        return;
    }

    if (isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (area);
    }

    if (isTicked)
    {
        // Example with a 30-pixel row: size 9 and tickX x+15, so the tick runs down to (x+18.6,
        // cy+4.5) and up to (x+24, cy-4.5).
        const auto size = 0.3f * height;
        const auto tickX = (float) area.getX() + 0.5f * height;

        juce::Path tick;
        tick.startNewSubPath (tickX, centreY);
        tick.lineTo (tickX + 0.4f * size, centreY + 0.5f * size);
        tick.lineTo (tickX + size, centreY - 0.5f * size);

        g.setColour (juce::Colours::black);
        g.strokePath (tick, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    // A colour supplied with the item wins over the menu's text colour.
    g.setColour (textColour != nullptr ? *textColour : findColour (juce::PopupMenu::textColourId));

    // One row height plus 4 pixels is kept clear on each side, for the tick and the sub-menu
    // arrow. Example: width 200 and height 30 put the text at x+34, 132 pixels wide, and the width
    // bottoms out at zero for narrow rows.
    const juce::Rectangle<int> textArea (area.getX() + area.getHeight() + 4, area.getY(),
                                         juce::jmax (0, area.getWidth() - 2 * area.getHeight() - 8),
                                         juce::jmax (0, area.getHeight()));
    g.drawText (text, textArea, juce::Justification::centredLeft, true);

    if (hasSubMenu)
    {
        const auto right = (float) area.getRight();

        juce::Path arrow;
        // A 5-pixel-wide, 8-pixel-tall right-pointing triangle ending 5 pixels from the right
        // edge, in the text colour set above.
        arrow.addTriangle (right - 10.0f, centreY - 4.0f, right - 10.0f, centreY + 4.0f, right - 5.0f, centreY);
        g.fillPath (arrow);
    }
}

juce::Font PopupDropdownLookAndFeel::getPopupMenuFont()
{
    // With the 0.6 scale this gives 11.76.
    return juce::Font (19.6f * scale, juce::Font::plain);
}

int PopupDropdownLookAndFeel::getPopupMenuBorderSize()
{
    return 1;
}

void PopupDropdownLookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                             juce::ComboBox& box)
{
    // Inset one pixel from the box's own bounds so the one-pixel outline stays inside it.
    const juce::Rectangle<float> boxArea (1.0f, 1.0f, (float) juce::jmax (0, box.getWidth() - 2),
                                          (float) juce::jmax (0, box.getHeight() - 2));

    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (boxArea, 2.0f);

    const auto outline = box.findColour (juce::ComboBox::outlineColourId);
    g.setColour (outline);
    g.drawRoundedRectangle (boxArea, 2.0f, 1.0f);

    // The arrow is filled in the outline colour, which is still set. Example with height 30: size
    // 9 and arrowX width-13.5. The top edge is at y 12 and the tip at (width-9, 18), so the arrow
    // spans 0.4 to 0.6 of the height.
    const auto h = (float) height;
    const auto size = 0.3f * h;
    const auto arrowX = (float) width - size - 0.15f * h;
    const auto arrowY = (h - 0.2f * h) * 0.5f;

    juce::Path arrow;
    arrow.addTriangle (arrowX, arrowY, arrowX + 0.5f * size, arrowY + 0.2f * h, arrowX + size, arrowY);
    g.fillPath (arrow);
}

juce::Font PopupDropdownLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    // Shares the menu font so the box text matches the item text.
    return getPopupMenuFont();
}

void PopupDropdownLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The label covers the whole box, arrow area included, with centred text.
    label.setBounds (0, 0, box.getWidth(), box.getHeight());
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centred);
}
