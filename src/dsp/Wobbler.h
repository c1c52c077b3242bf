#pragma once

#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DspCommon.h"
#include "dsp/MonoBassSplitter.h"

namespace subrava::dsp
{
// Vibrato: a delay that a sine LFO sweeps around 10 ms, so that the pitch wavers.
class WobblerModule
{
public:
    WobblerModule() = default;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void setMonoSplitCutoff (double hz) noexcept;

    // Audio thread.
    void process (juce::AudioBuffer<float>& buffer);
    void processWobbler (juce::AudioBuffer<float>& buffer);

    juce::AudioBuffer<float> dryBuffer;
    float sampleRate = 44100.0f;
    std::atomic<int> quality { 1 };
    std::atomic<float> depth { 100.0f }; // percent
    std::atomic<float> rate { 5.0f };    // Hz
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> monoSplit { true };
    juce::AudioBuffer<float> delayBuffer; // one ring per channel
    int writePosition = 0;
    int delayBufferLength = 0;
    std::atomic<float> lfoPhase { 0.0f }; // radians, read by the editor
    MonoBassSplitter splitter;
    ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;

private:
    void applyVibrato (juce::AudioBuffer<float>& block) noexcept;

    JUCE_DECLARE_NON_COPYABLE (WobblerModule)
};
} // namespace subrava::dsp
