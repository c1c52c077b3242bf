#pragma once

#include <atomic>
#include <functional>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

namespace subrava::dsp
{
// Keeps the low band of the mid signal out of an effect: the effect sees the block minus that band
// (in left/right form) and the band is added back afterwards, so the output's lows stay mono and
// untouched. Subtracting the band rather than splitting into two filtered bands means an effect that
// changes nothing gives back the input exactly, at any split frequency.
class MonoBassSplitter
{
public:
    using Effect = std::function<void (juce::AudioBuffer<float>&)>;

    MonoBassSplitter() = default;

    // Sizes the buffers for the spec's largest block and returns the split frequency to 120 Hz.
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();

    // Any thread; the audio thread picks the new frequency up at the start of its next block.
    void setSplitFrequency (double hz) noexcept;

    // Audio thread. Runs `fx` once on everything but the mid signal's low band, unless the block is
    // empty. Allocates nothing for blocks up to the prepared size.
    void processWithFx (juce::AudioBuffer<float>& buffer, const Effect& fx);

    juce::AudioBuffer<float> midBuffer;
    juce::AudioBuffer<float> lowBuffer;
    juce::AudioBuffer<float> fxBuffer;
    juce::dsp::LinkwitzRileyFilter<float> lowPass;

private:
    void applySplitFrequency() noexcept;

    std::atomic<float> splitFrequency { 120.0f };

    JUCE_DECLARE_NON_COPYABLE (MonoBassSplitter)
};
} // namespace subrava::dsp
