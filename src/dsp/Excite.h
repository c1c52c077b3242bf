/*
 * Holds the exciter's parameter atomics and its running state, which reset in Excite.cpp returns
 * to fixed values.
 */
#pragma once

#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DspCommon.h"
#include "dsp/MonoBassSplitter.h"

namespace subrava::dsp
{
// Exciter: holds its level and its exciter state; it passes no audio.
class ExciteModule
{
public:
    ExciteModule() = default;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void setMonoSplitCutoff (double hz) noexcept { splitter.setSplitFrequency (hz); }

    juce::AudioBuffer<float> dryBuffer;
    float sampleRate = 44100.0f;
    // These parameter atomics are written by the processor on whichever thread changed them, and
    // process loads each once per block with relaxed order.
    std::atomic<int> quality { 1 };
    std::atomic<float> level { 20.0f };
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> monoSplit { true };
    float exciteFrequency = 5000.0f; // Hz
    float exciteState = 0.0f;
    // Its value before the first reset differs from the one reset restores, so code reading it
    // must not assume either.
    float exciteGain = 1.0f;              // 0 once reset
    juce::AudioBuffer<float> workBufferA; // never sized
    juce::AudioBuffer<float> workBufferB;
    MonoBassSplitter splitter;
    ScopeSamples scopeBuffer {};
    // writeScope stores this index last, after the samples, so a reader that loads it first sees
    // the samples written before it.
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;

private:
    JUCE_DECLARE_NON_COPYABLE (ExciteModule)
};
} // namespace subrava::dsp
