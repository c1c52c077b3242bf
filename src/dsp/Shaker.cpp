/*
 * Fits the auto-pan into the shared module frame. prepare also restores the 5 Hz rate, and reset
 * zeroes the LFO phase, its increment and the shown pan. The frame's effect stage calls
 * applyAutoPan, which keeps the phase in lfoPhase across blocks and publishes pan for the editor.
 */
#include "dsp/Shaker.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void ShakerModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this] { rate.store (5.0f, std::memory_order_relaxed); });
}

void ShakerModule::reset()
{
    resetFxModule (*this, [this] {
        lfoPhase.store (0.0f, std::memory_order_relaxed);
        phaseIncrement = 0.0f;
        pan.store (0.0f, std::memory_order_relaxed);
    });
}

void ShakerModule::process (juce::AudioBuffer<float>& buffer)
{
    processFxModule (*this, buffer, [this] (juce::AudioBuffer<float>& block) { processShaker (block); });
}

void ShakerModule::processShaker (juce::AudioBuffer<float>& buffer)
{
    runEffectFrame (*this, buffer, [this] (juce::AudioBuffer<float>& block) { applyAutoPan (block); });
}

void ShakerModule::applyAutoPan (juce::AudioBuffer<float>& block) noexcept
{
    phaseIncrement = lfoIncrement (rate.load (std::memory_order_relaxed), sampleRate);

    // A mono block has nowhere to pan to; its LFO stands still.
    if (block.getNumChannels() < 2)
        return;

    const auto width = depth.load (std::memory_order_relaxed) / 100.0f;
    // Maps the LFO to 0.5 ± width / 2, so at full depth it spans 0 to 1.
    const auto panAt = [width] (float phase) { return std::sin (phase) * 0.5f * width + 0.5f; };

    const auto numSamples = block.getNumSamples();
    auto* left = block.getWritePointer (0);
    auto* right = block.getWritePointer (1);
    auto phase = lfoPhase.load (std::memory_order_relaxed);

    // Both outputs come from the left input; the right input reaches the output only through the dry mix.
    for (int i = 0; i < numSamples; ++i)
    {
        // Pan times π/2 feeds a cos/sin pair whose squares sum to 1: pan 0.5 gives π/4 and both
        // gains about 0.707, while pan 1 sends everything right.
        const auto angle = panAt (phase) * 1.5707964f;
        const auto input = left[i];

        left[i] = input * std::cos (angle);
        right[i] = input * std::sin (angle);

        phase = advanceLfo (phase, phaseIncrement);
        lfoPhase.store (phase, std::memory_order_relaxed);
    }

    // Taken at the phase the next block starts from.
    pan.store (panAt (phase), std::memory_order_relaxed);
}
} // namespace subrava::dsp
