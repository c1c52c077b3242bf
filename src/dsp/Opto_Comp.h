#pragma once
// placeholder until the module lands
#include <juce_dsp/juce_dsp.h>
#include "dsp/DspCommon.h"

namespace subrava::dsp
{
class OptoCompModule
{
public:
    void prepare (juce::dsp::ProcessSpec&) {}
    void reset() {}
    void setMonoSplitCutoff (double) {}

    std::atomic<int> quality { 1 };
    std::atomic<float> peak { 40.0f };
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> monoSplit { true };
    subrava::dsp::ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
};
} // namespace subrava::dsp
