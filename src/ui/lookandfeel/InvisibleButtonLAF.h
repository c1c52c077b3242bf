#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws nothing, in every button state: the window art shows the pop-up buttons' gear icons, and the
// buttons stay clickable areas over them.
class InvisibleButtonLAF : public juce::LookAndFeel_V4
{
public:
    InvisibleButtonLAF() = default;
    ~InvisibleButtonLAF() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InvisibleButtonLAF)
};
