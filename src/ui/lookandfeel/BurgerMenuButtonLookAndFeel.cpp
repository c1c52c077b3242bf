/*
 * Both drawing overrides are empty, so buttons with this look paint no background or text of their
 * own.
 */
#include "ui/lookandfeel/BurgerMenuButtonLookAndFeel.h"

BurgerMenuButtonLookAndFeel::~BurgerMenuButtonLookAndFeel() = default;

void BurgerMenuButtonLookAndFeel::drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) {}

void BurgerMenuButtonLookAndFeel::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
