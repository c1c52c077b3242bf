#pragma once

#include <array>
#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DspCommon.h"
#include "dsp/MonoBassSplitter.h"

namespace subrava::dsp
{
// Low shelf: holds its frequency and gain, a filter pair (left pass-through) and its Q; it passes
// no audio.
class LoShelfModule
{
public:
    using Filter = juce::dsp::IIR::Filter<float>;

    LoShelfModule() = default;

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
    std::atomic<float> gain { 0.0f }; // dB, -24 to 24
    std::array<Filter, 2> filters;
    float q = 1.5f; // fixed
    MonoBassSplitter splitter;
    ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;

private:
    JUCE_DECLARE_NON_COPYABLE (LoShelfModule)
};
} // namespace subrava::dsp
