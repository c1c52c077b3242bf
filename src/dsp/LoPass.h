#pragma once

#include <array>
#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DspCommon.h"
#include "dsp/MonoBassSplitter.h"

namespace subrava::dsp
{
// Low-pass: holds its cutoff, a filter pair (left pass-through) and its Q; it passes no audio.
class LoPassModule
{
public:
    using Filter = juce::dsp::IIR::Filter<float>;

    LoPassModule() = default;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void setMonoSplitCutoff (double hz) noexcept { splitter.setSplitFrequency (hz); }

    juce::AudioBuffer<float> dryBuffer;
    float sampleRate = 44100.0f;
    std::atomic<int> quality { 1 };
    std::atomic<float> frequency { 120.0f }; // Hz, 20 to 12000
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> monoSplit { true };
    std::array<Filter, 2> filters;
    float q = 1.5f; // 1.5 until the first reset, then 0.71
    MonoBassSplitter splitter;
    ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;

private:
    JUCE_DECLARE_NON_COPYABLE (LoPassModule)
};
} // namespace subrava::dsp
