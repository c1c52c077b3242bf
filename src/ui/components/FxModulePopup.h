#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class QMSubravaBassBoosterAudioProcessorEditor;

// The panel that shows a module's further parameters over the whole window. The window keeps it as a
// hidden child and opens it from the gear buttons; its rows and art are not built yet, so opening it
// shows nothing.
class FxModulePopup : public juce::Component
{
public:
    // Neither argument is owned; both outlive the panel.
    FxModulePopup (QMSubravaBassBoosterAudioProcessorEditor* editor, juce::AudioProcessorValueTreeState& valueTreeState);
    ~FxModulePopup() override;

    // -1 the bass stack, -2 the sub engine, 0 to 2 the FX module in that slot of the current page.
    void showPopupWindow (int slot);

    QMSubravaBassBoosterAudioProcessorEditor* editor = nullptr;
    juce::AudioProcessorValueTreeState& valueTreeState;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxModulePopup)
};
