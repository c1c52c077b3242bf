#include "dsp/FastRubberBandPitchShifter.h"

#include "dsp/NoteOnset.h"

#include <juce_audio_basics/juce_audio_basics.h>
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
constexpr int idleFeedStep = 64;
constexpr size_t fifoSlack = 4096;

// The measurement: bass notes (A2, E2, D3, G2, B2), twice over, after silence enough to settle the
// stretcher as a pause in the music does, each after a rest long enough for the one before to have died
// away. The notes are as long as a played bass note: the finer engine takes about 100 ms to bring a low
// note to its full level, so a shorter note would cross half of a lower peak, earlier. Where a note falls
// in the stretcher's frames moves its onset by up to about 10 ms (the two-octave layer's 20 to 37 Hz most),
// so each note starts 3.2 ms later against the frames than the one before. One channel, as a mono or
// two-channel bass has it: with other notes on other channels the stretcher's timing comes out differently.
constexpr double measuredNotes[] = { 110.0, 82.4, 146.8, 98.0, 123.5 };
constexpr int measuredRounds = 2;
constexpr double measuredNoteSeconds = 0.4;
constexpr double measuredNoteSpacingSeconds = 1.0;
constexpr double measuredNoteStaggerSeconds = 0.0032;
constexpr double searchLeadSeconds = 0.05;
constexpr double noteFadeSeconds = 0.002;
constexpr double envelopeSeconds = 0.02;
constexpr double twoPi = 6.283185307179586;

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

int FastRubberBandPitchShifter::stretcherOptionsFor (int quality, float scale) noexcept
{
    // The finer engine: the faster one carries each low bin's phase on its own from whatever came
    // before a note, so a steady bass note's level depended on where it started (up to 18 dB apart).
    // Fast keeps to the short window throughout. High gives the one-octave layer the standard window
    // (its multi-resolution analysis resolves low partials more cleanly) and keeps the two-octave layer
    // on the short one, where the standard window would put both layers about 100 ms later.
    constexpr int finer = Stretcher::OptionEngineFiner | Stretcher::OptionProcessRealTime;

    if (quality != 0 && scale >= 0.5f)
        return finer | Stretcher::OptionWindowStandard;

    return finer | Stretcher::OptionWindowShort;
}

size_t FastRubberBandPitchShifter::blockSizeFor (int rate) noexcept
{
    if (rate < 32000)
        return 256;

    return rate <= 96000 ? 512 : 1024;
}

ShifterTimingCache::SetUp FastRubberBandPitchShifter::setUpFor (int rate, float scale, int quality) noexcept
{
    return { rate, scale, stretcherOptionsFor (quality, scale) };
}

FastRubberBandPitchShifter::FastRubberBandPitchShifter (int rate, size_t channels, float scale, int quality, Untimed)
    : sampleRate (rate),
      numChannels (channels),
      pitchScale (scale),
      options (stretcherOptionsFor (quality, scale)),
      blockSize (blockSizeFor (rate)),
      headroomSamples (headroomFor (rate))
{
    if (! isValidSetup (sampleRate, numChannels, pitchScale))
        throw std::invalid_argument ("Invalid parameters for FastRubberBandPitchShifter");

    setUpStretcher();
    allocateChannels (std::max (blockSize + headroomSamples + 2048, startPad + startDelay + blockSize + fifoSlack),
                      (size_t) (maxSamplesPerCall + maxFeedStep));
    resetStretcher();

    // The stretcher may only settle its start latency once it has been reset.
    startPad = stretcher->getPreferredStartPad();
    startDelay = stretcher->getStartDelay();
}

FastRubberBandPitchShifter::FastRubberBandPitchShifter (int rate, size_t channels, float scale, int quality, int latency)
    : FastRubberBandPitchShifter (rate, channels, scale, quality, Untimed {})
{
    const auto timing = timingFor (sampleRate, pitchScale, quality);
    latencySamples = std::max (latency, minimumLatency (timing));

    // The output FIFOs hold the silence they start with (at most the latency and the onset delay), a
    // burst of the stretcher's and a call's worth pushed ahead of what was pulled; the input FIFOs,
    // everything pushed while no thread worked, for as long as the latency lets the output wait.
    allocateChannels ((size_t) (latencySamples + std::max (0, -timing.onsetDelay) + maxSamplesPerCall + maxRetrieval)
                          + blockSize + fifoSlack + headroomSamples,
                      (size_t) (latencySamples + maxSamplesPerCall + 2 * maxFeedStep) + fifoSlack);

    // The stretcher allocates on its first calls and when it first gives output. That happens here, on
    // silence (which the library asks for before a stream anyway), rather than on the audio thread.
    while (movedTotal == 0 && pushedTotal < (long long) (startPad + startDelay + 4 * blockSize))
        runOnSilence ((int) blockSize);

    runOnSilence ((int) blockSize);

    startAt (timing);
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

void FastRubberBandPitchShifter::allocateChannels (size_t outputCapacity, size_t inputCapacity)
{
    fifoCapacity = outputCapacity;
    inputFifos.clear();
    outputFifos.clear();
    stepBuffers.clear();

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        inputFifos.push_back (std::make_unique<SpscRing> ((int) inputCapacity));
        outputFifos.push_back (std::make_unique<SpscRing> ((int) outputCapacity));
        stepBuffers.emplace_back ((size_t) std::max (maxFeedStep, maxRetrieval), 0.0f);
    }

    silence.assign ((size_t) maxSamplesPerCall, 0.0f);
    stepPointers.clear();

    for (auto& buffer : stepBuffers)
        stepPointers.push_back (buffer.data());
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

    for (auto& fifo : inputFifos)
        fifo->clear();

    for (auto& fifo : outputFifos)
        fifo->clear();

    fedTotal = movedTotal = worstLag = pushedTotal = 0;
    missedSamples = 0;
    stepSize.store (nextStepSize(), std::memory_order_relaxed);
}

