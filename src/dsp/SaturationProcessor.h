#pragma once

#include <atomic>
#include <memory>

#include <juce_dsp/juce_dsp.h>

namespace subrava::dsp
{
// Tape saturation: 4x oversampled pre-gain, a tanh curve scaled to reach about 5, and a compressor
// at ratio 1 that follows the level without changing it.
class SaturationProcessor : public juce::dsp::ProcessorBase
{
public:
    SaturationProcessor() = default;

    // Sets up the compressor and builds a new 4x oversampler for the prepared largest block.
    void prepare (const juce::dsp::ProcessSpec& newSpec) override;

    // Needs a prior prepare; blocks may not exceed the prepared maximum.
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    void reset() override;

    // Puts the saturation curve into the wave shaper; the context is not used.
    void setDistortionTransferFunction (const juce::dsp::ProcessContextReplacing<float>& context);

    // 5 tanh(x) / tanh(5): odd, 0 at 0, bounded just above 5.
    static float saturate (float x) noexcept;

    // Pre-gain of a drive from 0 to 100: 1 at 0, 2 at 100.
    static float preGainForDrive (float driveAmount) noexcept;

    // Both start at the drive the owner always sets.
    std::atomic<float> drive { 50.0f };
    std::atomic<float> previousDrive { 50.0f };
    juce::dsp::ProcessSpec spec {};
    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    juce::dsp::ProcessorChain<juce::dsp::WaveShaper<float>, juce::dsp::Compressor<float>> chain;

private:
    JUCE_DECLARE_NON_COPYABLE (SaturationProcessor)
};
} // namespace subrava::dsp
