/*
 * Draws the row checkbox as a rounded outline centred in the button, and adds a stroked tick only
 * while the toggle is on.
 */
#include "ui/components/PopupCheckbox.h"

void PopupCheckbox::paintButton (juce::Graphics& g, bool, bool)
{
    // The box takes 80 % of the shorter side: a 30 by 20 button gives a 16-unit square.
    const auto side = 0.8f * (float) juce::jmin (getWidth(), getHeight());
    const auto box = getLocalBounds().toFloat().withSizeKeepingCentre (side, side);

    g.setColour (juce::Colours::black);
    g.drawRoundedRectangle (box, 3.0f, 1.0f);

    if (! getToggleState())
        return;

    // The tick fits in the middle half of the box: a 16-unit side gives an inset of 4 and an
    // 8-unit square.
    const auto inset = 0.25f * side;
    const auto x0 = box.getX() + inset;
    const auto y0 = box.getY() + inset;
    const auto s = juce::jmax (0.0f, side - 2.0f * inset);

    juce::Path tick;
    tick.startNewSubPath (x0, y0 + 0.5f * s);
    tick.lineTo (x0 + 0.35f * s, y0 + 0.85f * s);
    tick.lineTo (x0 + s, y0 + 0.1f * s);
    g.strokePath (tick, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
