#pragma once

#include "processor/PluginProcessor.h"
#include "support/TestSignals.h"

#include <functional>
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

    // A block while the host's own bypass is engaged (the wrapper calls processBlockBypassed).
    void processBypassed (juce::AudioBuffer<float>& buffer);

    // Renders `input` in blocks of `blockSize` (the last one shorter) and returns the output;
    // `beforeBlock`, if given, is called before each block.
    juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& input, int blockSize,
                                     const std::function<void()>& beforeBlock = {});

    // Sets a parameter to a value in its own units, as a host or the editor would.
    void set (const juce::String& id, float value);
    float get (const juce::String& id);

    // Waits until rebuilds handed to the background thread are done.
    void settle();

private:
    std::unique_ptr<QMSubravaBassBoosterAudioProcessor> instance;
    juce::MidiBuffer midi;
};

// Largest |output - gain * input delayed by `delay` samples| over every channel and sample (the input
// counts as silence before it starts).
float maxDelayedDifference (const juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& input,
                            int delay, float gain = 1.0f);

// Largest magnitude over every channel and sample.
float peak (const juce::AudioBuffer<float>& buffer);

// True when every sample of every channel is finite.
bool allFinite (const juce::AudioBuffer<float>& buffer);
} // namespace subrava::test
