#pragma once

#include "dsp/ShifterTimingCache.h"
#include "dsp/SpscRing.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace RubberBand
{
class RubberBandStretcher;
}

namespace subrava::dsp
{
// Shifts the pitch of a multichannel stream by a fixed scale in real time, without changing its
// duration. Its work has three stages, so that the stretcher's bursts can be done on another thread:
// `push` takes the input into FIFOs, `workStep` feeds the stretcher one step of it and moves what it gives
// into the output FIFOs, and `pull` reads exactly as many samples as were pushed, `getLatencySamples()`
// later. `process` does all three on the calling thread.
//
// The stretcher is always fed in the steps it asks for (the finer engine does one analysis frame per
// step, and its steps do not depend on what it is fed), never in pieces cut by the caller's blocks: the
// shifted stream is the same, sample for sample, whatever the block sizes and whichever thread works.
//
// Timing: a shifted note reaches the output getLatencySamples() after it reached the input, judged
// where its level rises through half (the way a listener places a bass note). The stretcher's own
// figures for its delay are only approximate, so the delay is measured: a stretcher of the same set-up
// runs a few bass notes once per process and set-up (see ShifterTimingCache). The output FIFOs start with
// enough silence to put the notes at the chosen latency and never to run dry while every step the input
// allows has been worked.
//
// Construction allocates and, the first time a set-up is used, measures it (up to a few hundred
// milliseconds at the highest rates): build it off the audio thread. No call after it allocates, locks
// or throws. Threads: `push` and `pull` belong to one thread (the audio thread), `workStep` to one thread
// at a time, handed over with release/acquire ordering (see BassStackWorker); `hasStepReady` and
// `getOutputReady` may be called from the pushing thread while another one works.
class FastRubberBandPitchShifter
{
public:
    using Timing = ShifterTimingCache::Timing;

    // Throws std::invalid_argument ("Invalid parameters for FastRubberBandPitchShifter") for a rate
    // outside 1..384000 Hz, a channel count outside 1..32 or a pitch scale that is not a finite value in
    // (0, 8]; std::runtime_error ("RubberBandStretcher initialization failed") if the stretcher cannot be
    // set up. Quality 0 selects the fast option set, any other value the high-quality one. A latency
    // below the set-up's minimum gives the minimum.
    FastRubberBandPitchShifter (int sampleRate, size_t numChannels, float pitchScale, int quality, int latency = 0);
    ~FastRubberBandPitchShifter();

    // Reads numSamples from each of the first numChannels input channels and writes as many into each of
    // the first numChannels output channels; input and output may be the same arrays. Calls of more than
    // maxSamplesPerCall samples (or with a null input) write silence.
    void process (const float* const* input, float* const* output, int numSamples) noexcept;

    // Appends numSamples (at most maxSamplesPerCall) of each channel to the input; a null channel is silence.
    void push (const float* const* input, int numSamples) noexcept;

    // Feeds the stretcher its next step and moves its output on; false (and nothing done) while the input
    // does not yet hold a whole step.
    bool workStep() noexcept;

    // The input holds the next step, so workStep would do something.
    bool hasStepReady() const noexcept;

    // Output samples ready for pull.
    int getOutputReady() const noexcept;

    // Writes the next numSamples (at most maxSamplesPerCall) of the shifted stream into each channel that is
    // not null. Samples not ready (only if the work was not done) are written as silence, and as many
    // samples arriving later are dropped, so that the stream keeps its timing.
    void pull (float* const* output, int numSamples) noexcept;

    // Delay of the shifted notes behind the input, in samples.
    int getLatencySamples() const noexcept { return latencySamples; }

    // The measured timing of a set-up (measured on the calling thread the first time, then remembered),
    // and the least latency a shifter of that set-up can have.
    static Timing timingFor (int sampleRate, float pitchScale, int quality);
    static int minimumLatencyFor (int sampleRate, float pitchScale, int quality);

    // The set-up's timing is measured already, so building a shifter of it does not wait.
    static bool isTimingKnown (int sampleRate, float pitchScale, int quality);

    // Measures a set-up now, without the cache; nothing if `stop` is raised first.
    static std::optional<Timing> measureTiming (int sampleRate, float pitchScale, int quality,
                                                const std::atomic<bool>& stop);

    static constexpr int maxSamplesPerCall = 8192;
    static constexpr int maxSampleRate = 384000;
    static constexpr size_t maxChannels = 32;

    static bool isValidSetup (int sampleRate, size_t numChannels, float pitchScale) noexcept;
    static int stretcherOptionsFor (int quality, float pitchScale) noexcept;
    static size_t blockSizeFor (int sampleRate) noexcept;

    const int sampleRate;
    const size_t numChannels;
    const float pitchScale;
    const int options;
    const size_t blockSize;       // the chunk the warm-up and the timing measurement push at a time
    const size_t headroomSamples; // 20 ms; enters only the FIFO capacity
    size_t fifoCapacity = 0;      // of each output FIFO
    size_t startPad = 0;          // the stretcher's preferred start pad
    size_t startDelay = 0;        // the stretcher's start delay

private:
    struct Untimed
    {
    };

    // A stretcher with its FIFOs and nothing in them, for measuring a set-up.
    FastRubberBandPitchShifter (int sampleRate, size_t numChannels, float pitchScale, int quality, Untimed);

    static ShifterTimingCache::SetUp setUpFor (int sampleRate, float pitchScale, int quality) noexcept;
    static int minimumLatency (const Timing& timing) noexcept;

    void setUpStretcher();
    void allocateChannels (size_t outputCapacity, size_t inputCapacity);
    void resetStretcher() noexcept;
    void startAt (const Timing& timing);
    int nextStepSize() noexcept;
    void workReadySteps() noexcept;

    // Pushes `length` samples of silence and works every step they complete.
    void runOnSilence (int length) noexcept;

    std::unique_ptr<RubberBand::RubberBandStretcher> stretcher;
    std::vector<std::unique_ptr<SpscRing>> inputFifos;
    std::vector<std::unique_ptr<SpscRing>> outputFifos;
    std::vector<std::vector<float>> stepBuffers; // one step of input, then what the stretcher gives
    std::vector<float> silence;                  // maxSamplesPerCall zeros, pushed for missing input channels
    std::vector<float*> stepPointers;

    int latencySamples = 0;

    // The working side (owned by whichever thread works): samples fed to and moved out of the stretcher
    // since it was made, the most the moved samples ever trailed the input at a point where output could
    // be due, and the size of the next step, which the pushing side reads to tell whether work is ready.
    long long fedTotal = 0;
    long long movedTotal = 0;
    long long worstLag = 0;
    std::atomic<int> stepSize { 0 };

    // The pushing side: samples pushed since the stretcher was made, and output slots the FIFOs could not
    // fill (only if the work was not done in time): the samples that arrive for them later are dropped.
    long long pushedTotal = 0;
    int missedSamples = 0;

    JUCE_DECLARE_NON_COPYABLE (FastRubberBandPitchShifter)
};
} // namespace subrava::dsp
