#include "editor/PluginEditor.h"

#include "processor/PluginProcessor.h"

QMSubravaBassBoosterAudioProcessorEditor::QMSubravaBassBoosterAudioProcessorEditor (
    QMSubravaBassBoosterAudioProcessor& p, juce::AudioProcessorValueTreeState& state)
    : juce::AudioProcessorEditor (p), audioProcessor (p), parameters (state)
{
    setSize (960, 600);
}

void QMSubravaBassBoosterAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void QMSubravaBassBoosterAudioProcessorEditor::hideWindowControlsForPopup()
{
}

void QMSubravaBassBoosterAudioProcessorEditor::showWindowControlsAfterPopup()
{
}
