/*
 * Styles a preset combo box and its menu. The box body isn't drawn; its label is inset 5 pixels
 * with white, left-aligned text. Menus are white with a black frame. Items get an optional
 * translucent blue highlight and black text, all at 12 times scale.
 */
#include "ui/lookandfeel/PresetDropdownLookAndFeel.h"

juce::Font PresetDropdownLookAndFeel::itemFont() const
{
    return juce::Font (12.0f * scale, juce::Font::plain);
}

void PresetDropdownLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (juce::Colours::white);
    g.setColour (juce::Colours::black);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);
}

void PresetDropdownLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                                   bool, bool isHighlighted, bool, bool, const juce::String& text,
                                                   const juce::String&, const juce::Drawable*, const juce::Colour*)
{
    if (isSeparator)
    {
        const auto left = area.getX() + 2;
        const auto right = area.getRight() - 2;

        // A separator is a one-pixel grey line, 2 pixels in from each side, and is skipped when
        // the row is 4 pixels wide or less.
        if (right > left)
        {
            g.setColour (juce::Colour (0xff808080));
            g.fillRect (left, area.getY() + area.getHeight() / 2, right - left, 1);
        }

        return;
    }

    if (isHighlighted)
    {
        // A translucent light blue, so the white behind it shows through.
        g.setColour (juce::Colour (0x4cadd8e6));
        g.fillRect (area);
    }

    g.setColour (juce::Colours::black);
    g.setFont (itemFont());
    // 5 pixels of padding on each side; the width bottoms out at zero in very narrow rows.
    g.drawText (text,
                juce::Rectangle<int> (area.getX() + 5, area.getY(), juce::jmax (0, area.getWidth() - 10),
                                      juce::jmax (0, area.getHeight())),
                juce::Justification::centredLeft, true);
}

void PresetDropdownLookAndFeel::drawComboBox (juce::Graphics&, int, int, bool, int, int, int, int, juce::ComboBox&)
{
    // The window art draws the box.
}

void PresetDropdownLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Same 5-pixel insets and font as the menu items, so the chosen preset lines up with the list.
    label.setBounds (5, 0, juce::jmax (0, box.getWidth() - 10), box.getHeight());
    label.setFont (itemFont());
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setJustificationType (juce::Justification::centredLeft);
}
