#include "support/ProcessorHarness.h"

#include "support/JuceTestEnvironment.h"

#include <thread>

namespace subrava::test
{
ProcessorHarness::ProcessorHarness()
{
    ensureJuceInitialised();
    instance = std::make_unique<QMSubravaBassBoosterAudioProcessor>();
    midi.ensureSize (0);
}

void ProcessorHarness::prepare (double rate, int blockSize, int channels)
{
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    instance->setBusesLayout (layout);
    instance->setRateAndBufferSizeDetails (rate, blockSize);
    instance->prepareToPlay (rate, blockSize);
}

void ProcessorHarness::process (juce::AudioBuffer<float>& buffer)
{
    const juce::ScopedLock lock (instance->getCallbackLock());

    if (instance->isSuspended())
        buffer.clear();
    else
        instance->processBlock (buffer, midi);
}

juce::AudioBuffer<float> ProcessorHarness::render (const juce::AudioBuffer<float>& input, int blockSize)
{
    juce::AudioBuffer<float> output (input);
    juce::AudioBuffer<float> block (output.getNumChannels(), blockSize);

    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        const int n = juce::jmin (blockSize, output.getNumSamples() - start);
        block.setSize (output.getNumChannels(), n, false, false, true);

        for (int c = 0; c < output.getNumChannels(); ++c)
            block.copyFrom (c, 0, output, c, start, n);

        process (block);

        for (int c = 0; c < output.getNumChannels(); ++c)
            output.copyFrom (c, start, block, c, 0, n);
    }

    return output;
}

void ProcessorHarness::set (const juce::String& id, float value)
{
    auto* parameter = instance->parameters.getParameter (id);
    jassert (parameter != nullptr);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

float ProcessorHarness::get (const juce::String& id)
{
    return instance->parameters.getRawParameterValue (id)->load();
}

void ProcessorHarness::settle()
{
    for (int i = 0; i < 2000 && instance->hasPendingEngineChanges(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
}

} // namespace subrava::test
