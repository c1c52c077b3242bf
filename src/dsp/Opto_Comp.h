#pragma once

#include <array>
#include <atomic>
#include <vector>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DspCommon.h"
#include "dsp/MonoBassSplitter.h"

namespace subrava::dsp
{
// Opto-style compressor driven by one peak control (40 to 100): holds the control, two tables of
// five settings per control step and a per-sample work space; it passes no audio.
class OptoCompModule
{
public:
    static constexpr int numSteps = 13;
    using SettingsRow = std::array<float, 5>;
    using SettingsTable = std::array<SettingsRow, numSteps>;

    OptoCompModule();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void setMonoSplitCutoff (double hz) noexcept { splitter.setSplitFrequency (hz); }

    juce::AudioBuffer<float> dryBuffer;
    float sampleRate = 44100.0f;
    std::atomic<int> quality { 1 };
    std::atomic<float> peak { 40.0f }; // 40 to 100
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> monoSplit { true };
    std::array<float, 4> fixedSettings { -30.0f, 1.0f, 1.0f, 200.0f };
    // Room for one block plus one value after prepare; empty after reset.
    std::vector<float> workBuffer;
    std::array<float, numSteps> peakSteps {}; // 40, 45, ... 100
    SettingsTable settingsTableA {};          // row i belongs to peakSteps[i]
    SettingsTable settingsTableB {};
    MonoBassSplitter splitter;
    ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;

private:
    JUCE_DECLARE_NON_COPYABLE (OptoCompModule)
};
} // namespace subrava::dsp
