#pragma once

#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DspCommon.h"
#include "dsp/MonoBassSplitter.h"

namespace subrava::dsp
{
// Tremolo: a sine LFO moves the gain between 0 and the depth, on all channels alike.
class RumblerModule
{
public:
    RumblerModule() = default;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void setMonoSplitCutoff (double hz) noexcept;

    // Audio thread.
    void process (juce::AudioBuffer<float>& buffer);
    void processRumbler (juce::AudioBuffer<float>& buffer);

    juce::AudioBuffer<float> dryBuffer;
    float sampleRate = 44100.0f;
    std::atomic<int> quality { 1 };
    std::atomic<float> depth { 100.0f }; // percent
    std::atomic<float> rate { 50.0f };   // Hz
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> monoSplit { true };
    MonoBassSplitter splitter;
    ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;
    std::atomic<float> lfoPhase { 0.0f }; // radians, read by the editor

private:
    void applyTremolo (juce::AudioBuffer<float>& block) noexcept;

    JUCE_DECLARE_NON_COPYABLE (RumblerModule)
};
} // namespace subrava::dsp
