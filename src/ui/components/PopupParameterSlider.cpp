/*
 * Draws the row slider itself, not through the look-and-feel, scaling the track and thumb from the
 * component's width and height so they fit any row size.
 */
#include "ui/components/PopupParameterSlider.h"

void PopupParameterSlider::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();

    const auto margin = 0.05f * width;
    const auto thickness = 0.07f * height;
    g.setColour (juce::Colours::black);
    g.fillRoundedRectangle (margin, 0.5f * height - 0.5f * thickness, width - 2.0f * margin, thickness, 0.5f * thickness);

    // The thumb's centre follows the value's proportion along the track: a width of 200 gives a
    // margin of 10, so proportion 0.5 lands at x 100.
    const auto proportion = (float) valueToProportionOfLength (getValue());
    const auto centreX = margin + proportion * (width - 2.0f * margin);
    const auto centreY = 0.5f * height;
    const auto radius = 0.2f * height;
    const juce::Rectangle<float> thumb (centreX - radius, centreY - radius, 2.0f * radius, 2.0f * radius);

    g.setColour (juce::Colours::white);
    g.fillEllipse (thumb);
    g.setColour (juce::Colour (0xff555555));
    g.drawEllipse (thumb, 0.5f * thickness);
}
