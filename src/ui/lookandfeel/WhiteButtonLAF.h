#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The one visible style of the option buttons and the editable mono frequency: a white rounded box
// with black DM Sans text, the same in every button state (the text alone tells the state).
class WhiteButtonLAF : public juce::LookAndFeel_V4
{
public:
    WhiteButtonLAF();
    ~WhiteButtonLAF() override = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    juce::Font getLabelFont (juce::Label& label) override;

    juce::Typeface::Ptr typeface; // the embedded DM Sans face

private:
    juce::Font textFont() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WhiteButtonLAF)
};
