#include "dsp/Wobbler.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void WobblerModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this, &spec] {
        // A second of history plus a block: far more than the 15 ms the sweep reaches.
        delayBufferLength = (int) sampleRate + (int) spec.maximumBlockSize;
        // The allocation is kept when a lower factor needs less: a rebuild back at a higher one would
        // otherwise fault megabytes in again while the output is silent.
        delayBuffer.setSize ((int) spec.numChannels, delayBufferLength, false, false, true);
    });
}

void WobblerModule::reset()
{
    resetFxModule (*this, [this] {
        delayBuffer.clear();
        writePosition = 0;
        lfoPhase.store (0.0f, std::memory_order_relaxed);
    });
}

void WobblerModule::process (juce::AudioBuffer<float>& buffer)
{
    processFxModule (*this, buffer, [this] (juce::AudioBuffer<float>& block) { processWobbler (block); });
}

void WobblerModule::processWobbler (juce::AudioBuffer<float>& buffer)
{
    runEffectFrame (*this, buffer, [this] (juce::AudioBuffer<float>& block) { applyVibrato (block); });
}

void WobblerModule::applyVibrato (juce::AudioBuffer<float>& block) noexcept
{
    jassert (delayBufferLength > 2);

    const auto numChannels = juce::jmin (block.getNumChannels(), delayBuffer.getNumChannels());
    const auto numSamples = block.getNumSamples();
    const auto increment = lfoIncrement (rate.load (std::memory_order_relaxed), sampleRate);
    const auto depthMs = depth.load (std::memory_order_relaxed) / 100.0f * 5.0f;
    const auto length = delayBufferLength;
    const auto maxDelay = (float) (length - 2);

    auto* const* samples = block.getArrayOfWritePointers();
    auto* const* rings = delayBuffer.getArrayOfWritePointers();
    auto phase = lfoPhase.load (std::memory_order_relaxed);
    auto write = writePosition;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto lfo = std::sin (phase);

        if (numChannels > 0)
        {
            auto delay = (lfo * depthMs + 10.0f) / 1000.0f * sampleRate;
            delay = delay < 1.0f ? 1.0f : juce::jmin (delay, maxDelay);

            auto read = (float) write - delay;

            if (read < 0.0f)
                read += (float) length;

            auto index0 = (int) read;
            const auto fraction = read - (float) index0;

            // Wrapping a read position just below zero can round up to the ring's length itself.
            if (index0 >= length)
                index0 -= length;

            const auto index1 = (index0 + 1) % length;

            for (int channel = 0; channel < numChannels; ++channel)
            {
                auto* ring = rings[channel];
                const auto input = samples[channel][i];

                samples[channel][i] = ring[index0] + (ring[index1] - ring[index0]) * fraction;
                ring[write] = input;
            }
        }

        phase = advanceLfo (phase, increment);
        lfoPhase.store (phase, std::memory_order_relaxed);
        write = (write + 1) % length;
    }

    writePosition = write;
}
} // namespace subrava::dsp
