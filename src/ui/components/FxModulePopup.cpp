#include "ui/components/FxModulePopup.h"

FxModulePopup::FxModulePopup (QMSubravaBassBoosterAudioProcessorEditor* editorToUse,
                              juce::AudioProcessorValueTreeState& state)
    : editor (editorToUse), valueTreeState (state)
{
}

FxModulePopup::~FxModulePopup() = default;

void FxModulePopup::showPopupWindow (int)
{
}
