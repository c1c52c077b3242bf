#pragma once

#include "dsp/DspCommon.h"
#include "dsp/PitchMPM.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>

namespace subrava::dsp
{
// The sub layer: tracks the pitch of the input and plays a sine on the detected note's pitch class in
// the octave C1 to B1, gliding between notes and fading in and out with the detection. Its output
// replaces its input on every channel.
//
// Detection runs on a ring of decimated, band-limited samples whose rate does not depend on the
// oversampling factor, so the tracker sees the same signal at the same moments at every factor.
class SubEngineModule
{
public:
    SubEngineModule() = default;

    // Reads `oversamplingFactor` and `glideMs`; sizes every buffer for spec.maximumBlockSize and measures
    // `onsetDelaySamples`.
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept { phase = 0.0f; }
    void process (juce::AudioBuffer<float>& buffer) noexcept;

    // Parameters, written by the processor from any thread.
    std::atomic<int> oversamplingFactor { 1 }; // the processor's oversampling factor; read by prepare
    std::atomic<int> quality { 1 };            // not used by the module
    std::atomic<float> glideMs { 5.0f };       // glide and fade time; read by prepare
    std::atomic<float> mix { 0.0f };           // 0 to 1; the processor skips the module at 0.005 or less
    std::atomic<float> inputGainDb { 0.0f };   // not used by the module
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<int> wave { 0 };      // not used by the module: the oscillator is always a sine
    std::atomic<bool> solo { false }; // read by the processor only

    // How much later than a bass note the sine reaches half its level, beyond the note's own rise, in
    // samples at the module rate: the time the tracker needs to find the note, and the fade-in. Measured
    // by prepare on a fresh module of the same set-up; the processor feeds the module this much earlier
    // than the other layers so that the sine lands with them.
    std::atomic<int> onsetDelaySamples { 0 };

    // Scope ring of the output after the output gain, before the mix; read by the editor.
    ScopeSamples scopeBuffer {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;

    // Detection state, readable for inspection. Only the audio thread and prepare write it.
    static constexpr int analysisSize = 1024;
    static constexpr int historySize = 3;
    static constexpr float peakThreshold = 0.15f;
    static constexpr float semitoneRatio = 1.0594631f;

    juce::Array<float> pitchHistory; // the last detection results, newest first; -1 for none
    float phase = 0.0f;              // oscillator phase in radians
    juce::LinearSmoothedValue<float> frequencyRamp;
    juce::LinearSmoothedValue<float> gateRamp;
    int decimationFactor = 4; // module samples per analysis sample
    int detectInterval = 40;  // module samples between detection attempts
    int detectCounter = 0;

private:
    void configure (const juce::dsp::ProcessSpec& spec);
    static int measureOnsetDelay (const juce::dsp::ProcessSpec& spec, float glideMs);

    void runDetection (int numSamples) noexcept;
    void resetFilters() noexcept;
    void attemptDetection() noexcept;
    void fadeOut() noexcept { gateRamp.setTargetValue (0.0f); }
    float synthesiseSample() noexcept;

    juce::AudioBuffer<float> detectorBuffer;
    float sampleRate = 44100.0f;
    PitchMPM pitchDetector;
    juce::AudioBuffer<float> analysisBuffer; // ring of decimated samples, oldest at the write position
    juce::AudioBuffer<float> analysisWindow; // the ring in time order, as the tracker reads it
    int decimationCounter = 0;

    // The last measurement of onsetDelaySamples, and what it was measured for.
    double measuredOnsetDelaySeconds = 0.0;
    double measuredHostRate = 0.0;
    float measuredGlideMs = 0.0f;

    std::array<juce::dsp::IIR::Filter<float>, 3> highPassFilters;
    std::array<juce::dsp::IIR::Filter<float>, 3> lowPassFilters;
    juce::ReferenceCountedArray<juce::dsp::IIR::Coefficients<float>> highPassCoefficients;
    juce::ReferenceCountedArray<juce::dsp::IIR::Coefficients<float>> lowPassCoefficients;

    JUCE_DECLARE_NON_COPYABLE (SubEngineModule)
};
} // namespace subrava::dsp
