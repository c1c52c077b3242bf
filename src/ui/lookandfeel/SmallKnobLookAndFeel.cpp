/*
 * Draws a rotary slider as a white ring from the start angle to the current value. The ring is
 * centred in the slider's bounds, and a minimum sweep keeps it visible at zero.
 */
#include "ui/lookandfeel/SmallKnobLookAndFeel.h"

void SmallKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                             float rotaryStartAngle, float rotaryEndAngle, juce::Slider&)
{
    // Integer halves: a 60 by 40 slider gives min(30, 20) = 20 and a radius of 14.
    const auto radius = 0.7f * (float) juce::jmin (width / 2, height / 2);

    // A zero radius would also make minimumSweep divide by zero.
    if (radius <= 0.0f)
        return;

    const juce::Rectangle<float> bounds ((float) x + 0.5f * (float) width - radius,
                                         (float) y + 0.5f * (float) height - radius,
                                         2.0f * radius, 2.0f * radius);

    // Never shorter than a 2-pixel arc at the outer edge, so a knob at its minimum still shows
    // where the ring starts.
    const auto minimumSweep = 2.0f / radius;
    // Example: radius 14 gives a minimum sweep of 2/14, about 0.143 radians.
    auto endAngle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);

    if (endAngle - rotaryStartAngle < minimumSweep)
        endAngle = rotaryStartAngle + minimumSweep;

    juce::Path ring;
    // An inner proportion of 0.8 makes the ring a fifth of the radius thick, 2.8 pixels at radius
    // 14.
    ring.addPieSegment (bounds, rotaryStartAngle, endAngle, 0.8f);

    g.setColour (juce::Colours::white);
    g.fillPath (ring);
}

juce::Slider::SliderLayout SmallKnobLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    // Uses LookAndFeel_V2's placement of the knob and its text box.
    return juce::LookAndFeel_V2::getSliderLayout (slider);
}
