#pragma once

#include "dsp/BassStackWorker.h"
#include "dsp/DspCommon.h"
#include "dsp/FastRubberBandPitchShifter.h"
#include "dsp/PolyphaseDecimator.h"
#include "dsp/PolyphaseInterpolator.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace subrava::dsp
{
// The bass stack layer: the input one octave down, two octaves down, or both. Its output replaces its
// input and holds only the layer, scaled by the output gain and mix and delayed by `latencySamples`.
//
// The pitch shifters run at the host rate, brought down to 44.1 or 48 kHz above that, whatever the
// oversampling factor: their cost and their sound stay the same at every factor and every rate, and
// nothing above 24 kHz is shifted into the audible band. The module lowers its working-rate input to
// that rate and raises the shifted layers back with linear-phase filters of its own.
//
// The shifters' work runs on a worker thread (see BassStackWorker) unless `renderingOffline` is set. The
// layers wait one prepared block (at most `maxWorkerLeadBlock` samples at the shifters' rate) and a few
// milliseconds longer for it, in offline mode too, so that a bounce and a real-time render are the same
// audio at the same latency.
//
// Threads: `process` runs on the audio thread. `prepare`, `reset` and `release` run while the processor
// keeps the audio thread out. `setQuality` may run on any other thread at any time: it builds the new
// shifters first and holds the audio thread off only while it swaps them in; a block that meets the swap
// outputs silence instead of waiting.
class BassStackModule
{
public:
    BassStackModule();
    ~BassStackModule();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset() noexcept;
    void process (juce::AudioBuffer<float>& buffer) noexcept;

    // Ends the worker thread until the next prepare; blocks processed meanwhile do the work themselves.
    void release();

    // Rebuilds both shifters for a new quality (0 Fast, any other value High); before the first prepare it
    // only stores the value. Calls onLatencyChanged when latencySamples changed.
    void setQuality (int newQuality);

    // The rate the pitch shifters run at for a host rate: halved while above 48 kHz.
    static int shifterRateFor (double hostRate) noexcept;

    // The host renders offline: the audio thread works the shifters itself. Set by the audio thread,
    // before process.
    bool renderingOffline = false;

    // Both shifters' timing at the shifter rate for `hostRate` and the current quality is known (measured,
    // not waited for): the first preparation at a shifter rate measures it (see FastRubberBandPitchShifter).
    bool isTimingKnown (double hostRate) const;

    // Called by setQuality (on its thread, outside the module's locks) when latencySamples changed.
    std::function<void()> onLatencyChanged;

    // The oversampling factor of the working rate the module is prepared at: set before prepare.
    int oversamplingFactor = 1;

    // Written by prepare only; read by the other calls.
    float sampleRate = 44100.0f; // module rate of the last prepare
    int shifterRate = 44100;     // the pitch shifters' rate
    int numChannels = 1;         // channels the module processes; the rest of a block is silenced
    int workerLead = 0;          // shifter samples the layers wait for the worker: a block and a margin

    // The worker's time beyond one block to finish the steps a block completed.
    static constexpr double workerMarginSeconds = 0.0023;

    // The longest block, at the shifters' rate, that the worker's lead covers. Hosts prepare with their
    // largest block, often 4096 or 8192 samples whatever they play, and every track would wait for that;
    // the audio thread works what a longer block needs beyond the lead itself.
    static constexpr int maxWorkerLeadBlock = 512;

    std::atomic<int> quality { 1 };     // changed only through setQuality
    std::atomic<float> octave { 0.0f }; // 0 one octave down, 1 two octaves down, 2 both, else the aligned input
    std::atomic<float> mix { 0.0f };
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<bool> solo { false }; // read by the processor only

    // Delay of the layer's notes behind the input at the module rate (both octaves land on it), the rate
    // conversion included; 0 while the rate is one the shifters refuse.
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

    Shifters buildShifters (int rateHz, int channelCount, int lead) const;
    void swapIn (Shifters& replacement) noexcept;
    void processSegment (juce::AudioBuffer<float>& buffer, int start, int length, int channels, int& scopePosition,
                         int& scopeRemaining) noexcept;

    // Shifters, delays and work buffers belong to the audio thread while it holds processLock.
    Shifters shifters;
    PolyphaseDecimator decimator;
    PolyphaseInterpolator oneDownInterpolator;
    PolyphaseInterpolator twoDownInterpolator;
    juce::AudioBuffer<float> oneDownBuffer; // the layers at the working rate
    juce::AudioBuffer<float> twoDownBuffer;
    std::vector<float> shifterStorage; // the input and both layers at the shifters' rate
    std::vector<float*> shifterInput;
    std::vector<float*> shifterOneDown;
    std::vector<float*> shifterTwoDown;
    std::vector<const float*> segmentInput; // the segment's channels, silence beyond the block's
    std::vector<float> silentInput;
    Delay inputDelay;
    int segmentSize = 1;

    // Snapshot of the parameters for the block being processed.
    float octaveChoice = 0.0f;
    float inputGain = 1.0f;
    float outputGain = 1.0f;

    juce::SpinLock processLock; // held by process for a block, by the writers only to swap state
    std::mutex rebuildMutex;    // one prepare or setQuality at a time

    // Works the shifters; it points at them only between swapIn calls.
    BassStackWorker worker;

    JUCE_DECLARE_NON_COPYABLE (BassStackModule)
};
} // namespace subrava::dsp