int FastRubberBandPitchShifter::minimumLatency (const Timing& timing) noexcept
{
    // The output must never wait for the stretcher: in front of a note's onset delay, the FIFOs hold as
    // much as the stretcher ever trails the input. Its steps are the same whatever it is fed, so the
    // measurement saw the worst it does.
    return std::max (0, timing.onsetDelay + timing.worstLag);
}

void FastRubberBandPitchShifter::startAt (const Timing& timing)
{
    // A sample pushed from now on leaves the stretcher onsetDelay samples of its output later than it went
    // in; the FIFOs drop what it has given so far (silence) and start with this much silence instead:
    const auto preRoll = (size_t) std::max (0LL, latencySamples - timing.onsetDelay - pushedTotal + movedTotal);
    const std::vector<float> zeros (preRoll, 0.0f);

    for (auto& fifo : outputFifos)
    {
        fifo->clear();
        fifo->write (zeros.data(), (int) preRoll);
    }
}

ShifterTimingCache::Timing FastRubberBandPitchShifter::timingFor (int rate, float scale, int quality)
{
    return ShifterTimingCache::getInstance().get (setUpFor (rate, scale, quality), [=] (const std::atomic<bool>& stop) {
        return measureTiming (rate, scale, quality, stop);
    });
}

int FastRubberBandPitchShifter::minimumLatencyFor (int rate, float scale, int quality)
{
    return minimumLatency (timingFor (rate, scale, quality));
}

bool FastRubberBandPitchShifter::isTimingKnown (int rate, float scale, int quality)
{
    return ShifterTimingCache::getInstance().isKnown (setUpFor (rate, scale, quality));
}

std::optional<ShifterTimingCache::Timing> FastRubberBandPitchShifter::measureTiming (int rate, float scale, int quality,
                                                                                     const std::atomic<bool>& stop)
{
    FastRubberBandPitchShifter probe (rate, 1, scale, quality, Untimed {});

    const auto block = (int) probe.blockSize;
    const auto noteLength = (int) std::lround (measuredNoteSeconds * rate);
    const auto spacing = (int) std::lround ((measuredNoteSpacingSeconds + measuredNoteStaggerSeconds) * rate);
    const auto settle = std::max ((int) (probe.startPad + probe.startDelay) + block, spacing - noteLength);
    const auto fadeLength = std::max (1.0, noteFadeSeconds * rate);
    const auto numNotes = measuredRounds * (int) std::size (measuredNotes);
    const auto length = settle + numNotes * spacing + settle;

    std::vector<float> input ((size_t) length, 0.0f);

    for (int k = 0; k < numNotes; ++k)
    {
        for (int i = 0; i < noteLength; ++i)
        {
            const double fade = std::min (1.0, (double) std::min (i, noteLength - 1 - i) / fadeLength);
            const double gain = 0.5 - 0.5 * std::cos (0.5 * twoPi * fade);
            input[(size_t) (settle + k * spacing + i)] = (float) (0.5 * gain * std::sin (twoPi * measuredNotes[(size_t) k % std::size (measuredNotes)] * i / rate));
        }
    }

    // Everything the stretcher gives, in the order it gives it: index i of the output holds what the
    // stretcher made of the input around index i - onsetDelay.
    std::vector<float> output;
    std::vector<float> chunk ((size_t) block);
    const float* source = input.data();

    for (int offset = 0; offset < length; offset += block)
    {
        if (stop.load (std::memory_order_relaxed))
            return std::nullopt;

        const float* chunkStart = source + offset;
        probe.push (&chunkStart, std::min (block, length - offset));
        probe.workReadySteps();

        for (int got = 0; (got = probe.outputFifos[0]->read (chunk.data(), block)) > 0;)
            output.insert (output.end(), chunk.begin(), chunk.begin() + got);
    }

    // Each note in its own stretch of the signal, from a little before it starts to a little before the
    // next one: its shifted copy, at most a window late or a little early, lies in the same stretch.
    const auto window = std::max (1, (int) std::lround (envelopeSeconds * rate));
    const auto searchLead = (int) std::lround (searchLeadSeconds * rate);
    double delaySum = 0.0;
    int found = 0;

    for (int k = 0; k < numNotes; ++k)
    {
        const auto from = (size_t) (settle + k * spacing - searchLead);
        const auto to = std::min (from + (size_t) spacing, output.size());

        if (from >= to)
            break;

        const auto in = halfLevelOnset ({ input.begin() + (long) from, input.begin() + (long) to }, window);
        const auto out = halfLevelOnset ({ output.begin() + (long) from, output.begin() + (long) to }, window);

        if (in && out)
        {
            delaySum += *out - *in;
            ++found;
        }
    }

    Timing timing;
    timing.worstLag = (int) probe.worstLag;
    timing.onsetDelay = found > 0 ? (int) std::lround (delaySum / found) : (int) (probe.startDelay - probe.startPad);
    return timing;
}

