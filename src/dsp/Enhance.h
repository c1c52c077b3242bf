#pragma once

#include <array>
#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DspCommon.h"
#include "dsp/MonoBassSplitter.h"

namespace subrava::dsp
{
// Enhancer: two band-pass pairs, one an octave below `frequency` (Q 0.4) and one at it (Q 0.3). The
// filters are designed at each prepare and reset; the module passes no audio.
class EnhanceModule
{
public:
    using Filter = juce::dsp::IIR::Filter<float>;

    EnhanceModule() = default;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void setMonoSplitCutoff (double hz) noexcept { splitter.setSplitFrequency (hz); }

    // Designs the four band-passes for the current `frequency` and working rate, in place in each
    // filter's coefficient object. Not for the audio thread.
    void _updateEQCurves();

    juce::AudioBuffer<float> dryBuffer;
    float sampleRate = 44100.0f;
    std::atomic<int> quality { 1 };
    std::atomic<float> frequency { 500.0f }; // Hz, 20 to 500
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> monoSplit { true };
    std::atomic<float> gain { 24.0f }; // 0 to 48
    std::array<Filter, 4> eqFilters;
    MonoBassSplitter splitter;
    ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;

private:
    void clearFiltersAndRedesign();

    JUCE_DECLARE_NON_COPYABLE (EnhanceModule)
};
} // namespace subrava::dsp
