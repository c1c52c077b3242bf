#pragma once

#include <array>
#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DspCommon.h"
#include "dsp/FilterStates.h"
#include "dsp/FxModuleFrame.h"
#include "dsp/MonoBassSplitter.h"

namespace subrava::dsp
{
// The body of the two low EQ modules, LoShelf and LoBand, whose code is the same: a frequency and a
// gain, a filter pair (left pass-through) and a fixed Q; they pass no audio. Each module is a class of
// its own that derives from this body with itself as `Module`, so no two modules share a base.
template <typename Module>
class LowEqFxModule
{
public:
    using Filter = juce::dsp::IIR::Filter<float>;

    void prepare (const juce::dsp::ProcessSpec& spec)
    {
        prepareFxModule (*this, spec, [this] { clearFilterStates (filters); });
    }

    void reset()
    {
        resetFxModule (*this, [this] { clearFilterStates (filters); });
    }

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

protected:
    LowEqFxModule() = default;
    ~LowEqFxModule() = default;

private:
    JUCE_DECLARE_NON_COPYABLE (LowEqFxModule)
};
} // namespace subrava::dsp