int FastRubberBandPitchShifter::nextStepSize() noexcept
{
    // The stretcher is fed on every step, even when it asks for nothing.
    const auto required = (int) stretcher->getSamplesRequired();
    return required > 0 ? std::min (required, maxFeedStep) : idleFeedStep;
}

// Each side writes its FIFOs in channel order and reads them in channel order, while the other side may
// be at work: the last channel written holds the least, and what it holds every channel holds.
bool FastRubberBandPitchShifter::hasStepReady() const noexcept
{
    return inputFifos.back()->getReadSpace() >= stepSize.load (std::memory_order_relaxed);
}

int FastRubberBandPitchShifter::getOutputReady() const noexcept
{
    return std::max (0, outputFifos.back()->getReadSpace() - missedSamples);
}

void FastRubberBandPitchShifter::push (const float* const* input, int numSamples) noexcept
{
    const int count = std::clamp (numSamples, 0, maxSamplesPerCall);

    for (size_t channel = 0; channel < numChannels; ++channel)
        inputFifos[channel]->write (input != nullptr && input[channel] != nullptr ? input[channel] : silence.data(), count);

    pushedTotal += count;
}

bool FastRubberBandPitchShifter::workStep() noexcept
{
    const int step = stepSize.load (std::memory_order_relaxed);

    if (! hasStepReady())
        return false;

    // Denormals flushed on whichever thread works the step: the stream must not depend on the thread's
    // floating-point mode, and denormals in the stretcher's tails would only cost time.
    const juce::ScopedNoDenormals noDenormals;

    for (size_t channel = 0; channel < numChannels; ++channel)
        inputFifos[channel]->read (stepPointers[channel], step);

    const auto movedBefore = movedTotal;

    try
    {
        stretcher->process (stepPointers.data(), (size_t) step, false);

        // Everything it has is taken at once: what the stretcher does next must not depend on how soon
        // the output is read.
        for (int available = stretcher->available(); available > 0; available = stretcher->available())
        {
            const auto got = (int) stretcher->retrieve (stepPointers.data(), (size_t) std::min (available, maxRetrieval));

            if (got <= 0)
                break;

            for (size_t channel = 0; channel < numChannels; ++channel)
                outputFifos[channel]->write (stepPointers[channel], got);

            movedTotal += got;
        }
    }
    catch (...)
    {
        // The step's output is lost; its input counts as fed.
    }

    fedTotal += step;

    // Output may be due at any point of the step: just before its last sample arrived the stretcher had
    // not yet given what this step brought.
    worstLag = std::max ({ worstLag, fedTotal - 1 - movedBefore, fedTotal - movedTotal });
    stepSize.store (nextStepSize(), std::memory_order_relaxed);
    return true;
}

void FastRubberBandPitchShifter::workReadySteps() noexcept
{
    while (workStep())
    {
    }
}

void FastRubberBandPitchShifter::runOnSilence (int length) noexcept
{
    push (nullptr, length);
    workReadySteps();
}

void FastRubberBandPitchShifter::pull (float* const* output, int numSamples) noexcept
{
    const int length = std::clamp (numSamples, 0, maxSamplesPerCall);
    const int available = outputFifos.back()->getReadSpace();
    const int dropped = std::min (missedSamples, available);
    const int delivered = std::min (length, available - dropped);

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto& fifo = *outputFifos[channel];
        fifo.discard (dropped);

        if (float* destination = output != nullptr ? output[channel] : nullptr)
        {
            fifo.read (destination, delivered);
            std::fill (destination + delivered, destination + length, 0.0f);
        }
        else
        {
            fifo.discard (delivered);
        }
    }

    missedSamples += length - delivered - dropped;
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

    // The whole input is pushed before any output is written, so input and output may be the same.
    push (input, numSamples);
    workReadySteps();
    pull (output, numSamples);
}
} // namespace subrava::dsp
