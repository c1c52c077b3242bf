#pragma once
// placeholder until the module lands
#include <juce_dsp/juce_dsp.h>
#include "dsp/DspCommon.h"

namespace subrava::dsp
{
class SubEngineModule
{
public:
    void prepare (juce::dsp::ProcessSpec&) {}
    void reset() {}
    void process (juce::AudioBuffer<float>&) {}
    std::atomic<int> oversamplingFactor { 1 };
    std::atomic<int> quality { 1 };
    std::atomic<float> glideMs { 5.0f };
    std::atomic<int> wave { 0 };
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> solo { false };
    subrava::dsp::ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
};
} // namespace subrava::dsp
