#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A transparent layer at the bottom of the module pop-up panel that swallows every mouse event
// reaching it, so that nothing of the window underneath reacts while the panel is open. The wheel
// matters most: a plain component hands it on to its parent.
class PopupBlocker : public juce::Component
{
public:
    PopupBlocker() = default;
    ~PopupBlocker() override = default;

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupBlocker)
};
