/*
 * Polls the row's control every 16 ms and rewrites the readout only when it changes: a slider
 * shows two decimals plus a unit picked from paramID, and a button shows On or Off.
 */
#include "ui/components/PopupValueLabel.h"

#include <cmath>

PopupValueLabel::PopupValueLabel()
    : juce::Label ({}, {})
{
    setJustificationType (juce::Justification::centredRight);
    setColour (juce::Label::textColourId, juce::Colours::black);
    startTimer (16);
}

PopupValueLabel::~PopupValueLabel()
{
    stopTimer();
}

void PopupValueLabel::timerCallback()
{
    updateValue();
}

void PopupValueLabel::updateValue()
{
    if (control == nullptr || valueTreeState == nullptr)
        return;

    juce::String text;

    if (auto* slider = dynamic_cast<juce::Slider*> (control))
    {
        // Values a hair off zero read "0.00", never "-0.00".
        const auto value = slider->getValue();
        text = std::abs (value) < 0.005 ? juce::String ("0.00") : juce::String (value, 2);

        // Case-sensitive substring tests: "Gain" is checked before "Depth", and only lowercase
        // "warmth" matches.
        if (paramID.contains ("Gain"))
            text << " dB";
        else if (paramID.contains ("Depth") || paramID.contains ("warmth"))
            text << " %";
    }
    else if (auto* button = dynamic_cast<juce::Button*> (control))
    {
        text = button->getToggleState() ? "On" : "Off";
    }

    // Skipping identical text avoids a repaint on every tick.
    if (text != getText())
        setText (text, juce::dontSendNotification);
}
