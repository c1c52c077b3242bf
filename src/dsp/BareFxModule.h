#pragma once

#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DspCommon.h"
#include "dsp/FxModuleFrame.h"
#include "dsp/MonoBassSplitter.h"

namespace subrava::dsp
{
// The FX module skeleton with nothing of its own but its parameter fields, for the modules that only
// hold their settings and pass no audio (Warmth, Balance, Bitcrush, Odd Sat, Even Sat). Each of them is
// a class of its own that derives from this body with itself as `Module`, so no two modules share a
// base, and declares only its parameter fields; its operations are exactly the skeleton's.
template <typename Module>
class BareFxModule
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec) { prepareFxModule (*this, spec); }
    void reset() { resetFxModule (*this); }
    void setMonoSplitCutoff (double hz) noexcept { splitter.setSplitFrequency (hz); }

    juce::AudioBuffer<float> dryBuffer;
    float sampleRate = 44100.0f;
    std::atomic<int> quality { 1 };
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> monoSplit { true };
    MonoBassSplitter splitter;
    ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;

protected:
    BareFxModule() = default;
    ~BareFxModule() = default;

private:
    JUCE_DECLARE_NON_COPYABLE (BareFxModule)
};
} // namespace subrava::dsp
