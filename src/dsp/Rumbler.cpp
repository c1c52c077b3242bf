/*
 * Fits the tremolo into the shared module frame. prepare, reset and process hand this module to
 * the FxModuleFrame helpers, and reset also returns the LFO to phase 0. The frame's effect stage
 * calls applyTremolo, which scales all channels by one gain per sample and carries the phase
 * between blocks in lfoPhase.
 */
#include "dsp/Rumbler.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void RumblerModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec);
}

void RumblerModule::reset()
{
    resetFxModule (*this, [this] { lfoPhase.store (0.0f, std::memory_order_relaxed); });
}

void RumblerModule::setMonoSplitCutoff (double hz) noexcept
{
    splitter.setSplitFrequency (hz);
}

void RumblerModule::process (juce::AudioBuffer<float>& buffer)
{
    processFxModule (*this, buffer, [this] (juce::AudioBuffer<float>& block) { processRumbler (block); });
}

void RumblerModule::processRumbler (juce::AudioBuffer<float>& buffer)
{
    runEffectFrame (*this, buffer, [this] (juce::AudioBuffer<float>& block) { applyTremolo (block); });
}

void RumblerModule::applyTremolo (juce::AudioBuffer<float>& block) noexcept
{
    const auto numChannels = block.getNumChannels();
    const auto numSamples = block.getNumSamples();
    const auto increment = lfoIncrement (rate.load (std::memory_order_relaxed), sampleRate);
    // A depth of 50 gives 0.5, so the gain runs from 0 to 0.5 and sits at 0.25 at phase 0.
    const auto depthFraction = depth.load (std::memory_order_relaxed) / 100.0f;

    auto* const* samples = block.getArrayOfWritePointers();
    auto phase = lfoPhase.load (std::memory_order_relaxed);

    for (int i = 0; i < numSamples; ++i)
    {
        // The gain swings from 0 up to the depth, so a smaller depth lowers the whole wet signal.
        const auto gain = depthFraction * ((std::sin (phase) + 1.0f) * 0.5f);

        for (int channel = 0; channel < numChannels; ++channel)
            samples[channel][i] *= gain;

        phase = advanceLfo (phase, increment);
        // Stored every sample rather than once per block, so the editor sees the current phase and
        // the next block resumes from it.
        lfoPhase.store (phase, std::memory_order_relaxed);
    }
}
} // namespace subrava::dsp
