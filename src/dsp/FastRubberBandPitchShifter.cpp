#include "dsp/FastRubberBandPitchShifter.h"

#include <rubberband/RubberBandStretcher.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace subrava::dsp
{
namespace
{
using Stretcher = RubberBand::RubberBandStretcher;

constexpr int maxFeedStep = 2048;
constexpr int maxRetrieval = 2048;
constexpr int fallbackRequest = 512;
constexpr int idleFeedStep = 64;
constexpr size_t fifoSlack = 4096;

size_t headroomFor (int sampleRate) noexcept
{
    return sampleRate > 0 ? (size_t) ((float) sampleRate * 0.02f) : 0;
}
} // namespace

bool FastRubberBandPitchShifter::isValidSetup (int rate, size_t channels, float scale) noexcept
{
    return rate >= 1 && rate <= maxSampleRate
           && channels >= 1 && channels <= maxChannels
           && std::isfinite (scale) && scale > 0.0f && scale <= 8.0f;
}

int FastRubberBandPitchShifter::stretcherOptionsFor (int quality, int rate) noexcept
{
    // The fast set smooths transients too: with the library's default crisp transients a steady low
    // tone comes out a few percent off its octave (about 54.2 instead of 55 Hz, and 26.8 instead of
    // 27.5 Hz, at 48 kHz).
    if (quality == 0)
        return Stretcher::OptionProcessRealTime | Stretcher::OptionTransientsSmooth | Stretcher::OptionWindowShort;

    if (rate < 32000)
        return Stretcher::OptionProcessRealTime | Stretcher::OptionTransientsMixed | Stretcher::OptionWindowLong
               | Stretcher::OptionSmoothingOn;

    if (rate <= 96000)
        return Stretcher::OptionProcessRealTime | Stretcher::OptionTransientsSmooth | Stretcher::OptionWindowShort
               | Stretcher::OptionFormantPreserved;

    return Stretcher::OptionProcessRealTime | Stretcher::OptionTransientsSmooth | Stretcher::OptionWindowShort
           | Stretcher::OptionSmoothingOn;
}

size_t FastRubberBandPitchShifter::blockSizeFor (int rate) noexcept
{
    if (rate < 32000)
        return 256;

    return rate <= 96000 ? 512 : 1024;
}

FastRubberBandPitchShifter::FastRubberBandPitchShifter (int rate, size_t channels, float scale, int quality)
    : sampleRate (rate),
      numChannels (channels),
      pitchScale (scale),
      options (stretcherOptionsFor (quality, rate)),
      blockSize (blockSizeFor (rate)),
      headroomSamples (headroomFor (rate))
{
    if (! isValidSetup (sampleRate, numChannels, pitchScale))
        throw std::invalid_argument ("Invalid parameters for FastRubberBandPitchShifter");

    setUpStretcher();
    allocateChannels (std::max (blockSize + headroomSamples + 2048, startPad + startDelay + blockSize + fifoSlack));
    resetStretcher();

    // The stretcher may only settle its start latency once it has been reset.
    startPad = stretcher->getPreferredStartPad();
    startDelay = stretcher->getStartDelay();

    if (startPad + startDelay + blockSize + fifoSlack > fifoCapacity)
        allocateChannels (startPad + startDelay + blockSize + fifoSlack);

    prime();
}

FastRubberBandPitchShifter::~FastRubberBandPitchShifter() = default;

void FastRubberBandPitchShifter::setUpStretcher()
{
    try
    {
        stretcher = std::make_unique<Stretcher> ((size_t) sampleRate, numChannels, options, 1.0, 1.0);
        stretcher->setPitchScale ((double) pitchScale);
        startPad = stretcher->getPreferredStartPad();
        startDelay = stretcher->getStartDelay();
    }
    catch (...)
    {
        stretcher.reset();
    }

    if (stretcher == nullptr)
        throw std::runtime_error ("RubberBandStretcher initialization failed");
}

void FastRubberBandPitchShifter::allocateChannels (size_t capacity)
{
    fifoCapacity = capacity;
    outputFifos.clear();
    scratchBuffers.clear();

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        outputFifos.push_back (std::make_unique<SpscRing> ((int) capacity));
        scratchBuffers.emplace_back (capacity, 0.0f);
    }

    silence.assign (blockSize, 0.0f);
    processPointers.assign (numChannels, nullptr);
    inputPointers.assign (numChannels, nullptr);
    outputPointers.assign (numChannels, nullptr);
    retrievePointers.clear();

    for (auto& scratch : scratchBuffers)
        retrievePointers.push_back (scratch.data());
}

