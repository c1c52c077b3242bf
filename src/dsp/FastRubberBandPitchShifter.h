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
// duration. Every call consumes exactly the samples it is given and writes exactly as many: the
// stretcher's irregular output goes through one FIFO per channel.
//
// Timing: a shifted note reaches the output getLatencySamples() after it reached the input, judged
// where its level rises through half (the way a listener places a bass note). The stretcher's own
// figures for its delay are only approximate, so the delay is measured: a stretcher of the same set-up
// runs a few bass notes once per process and set-up (see ShifterTimingCache). The FIFOs start with enough
// silence to put the notes at the chosen latency and to never run dry on the stretcher's bursts.
//
// Construction allocates and, the first time a set-up is used, measures it (up to a few hundred
// milliseconds at the highest rates): build it off the audio thread. `process` never allocates, locks or
// throws; one object is used by one thread at a time.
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
    const size_t blockSize;       // largest chunk processed at a time
    const size_t headroomSamples; // 20 ms; enters only the FIFO capacity
    size_t fifoCapacity = 0;
    size_t startPad = 0;   // the stretcher's preferred start pad
    size_t startDelay = 0; // the stretcher's start delay

private:
    struct Untimed
    {
    };

    // A stretcher with its FIFOs and nothing in them, for measuring a set-up.
    FastRubberBandPitchShifter (int sampleRate, size_t numChannels, float pitchScale, int quality, Untimed);

    static ShifterTimingCache::SetUp setUpFor (int sampleRate, float pitchScale, int quality) noexcept;
    static int minimumLatency (const Timing& timing, size_t blockSize) noexcept;

    void setUpStretcher();
    void allocateChannels (size_t capacity);
    void resetStretcher() noexcept;
    void startAt (int latency, const Timing& timing);

    // Feeds samples [offset, offset + length) of each source (null = silence; length at most blockSize)
    // and moves what the stretcher has ready into the FIFOs; returns the number of samples moved.
    int feedChunk (const float* const* sources, int offset, int length) noexcept;
    void deliverChunk (int start, int length) noexcept;

    std::unique_ptr<RubberBand::RubberBandStretcher> stretcher;
    std::vector<std::unique_ptr<SpscRing>> outputFifos;
    std::vector<std::vector<float>> scratchBuffers;
    std::vector<float> silence; // blockSize zeros, fed for missing input channels
    std::vector<const float*> processPointers;
    std::vector<const float*> inputPointers;
    std::vector<float*> outputPointers;
    std::vector<float*> retrievePointers;

    int latencySamples = 0;

    // Samples fed to and moved out of the stretcher since it was made, and the most the moved samples
    // ever trailed the fed ones at a point where the output could be due.
    long long fedTotal = 0;
    long long movedTotal = 0;
    long long worstLag = 0;

    // Output slots the FIFOs could not fill (only if the stretcher ever trails more than it was measured
    // to): the samples that arrive for them later are dropped, so the layer keeps its timing.
    int missedSamples = 0;

    JUCE_DECLARE_NON_COPYABLE (FastRubberBandPitchShifter)
};
} // namespace subrava::dsp
