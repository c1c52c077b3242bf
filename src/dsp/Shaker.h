#pragma once

#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DspCommon.h"
#include "dsp/MonoBassSplitter.h"

namespace subrava::dsp
{
// Auto-pan: a sine LFO moves the left input between the two outputs with an equal-power law.
class ShakerModule
{
public:
    ShakerModule() = default;

    // Also returns `rate` to 5 Hz until the processor writes it again.
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void setMonoSplitCutoff (double hz) noexcept;

    // Audio thread.
    void process (juce::AudioBuffer<float>& buffer);
    void processShaker (juce::AudioBuffer<float>& buffer);

    juce::AudioBuffer<float> dryBuffer;
    float sampleRate = 44100.0f;
    std::atomic<int> quality { 1 };
    std::atomic<float> depth { 100.0f }; // percent
    std::atomic<float> rate { 5.0f };    // Hz
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> monoSplit { true };
    std::atomic<float> lfoPhase { 0.0f }; // radians, read by the editor
    float phaseIncrement = 0.0f;          // radians per sample
    std::atomic<float> pan { 0.0f };      // 0 left, 0.5 centre, 1 right; read by the editor
    MonoBassSplitter splitter;
    ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;

private:
    void applyAutoPan (juce::AudioBuffer<float>& block) noexcept;

    JUCE_DECLARE_NON_COPYABLE (ShakerModule)
};
} // namespace subrava::dsp