void FastRubberBandPitchShifter::resetStretcher() noexcept
{
    try
    {
        stretcher->reset();
        stretcher->setPitchScale ((double) pitchScale);
    }
    catch (...)
    {
    }

    for (auto& fifo : outputFifos)
        fifo->clear();

    for (auto& scratch : scratchBuffers)
        std::fill (scratch.begin(), scratch.end(), 0.0f);
}

void FastRubberBandPitchShifter::prime()
{
    // Run the stretcher on silence until its output comes in its steady rhythm, noting how far its output
    // ever lags behind its input. The FIFOs then start with enough silence to cover that lag plus one
    // block, so the real signal never finds them empty; the block is the reserve counted in the latency,
    // the rest only replaces the lag the stretcher's own delay already includes.
    const std::vector<const float*> silentInput (numChannels, nullptr);
    const auto primeLength = (long) (2 * (startPad + startDelay + blockSize));
    long fed = 0;
    long moved = 0;
    long largestLag = 0;

    while (fed < primeLength)
    {
        moved += feedChunk (silentInput.data(), 0, (int) blockSize);
        fed += (long) blockSize;
        largestLag = std::max (largestLag, fed - moved);

        for (auto& fifo : outputFifos)
            fifo->clear();
    }

    reserveSamples = blockSize;
    const auto inHand = (size_t) std::max (0L, largestLag - std::max (0L, fed - moved)) + reserveSamples;
    const auto needed = std::max (startPad + startDelay + reserveSamples, inHand) + blockSize + fifoSlack;

    if (needed > fifoCapacity)
        allocateChannels (needed);

    const std::vector<float> zeros (inHand, 0.0f);

    for (auto& fifo : outputFifos)
        fifo->write (zeros.data(), (int) inHand);
}

int FastRubberBandPitchShifter::feedChunk (const float* const* sources, int offset, int length) noexcept
{
    int moved = 0;

    for (int fed = 0; fed < length;)
    {
        const int remaining = length - fed;
        int required = 0;

        try
        {
            required = (int) stretcher->getSamplesRequired();
        }
        catch (...)
        {
            required = std::min (remaining, fallbackRequest);
        }

        // The stretcher is fed on every step, even when it asks for nothing.
        int step = std::min (required, remaining);
        step = step > 0 ? std::min (step, maxFeedStep) : std::min (remaining, idleFeedStep);

        for (size_t channel = 0; channel < numChannels; ++channel)
            processPointers[channel] = sources[channel] != nullptr ? sources[channel] + offset + fed : silence.data();

        try
        {
            stretcher->process (processPointers.data(), (size_t) step, false);
            const int available = stretcher->available();
            const int space = outputFifos[0]->getWriteSpace();

            if (available > 0 && space > 0)
            {
                const auto got = (int) stretcher->retrieve (retrievePointers.data(),
                                                            (size_t) std::min ({ available, space, maxRetrieval }));

                if (got > 0)
                {
                    for (size_t channel = 0; channel < numChannels; ++channel)
                        outputFifos[channel]->write (scratchBuffers[channel].data(), got);

                    moved += got;
                }
            }
        }
        catch (...)
        {
            // The step's output is lost; its input counts as fed.
        }

        fed += step;
    }

    return moved;
}

void FastRubberBandPitchShifter::deliverChunk (int start, int length) noexcept
{
    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        if (float* destination = outputPointers[channel])
        {
            const int got = outputFifos[channel]->read (destination + start, length);
            std::fill (destination + start + got, destination + start + length, 0.0f);
        }
    }
}

void FastRubberBandPitchShifter::process (const float* const* input, float* const* output, int numSamples) noexcept
{
    if (output == nullptr)
        return;

    if (input == nullptr || numSamples < 1 || numSamples > maxSamplesPerCall || stretcher == nullptr)
    {
        for (size_t channel = 0; numSamples > 0 && channel < numChannels; ++channel)
            if (output[channel] != nullptr)
                std::fill (output[channel], output[channel] + numSamples, 0.0f);

        return;
    }

    std::copy (input, input + numChannels, inputPointers.begin());
    std::copy (output, output + numChannels, outputPointers.begin());

    // Each chunk is fed completely before its output is written, so input and output may be the same.
    for (int start = 0; start < numSamples; start += (int) blockSize)
    {
        const int length = std::min ((int) blockSize, numSamples - start);
        feedChunk (inputPointers.data(), start, length);
        deliverChunk (start, length);
    }
}
} // namespace subrava::dsp
