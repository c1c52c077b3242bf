/*
 * Empty background and text drawing leave these buttons invisible but still clickable wherever
 * they sit.
 */
#include "ui/lookandfeel/PresetSaveButtonLookAndFeel.h"

PresetSaveButtonLookAndFeel::~PresetSaveButtonLookAndFeel() = default;

void PresetSaveButtonLookAndFeel::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) {}

void PresetSaveButtonLookAndFeel::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
