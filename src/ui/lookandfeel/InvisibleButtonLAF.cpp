/*
 * Each override draws nothing, so text buttons, toggle buttons and other buttons with this look
 * paint nothing at all.
 */
#include "ui/lookandfeel/InvisibleButtonLAF.h"

InvisibleButtonLAF::~InvisibleButtonLAF() = default;

void InvisibleButtonLAF::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) {}

void InvisibleButtonLAF::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

void InvisibleButtonLAF::drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool, bool) {}
