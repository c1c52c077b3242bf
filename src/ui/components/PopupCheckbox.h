#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The on/off box of a pop-up panel row: a black outlined square that carries a tick while on.
class PopupCheckbox : public juce::ToggleButton
{
public:
    PopupCheckbox() = default;
    ~PopupCheckbox() override = default;

    void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupCheckbox)
};
