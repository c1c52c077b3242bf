#pragma once

#include "dsp/DspCommon.h"
#include "dsp/FastRubberBandPitchShifter.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace subrava::dsp
{
// The bass stack layer: the input one octave down, two octaves down, or both. Its output replaces its
// input and holds only the layer, scaled by the output gain and mix and delayed by `latencySamples`.
//
// Threads: `process` runs on the audio thread. `prepare` and `reset` run while the processor keeps the
// audio thread out. `setQuality` may run on any other thread at any time: it builds the new shifters
// first and holds the audio thread off only while it swaps them in; a block that meets the swap outputs
// silence instead of waiting.
class BassStackModule
{
public:
    BassStackModule();
    ~BassStackModule();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;
    void process (juce::AudioBuffer<float>& buffer) noexcept;

    // Rebuilds both shifters for a new quality (0 Fast, any other value High); before the first prepare it
    // only stores the value. Calls onLatencyChanged when latencySamples changed.
    void setQuality (int newQuality);

    // The first preparation at a module rate measures how the pitch shifters time their layers there
    // (see FastRubberBandPitchShifter), which takes up to a few hundred milliseconds at the highest rates.
    // This measures a rate the module may be prepared at later on a background thread, for the current
    // quality, so that preparation is quick when it comes.
    void measureInBackground (double moduleRate) const;

    // Both shifters' timing at `moduleRate` for the current quality is known (measured, not waited for).
    bool isTimingKnown (double moduleRate) const;

    // Called by setQuality (on its thread, outside the module's locks) when latencySamples changed.
    std::function<void()> onLatencyChanged;

    // Written by prepare only; read by the other calls.
    float sampleRate = 44100.0f; // module rate of the last prepare
    int numChannels = 1;         // channels the module processes; the rest of a block is silenced

    std::atomic<int> quality { 1 };     // changed only through setQuality
    std::atomic<float> octave { 0.0f }; // 0 one octave down, 1 two octaves down, 2 both, else the aligned input
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> solo { false }; // read by the processor only

    // Delay of the layer's notes behind the input at the module rate (both octaves land on it); 0 while
    // the rate is one the shifters refuse.
    std::atomic<int> latencySamples { 0 };

    static constexpr float pitchScaleOneDown = 0.5f;
    static constexpr float pitchScaleTwoDown = 0.25f;

    // [0] the aligned input, [1] one octave down, [2] two octaves down, after the output gain.
    std::array<ScopeSamples, 3> scopeBuffers {};
    std::atomic<int> scopeWriteIndex { 0 };
    bool scopeEnabled = true;

private:
    using Delay = juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>;
    using Shifter = FastRubberBandPitchShifter;

    struct Shifters
    {
        std::unique_ptr<Shifter> oneDown;
        std::unique_ptr<Shifter> twoDown;
    };

    Shifters buildShifters (float rateHz, int channelCount) const;
    void swapIn (Shifters& replacement) noexcept;
    void processSegment (juce::AudioBuffer<float>& buffer, int start, int length, int channels, int& scopePosition,
                         int& scopeRemaining) noexcept;

    // Shifters, delays and work buffers belong to the audio thread while it holds processLock.
    Shifters shifters;
    juce::AudioBuffer<float> oneDownBuffer;
    juce::AudioBuffer<float> twoDownBuffer;
    Delay inputDelay;
    int segmentSize = 1;

    // Snapshot of the parameters for the block being processed.
    float octaveChoice = 0.0f;
    float inputGain = 1.0f;
    float outputGain = 1.0f;

    juce::SpinLock processLock; // held by process for a block, by the writers only to swap state
    std::mutex rebuildMutex;    // one prepare or setQuality at a time

    JUCE_DECLARE_NON_COPYABLE (BassStackModule)
};
} // namespace subrava::dsp
