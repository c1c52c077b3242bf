/*
 * Both overrides draw nothing, so these buttons show neither background nor text and stay
 * clickable areas.
 */
#include "ui/lookandfeel/PresetNavButtonLookAndFeel.h"

PresetNavButtonLookAndFeel::~PresetNavButtonLookAndFeel() = default;

void PresetNavButtonLookAndFeel::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) {}

void PresetNavButtonLookAndFeel::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
