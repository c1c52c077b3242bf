/*
 * Drives the plug-in processor the way a host wrapper would, and provides buffer checks used by
 * the tests. A harness is constructed, which initialises JUCE and creates the processor. It is
 * prepared once with a bus layout, rate and block size, and is then fed blocks through process,
 * processBypassed or render. Each block runs under the processor's callback lock and is cleared
 * instead of processed while the processor is suspended. Parameters are set in their own units and
 * converted to the normalised range a host uses, and settle polls until the processor reports no
 * pending engine changes.
 */
#include "support/ProcessorHarness.h"

#include "support/JuceTestEnvironment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

namespace subrava::test
{
ProcessorHarness::ProcessorHarness()
{
    // JUCE's environment is set up before the processor is constructed, never after.
    ensureJuceInitialised();
    instance = std::make_unique<QMSubravaBassBoosterAudioProcessor>();
    // The MIDI buffer stays empty, and every block is handed the same one.
    midi.ensureSize (0);
}

void ProcessorHarness::prepare (double rate, int blockSize, int channels)
{
    // Any channel count other than 1 gets stereo, so asking for 3 channels yields 2.
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    // The layout goes in before the rate and prepareToPlay, so the processor prepares for the
    // channel count it will actually receive.
    instance->setBusesLayout (layout);
    instance->setRateAndBufferSizeDetails (rate, blockSize);
    instance->prepareToPlay (rate, blockSize);
}

namespace
{
// A wrapper's render call: under the callback lock, silence while processing is suspended.
template <typename Render>
void renderLikeAWrapper (juce::AudioProcessor& processor, juce::AudioBuffer<float>& buffer, Render render)
{
    const juce::ScopedLock lock (processor.getCallbackLock());

    // JUCE's suspendProcessing takes this same lock, so the suspended state cannot change between
    // this check and the end of the block.
    if (processor.isSuspended())
        buffer.clear();
    else
        render();
}
} // namespace

void ProcessorHarness::process (juce::AudioBuffer<float>& buffer)
{
    renderLikeAWrapper (*instance, buffer, [&] { instance->processBlock (buffer, midi); });
}

void ProcessorHarness::processBypassed (juce::AudioBuffer<float>& buffer)
{
    renderLikeAWrapper (*instance, buffer, [&] { instance->processBlockBypassed (buffer, midi); });
}

juce::AudioBuffer<float> ProcessorHarness::render (const juce::AudioBuffer<float>& input, int blockSize,
                                                   const std::function<void()>& beforeBlock)
{
    // The output starts as a copy of the input, and each processed block overwrites its own span.
    // The result therefore keeps the input's channel count and length.
    juce::AudioBuffer<float> output (input);
    juce::AudioBuffer<float> block (output.getNumChannels(), blockSize);

    for (int start = 0; start < output.getNumSamples(); start += blockSize)
    {
        if (beforeBlock)
            beforeBlock();

        // Only the last block can be shorter: 1000 samples in blocks of 512 give a block of 512
        // and then one of 488.
        const int n = juce::jmin (blockSize, output.getNumSamples() - start);
        // avoidReallocating keeps the block's storage, so shrinking it for the last block does not
        // allocate.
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
    // convertTo0to1 maps the value from the parameter's own units into the 0..1 range that
    // setValueNotifyingHost takes.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

float ProcessorHarness::get (const juce::String& id)
{
    return instance->parameters.getRawParameterValue (id)->load();
}

void ProcessorHarness::settle()
{
    // The loop polls at most 2000 times with 5 ms sleeps, about 10 s in all, and returns even if
    // changes are still pending.
    for (int i = 0; i < 2000 && instance->hasPendingEngineChanges(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
}

float maxDelayedDifference (const juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& input,
                            int delay, float gain)
{
    float worst = 0.0f;

    for (int c = 0; c < output.getNumChannels(); ++c)
        for (int i = 0; i < output.getNumSamples(); ++i)
        {
            // Output samples before `delay` are compared with silence. With delay 64, samples 0 to
            // 63 must be zero.
            const float expected = i >= delay ? gain * input.getSample (c, i - delay) : 0.0f;
            const float difference = std::abs (output.getSample (c, i) - expected);

            // std::max would silently drop a NaN, so any non-finite difference returns infinity at
            // once.
            if (! std::isfinite (difference))
                return std::numeric_limits<float>::infinity();

            worst = std::max (worst, difference);
        }

    return worst;
}

float peak (const juce::AudioBuffer<float>& buffer)
{
    float largest = 0.0f;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
        largest = std::max (largest, buffer.getMagnitude (c, 0, buffer.getNumSamples()));

    return largest;
}

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (c, i)))
                return false;

    return true;
}
} // namespace subrava::test
