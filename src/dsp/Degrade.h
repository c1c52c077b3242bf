#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DspCommon.h"
#include "dsp/MonoBassSplitter.h"

namespace subrava::dsp
{
// Degrader: holds its sample-rate setting, a work buffer of twice the block and a state record per
// channel; it passes no audio.
class DegradeModule
{
public:
    // Returned to these values by reset.
    struct ChannelState
    {
        std::int64_t countA = 0;
        std::int64_t countB = 0;
        std::int32_t indexA = 0;
        double ratio = 1.0;
        std::int32_t indexB = 0;
    };

    DegradeModule() = default;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void setMonoSplitCutoff (double hz) noexcept { splitter.setSplitFrequency (hz); }

    juce::AudioBuffer<float> dryBuffer;
    float sampleRate = 44100.0f;
    // The raw percentage (5 to 100) once the parameters are pushed; 44100 only before that.
    std::atomic<float> sampleRatePercent { 44100.0f };
    std::atomic<int> quality { 1 };
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> monoSplit { true };
    juce::AudioBuffer<float> workBuffer;
    std::array<ChannelState, 2> channelStates {};
    MonoBassSplitter splitter;
    ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;

private:
    JUCE_DECLARE_NON_COPYABLE (DegradeModule)
};
} // namespace subrava::dsp
