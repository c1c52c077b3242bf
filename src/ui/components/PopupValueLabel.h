#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The value readout of a pop-up panel row. It follows the row's control, not the parameter: the
// control follows the parameter through its attachment, and the readout follows the control at its
// next 16 ms tick, touching its text only when the text changes.
class PopupValueLabel : public juce::Label,
                        public juce::Timer
{
public:
    PopupValueLabel();
    ~PopupValueLabel() override;

    void timerCallback() override;

    // The control's value as text: a slider's value with two decimals and the unit that `paramID`
    // implies, "On" or "Off" for a button, nothing for anything else.
    void updateValue();

    juce::Component* control = nullptr; // not owned
    juce::String paramID;
    juce::AudioProcessorValueTreeState* valueTreeState = nullptr; // not owned; only tested for null

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupValueLabel)
};
