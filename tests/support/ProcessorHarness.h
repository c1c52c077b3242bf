#pragma once

#include "processor/PluginProcessor.h"
#include "support/TestSignals.h"

#include <memory>

namespace subrava::test
{
// Drives the processor the way JUCE's plug-in wrappers do: bus layout, rate and block size, then
// prepareToPlay; every block under the callback lock, and silence while processing is suspended.
class ProcessorHarness
{
public:
    ProcessorHarness();

    QMSubravaBassBoosterAudioProcessor& processor() { return *instance; }
    QMSubravaBassBoosterAudioProcessor* operator->() { return instance.get(); }

    void prepare (double rate, int blockSize, int channels = 2);
    void process (juce::AudioBuffer<float>& buffer);

    // Renders `input` in blocks of `blockSize` (the last one shorter) and returns the output.
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, int blockSize);

    // Sets a parameter to a value in its own units, as a host or the editor would.
    void set (const juce::String& id, float value);
    float get (const juce::String& id);

    // Waits until rebuilds handed to the background thread are done.
    void settle();

private:
    std::unique_ptr<QMSubravaBassBoosterAudioProcessor> instance;
    juce::MidiBuffer midi;
};

} // namespace subrava::test
