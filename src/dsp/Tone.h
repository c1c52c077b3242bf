#pragma once

#include <array>
#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DspCommon.h"
#include "dsp/MonoBassSplitter.h"

namespace subrava::dsp
{
// Tone: holds its level, three vowel sets of three formants and a bank of formant filters (left
// pass-through); it passes no audio.
class ToneModule
{
public:
    using Filter = juce::dsp::IIR::Filter<float>;

    ToneModule() = default;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void setMonoSplitCutoff (double hz) noexcept { splitter.setSplitFrequency (hz); }

    juce::AudioBuffer<float> dryBuffer;
    float sampleRate = 44100.0f;
    std::atomic<int> quality { 1 };
    std::atomic<float> level { 0.0f }; // 0 to 100
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> monoSplit { true };
    // Quality factor and centre (Hz) of each formant, index by index; bandwidths of 60 to 160 Hz.
    std::array<float, 9> formantQ { 5.1f, 24.3f, 15.0f, 4.5f, 25.6f, 20.0f, 5.0f, 10.9f, 18.8f };
    std::array<float, 9> formantFrequencies { 660.0f, 1700.0f, 2400.0f, 270.0f, 2300.0f,
                                              3000.0f, 300.0f, 870.0f, 2250.0f };
    std::array<Filter, 18> formantFilters;
    MonoBassSplitter splitter;
    ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;

private:
    JUCE_DECLARE_NON_COPYABLE (ToneModule)
};
} // namespace subrava::dsp
