#pragma once

#include <atomic>

#include <juce_dsp/juce_dsp.h>

namespace subrava::dsp
{
// Tape drive: a gain that moves from its previous value to a new target across one block.
//
// The gain fields start where a tape amount of 50 (the control's default) puts them, so nothing
// reads an undefined value before the owner's first setAmt.
class DriveProcessor : public juce::dsp::ProcessorBase
{
public:
    DriveProcessor() = default;

    // Starts from the target (no ramp); an amount of 0 then fades the next block to silence.
    void prepare (const juce::dsp::ProcessSpec& newSpec) override;

    // Ramps linearly from currentGain towards targetGain over the block, or applies a steady gain.
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    // Jumps to the target: the next block is not ramped.
    void reset() override;

    // Gain of a tape amount (0 to 100): 1.2 dB per step of the amount.
    static float gainForAmount (float amt) noexcept;

    juce::dsp::ProcessSpec spec {};
    std::atomic<float> amount { 50.0f };
    std::atomic<float> targetGain { gainForAmount (50.0f) };
    std::atomic<float> currentGain { gainForAmount (50.0f) };

private:
    JUCE_DECLARE_NON_COPYABLE (DriveProcessor)
};
} // namespace subrava::dsp
