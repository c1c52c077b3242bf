#pragma once

#include <atomic>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DspCommon.h"
#include "dsp/MonoBassSplitter.h"
#include "dsp/xddsp/Parameters.h"
#include "dsp/xddsp/PhaseRotatorDSP.h"

namespace subrava::dsp
{
// Phase rotator: turns the phase of every frequency component by `angle`. Its graph is kept sized,
// partitioned and set to the angle with the chain, though the module takes no part in the audio path.
class PhasedModule
{
public:
    PhasedModule() = default;

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void setMonoSplitCutoff (double hz) noexcept;

    // Takes the angle in degrees, limited to -180 to 180. Must not run at the same time as prepare or
    // reset (it writes the graph's angle).
    void setAngleDegrees (float degrees) noexcept;

    juce::AudioBuffer<float> dryBuffer;
    XDDSP::Parameters dspParameters; // declared before the graph: its listeners need it
    XDDSP::PhaseRotatorDSP dsp { dspParameters };
    float sampleRate = 44100.0f;
    std::atomic<int> quality { 1 };
    std::atomic<float> angle { 0.0f }; // radians, -pi to pi
    int hilbertVariant = 0;            // 0 all-pass pair; 1, 2, 3 FIR of 255, 1023, 2047 taps
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> monoSplit { true };
    MonoBassSplitter splitter;
    ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;

private:
    void applyAngle (float radians) noexcept;

    // The graph is wired to its own members by address.
    JUCE_DECLARE_NON_COPYABLE (PhasedModule)
};
} // namespace subrava::dsp
