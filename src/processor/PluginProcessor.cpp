#include "processor/PluginProcessor.h"

#include "editor/PluginEditor.h"

QMSubravaBassBoosterAudioProcessor::QMSubravaBassBoosterAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("In", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Out", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "PARAMS", createParameterLayout())
{
}

QMSubravaBassBoosterAudioProcessor::~QMSubravaBassBoosterAudioProcessor() = default;

const juce::String QMSubravaBassBoosterAudioProcessor::getName() const { return "QM Subrava Bass Booster"; }
void QMSubravaBassBoosterAudioProcessor::prepareToPlay (double, int) {}
void QMSubravaBassBoosterAudioProcessor::releaseResources() {}
void QMSubravaBassBoosterAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) {}
double QMSubravaBassBoosterAudioProcessor::getTailLengthSeconds() const { return 0.0; }
bool QMSubravaBassBoosterAudioProcessor::acceptsMidi() const { return false; }
bool QMSubravaBassBoosterAudioProcessor::producesMidi() const { return false; }
bool QMSubravaBassBoosterAudioProcessor::isMidiEffect() const { return false; }

juce::AudioProcessorEditor* QMSubravaBassBoosterAudioProcessor::createEditor()
{
    return new QMSubravaBassBoosterAudioProcessorEditor (*this, parameters);
}

bool QMSubravaBassBoosterAudioProcessor::hasEditor() const { return true; }
int QMSubravaBassBoosterAudioProcessor::getNumPrograms() { return 1; }
int QMSubravaBassBoosterAudioProcessor::getCurrentProgram() { return 0; }
void QMSubravaBassBoosterAudioProcessor::setCurrentProgram (int) {}
const juce::String QMSubravaBassBoosterAudioProcessor::getProgramName (int) { return {}; }
void QMSubravaBassBoosterAudioProcessor::changeProgramName (int, const juce::String&) {}
void QMSubravaBassBoosterAudioProcessor::getStateInformation (juce::MemoryBlock&) {}
void QMSubravaBassBoosterAudioProcessor::setStateInformation (const void*, int) {}

bool QMSubravaBassBoosterAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto out = layouts.getMainOutputChannelSet();
    if (out != juce::AudioChannelSet::mono() && out != juce::AudioChannelSet::stereo())
        return false;
    return layouts.getMainInputChannelSet() == out;
}

void QMSubravaBassBoosterAudioProcessor::parameterChanged (const juce::String&, float) {}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new QMSubravaBassBoosterAudioProcessor();
}
