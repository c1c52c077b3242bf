#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class HoverLabel;

// A rotary knob that reveals its value label while the pointer is over it.
class HoverSlider : public juce::Slider
{
public:
    HoverSlider() = default;
    ~HoverSlider() override = default;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

    // The knob's value label, linked by the editor once the label exists; not owned.
    HoverLabel* hoverLabel = nullptr;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverSlider)
};
