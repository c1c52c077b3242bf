/*
 * Adds uniform white noise, scaled by the atomic level, to each channel of a block and then runs
 * that channel through the shared filter chain. prepare must come first: it sets the level and
 * sizes the chain for the spec.
 */
#include "dsp/HissProcessor.h"

namespace subrava::dsp
{
namespace
{
// Linear amplitude, not dB: 20 * log10 (0.001) = -60 dB.
constexpr float preparedLevel = 0.001f; // -60 dB
} // namespace

HissProcessor::HissProcessor()
{
    random.setSeedRandomly();
}

void HissProcessor::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    level.store (preparedLevel, std::memory_order_relaxed);
    previousLevel.store (preparedLevel, std::memory_order_relaxed);
    filterChain.prepare (spec);
}

void HissProcessor::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();
    const float noiseLevel = level.load (std::memory_order_relaxed);

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto channelBlock = block.getSingleChannelBlock (channel);
        auto* samples = channelBlock.getChannelPointer (0);

        // nextFloat is in [0, 1), so subtracting 0.5 centres the noise on zero before it is
        // scaled.
        for (size_t i = 0; i < channelBlock.getNumSamples(); ++i)
            samples[i] += (random.nextFloat() - 0.5f) * noiseLevel;

        filterChain.process (juce::dsp::ProcessContextReplacing<float> (channelBlock));
    }
}

void HissProcessor::reset()
{
    previousLevel.store (level.load (std::memory_order_relaxed), std::memory_order_relaxed);
    filterChain.reset();
}
} // namespace subrava::dsp
