#pragma once

#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DspCommon.h"
#include "dsp/MonoBassSplitter.h"

namespace subrava::dsp
{
// Stereo width: holds its amount and a delay line whose delay (2 to 15 ms) the amount sets at each
// preparation; it passes no audio.
class WidthModule
{
public:
    WidthModule() = default;

    // Reads `amount`: a later change of it reaches the delay at the next preparation.
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void setMonoSplitCutoff (double hz) noexcept { splitter.setSplitFrequency (hz); }

    juce::AudioBuffer<float> dryBuffer;
    float sampleRate = 44100.0f;
    std::atomic<int> quality { 1 };
    std::atomic<float> amount { 50.0f }; // 0 to 100
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> monoSplit { true };
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> delayLine;
    float minDelaySeconds = 0.002f;
    float maxDelaySeconds = 0.015f;
    float spareSettingA = 100.0f;
    float spareSettingB = 300.0f;
    MonoBassSplitter splitter;
    ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;

private:
    JUCE_DECLARE_NON_COPYABLE (WidthModule)
};
} // namespace subrava::dsp
