#pragma once

#include "dsp/SpscRing.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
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
// A new shifter is primed with silence before it is handed over, and its FIFOs start with enough
// silence in hand that they never run dry once output has begun; that reserve is part of
// getLatencySamples(), so the latency is the delay its output really has.
//
// Construction allocates and may take a while (priming): build it off the audio thread. `process`
// never allocates, locks or throws; one object is used by one thread at a time.
class FastRubberBandPitchShifter
{
public:
    // Throws std::invalid_argument ("Invalid parameters for FastRubberBandPitchShifter") for a rate
    // outside 1..384000 Hz, a channel count outside 1..32 or a pitch scale that is not a finite value in
    // (0, 8]; std::runtime_error ("RubberBandStretcher initialization failed") if the stretcher cannot be
    // set up. Quality 0 selects the fast option set, any other value the high-quality one.
    FastRubberBandPitchShifter (int sampleRate, size_t numChannels, float pitchScale, int quality);
    ~FastRubberBandPitchShifter();

    // Reads numSamples from each of the first numChannels input channels and writes as many into each of
    // the first numChannels output channels; input and output may be the same arrays. Calls of more than
    // maxSamplesPerCall samples (or with a null input) write silence.
    void process (const float* const* input, float* const* output, int numSamples) noexcept;

    // Delay of the output behind the input, in samples.
    int getLatencySamples() const noexcept { return (int) (startPad + startDelay + reserveSamples); }

    static constexpr int maxSamplesPerCall = 8192;
    static constexpr int maxSampleRate = 384000;
    static constexpr size_t maxChannels = 32;

    static bool isValidSetup (int sampleRate, size_t numChannels, float pitchScale) noexcept;
    static int stretcherOptionsFor (int quality, int sampleRate) noexcept;
    static size_t blockSizeFor (int sampleRate) noexcept;

    const int sampleRate;
    const size_t numChannels;
    const float pitchScale;
    const int options;
    const size_t blockSize;       // largest chunk processed at a time
    const size_t headroomSamples; // 20 ms; enters only the FIFO capacity
    size_t fifoCapacity = 0;
    size_t startPad = 0;       // the stretcher's preferred start pad
    size_t startDelay = 0;     // the stretcher's start delay
    size_t reserveSamples = 0; // silence kept in hand beyond the stretcher's own delay

private:
    void setUpStretcher();
    void allocateChannels (size_t capacity);
    void resetStretcher() noexcept;
    void prime();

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

    JUCE_DECLARE_NON_COPYABLE (FastRubberBandPitchShifter)
};
} // namespace subrava::dsp
