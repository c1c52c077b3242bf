#pragma once

#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DspCommon.h"
#include "dsp/MonoBassSplitter.h"

namespace subrava::dsp
{
// FET-style compressor: holds its threshold, attack, release and ratio and a level detector's
// state; it passes no audio.
class FETCompModule
{
public:
    FETCompModule() = default;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void setMonoSplitCutoff (double hz) noexcept { splitter.setSplitFrequency (hz); }

    juce::AudioBuffer<float> dryBuffer;
    float sampleRate = 44100.0f;
    std::atomic<int> quality { 1 };
    std::atomic<int> threshold { -20 }; // whole dB, -60 to 0
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> monoSplit { true };
    std::atomic<float> attack { 0.01f }; // 0.01 to 10
    std::atomic<float> release { 0.3f }; // 0.01 to 10
    std::atomic<int> ratio { 0 };        // 0: 4, 1: 8, 2: 12, 3: 20
    bool detectorActive = false;
    float detectorLevel = 0.0f;
    MonoBassSplitter splitter;
    ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;

private:
    JUCE_DECLARE_NON_COPYABLE (FETCompModule)
};
} // namespace subrava::dsp
