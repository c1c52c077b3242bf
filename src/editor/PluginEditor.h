#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class QMSubravaBassBoosterAudioProcessor;

class QMSubravaBassBoosterAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    QMSubravaBassBoosterAudioProcessorEditor (QMSubravaBassBoosterAudioProcessor& processor,
                                              juce::AudioProcessorValueTreeState& parameters);
    ~QMSubravaBassBoosterAudioProcessorEditor() override = default;

    void paint (juce::Graphics& g) override;

    // Called by the module pop-up: it hides the window's controls while it is open, and shows them
    // again and applies the current page when it closes.
    void hideWindowControlsForPopup();
    void showWindowControlsAfterPopup();

    QMSubravaBassBoosterAudioProcessor& audioProcessor;
    juce::AudioProcessorValueTreeState& parameters;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QMSubravaBassBoosterAudioProcessorEditor)
};
