#pragma once
// placeholder until the module lands
#include <functional>
#include <juce_dsp/juce_dsp.h>
#include "dsp/DspCommon.h"

namespace subrava::dsp
{
class BassStackModule
{
public:
    void prepare (juce::dsp::ProcessSpec&) {}
    void reset() {}
    void process (juce::AudioBuffer<float>&) {}
    void setQuality (int) {}
    std::function<void()> onLatencyChanged;
    int latencySamples = 0;
    std::atomic<int> quality { 1 };
    std::atomic<float> octave { 0.0f };
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> solo { false };
    std::array<subrava::dsp::ScopeSamples, 3> scopeBuffers {};
    std::atomic<int> scopeWriteIndex { 0 };
};
} // namespace subrava::dsp
