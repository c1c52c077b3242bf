/*
 * Fills the blocker with transparent black, leaving the window underneath visible.
 */
#include "ui/components/PopupBlocker.h"

void PopupBlocker::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::transparentBlack);
}
