#pragma once

#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DriveProcessor.h"
#include "dsp/DspCommon.h"
#include "dsp/HissProcessor.h"
#include "dsp/MonoBassSplitter.h"
#include "dsp/SaturationProcessor.h"

namespace subrava::dsp
{
// Tape stage: a drive, a saturation and a hiss block, all set from one amount control. It holds its
// settings and blocks but passes no audio.
class TapeModule
{
public:
    TapeModule() = default;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void setMonoSplitCutoff (double hz) noexcept { splitter.setSplitFrequency (hz); }

    // Sets the amount (0 to 100) and the blocks' settings: the drive ramps towards the amount's gain,
    // the saturation drive and the hiss level take their fixed values, and `saturation` and `hiss`
    // return to 50 and 20. Allocates nothing.
    void setAmt (float amt) noexcept;

    juce::AudioBuffer<float> dryBuffer;
    float sampleRate = 44100.0f;
    std::atomic<int> quality { 1 };
    std::atomic<float> amount { 50.0f };
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> monoSplit { true };
    std::atomic<float> saturation { 50.0f }; // 0 to 100
    std::atomic<float> hiss { 20.0f };       // 0 to 40
    DriveProcessor driveProcessor;
    SaturationProcessor saturationProcessor;
    HissProcessor hissProcessor;
    MonoBassSplitter splitter;
    ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;

private:
    JUCE_DECLARE_NON_COPYABLE (TapeModule)
};
} // namespace subrava::dsp
