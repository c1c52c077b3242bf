#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The horizontal slider of a pop-up panel row: a thin black track and a white round thumb, drawn
// by the slider itself at any size.
class PopupParameterSlider : public juce::Slider
{
public:
    PopupParameterSlider() = default;
    ~PopupParameterSlider() override = default;

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupParameterSlider)
};
