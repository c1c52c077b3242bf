#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws nothing, in every button state: the window art shows the menu button, which stays a clickable
// area over it.
class BurgerMenuButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    BurgerMenuButtonLookAndFeel() = default;
    ~BurgerMenuButtonLookAndFeel() override;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BurgerMenuButtonLookAndFeel)
};
