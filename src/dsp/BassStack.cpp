#include "dsp/BassStack.h"

#include <algorithm>
#include <future>

namespace subrava::dsp
{
namespace
{
// Blocks are worked in pieces no shifter call refuses; a host that announces tiny blocks (or none yet)
// still gets pieces long enough to keep the per-call overhead small.
constexpr int minimumSegment = 512;

int latencyOf (const std::unique_ptr<FastRubberBandPitchShifter>& shifter) noexcept
{
    return shifter != nullptr ? shifter->getLatencySamples() : 0;
}

template <typename Delay>
void setDelayWithinMaximum (Delay& delay, int samples) noexcept
{
    delay.setDelay ((float) std::clamp (samples, 0, delay.getMaximumDelayInSamples()));
}

void applyGain (juce::AudioBuffer<float>& buffer, int numChannels, int start, int length, float gain) noexcept
{
    for (int channel = 0; channel < numChannels; ++channel)
        buffer.applyGain (channel, start, length, gain);
}

template <typename Delay>
void delayInPlace (Delay& delay, float* const* channels, int numChannels, int start, int length) noexcept
{
    for (int channel = 0; channel < numChannels; ++channel)
    {
        float* samples = channels[channel] + start;

        for (int i = 0; i < length; ++i)
        {
            delay.pushSample (channel, samples[i]);
            samples[i] = delay.popSample (channel);
        }
    }
}
} // namespace

BassStackModule::BassStackModule() = default;

BassStackModule::~BassStackModule()
{
    // The worker must be gone before the shifters it works.
    worker.stop();
}

int BassStackModule::shifterRateFor (double hostRate) noexcept
{
    while (hostRate > 48000.0)
        hostRate *= 0.5;

    return (int) hostRate;
}

BassStackModule::Shifters BassStackModule::buildShifters (int rate, int channelCount, int lead) const
{
    // A rate or channel count the library cannot take leaves the layer silent rather than the module
    // unusable; a later prepare at a supported rate brings it back.
    const auto channels = (size_t) channelCount;

    if (! Shifter::isValidSetup (rate, channels, pitchScaleTwoDown))
        return {};

    // Both layers land on the later of the two shifters' least latencies, and wait `lead` samples longer
    // for the worker. The two shifters are measured (the first time a rate is used) and built side by side.
    const int q = quality.load();
    auto oneDownMinimum = std::async (std::launch::async, [rate, q] {
        return Shifter::minimumLatencyFor (rate, pitchScaleOneDown, q);
    });
    const int latency = std::max (Shifter::minimumLatencyFor (rate, pitchScaleTwoDown, q), oneDownMinimum.get()) + lead;

    auto oneDown = std::async (std::launch::async, [rate, channels, q, latency] {
        return std::make_unique<Shifter> (rate, channels, pitchScaleOneDown, q, latency);
    });

    Shifters built;
    built.twoDown = std::make_unique<Shifter> (rate, channels, pitchScaleTwoDown, q, latency);
    built.oneDown = oneDown.get();
    return built;
}

bool BassStackModule::isTimingKnown (double hostRate) const
{
    const int q = quality.load();
    const int rate = shifterRateFor (hostRate);
    return Shifter::isTimingKnown (rate, pitchScaleOneDown, q) && Shifter::isTimingKnown (rate, pitchScaleTwoDown, q);
}

void BassStackModule::swapIn (Shifters& replacement) noexcept
{
    std::swap (shifters, replacement);
    worker.setShifters (shifters.oneDown.get(), shifters.twoDown.get());

    // Each shifter's delay at its own rate, and the filters' on the way down and back up.
    const int shifted = std::max (latencyOf (shifters.oneDown), latencyOf (shifters.twoDown));
    const int latency = shifters.oneDown != nullptr && shifters.twoDown != nullptr
                            ? shifted * decimator.getFactor() + decimator.getGroupDelay() + oneDownInterpolator.getGroupDelay()
                            : 0;
    latencySamples.store (latency);
    setDelayWithinMaximum (inputDelay, latency);
}

void BassStackModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    const std::lock_guard<std::mutex> rebuilding (rebuildMutex);

    const auto rate = (float) spec.sampleRate;
    const int channels = std::max (1, (int) spec.numChannels);
    const int maxBlock = std::max (1, (int) spec.maximumBlockSize);
    const int factor = std::max (1, oversamplingFactor);
    const int lowRate = shifterRateFor (spec.sampleRate / factor);
    const auto ratio = lowRate > 0 ? std::lround (spec.sampleRate / lowRate) : 0L;
    const int conversion = ratio == 1 || ratio == 2 || ratio == 4 || ratio == 8 ? (int) ratio : 1;

    // The steps a block completes are worked while the next block plays, with a margin for the worker
    // to be woken and to finish.
    const int leadBlock = std::min ((maxBlock + conversion - 1) / conversion, maxWorkerLeadBlock);
    const int lead = leadBlock + (int) std::lround (workerMarginSeconds * lowRate);

    Shifters built;

    try
    {
        // A working rate the filters cannot bring down to the shifters' leaves the layer silent too.
        if (conversion == ratio)
            built = buildShifters (lowRate, channels, lead);
    }
    catch (...)
    {
        // Shifters made for another rate or channel count must not go on: leave the layer silent, then report.
        const juce::SpinLock::ScopedLockType swapping (processLock);
        swapIn (built);
        throw;
    }

    {
        const juce::SpinLock::ScopedLockType swapping (processLock);

        sampleRate = rate;
        shifterRate = lowRate;
        numChannels = channels;
        workerLead = lead;
        segmentSize = std::clamp (maxBlock, minimumSegment, Shifter::maxSamplesPerCall);
        oneDownBuffer.setSize (numChannels, segmentSize, false, false, true);
        twoDownBuffer.setSize (numChannels, segmentSize, false, false, true);

        decimator.prepare (conversion, lowRate, numChannels);
        oneDownInterpolator.prepare (conversion, lowRate, numChannels);
        twoDownInterpolator.prepare (conversion, lowRate, numChannels);

        const auto lowSegment = (size_t) (segmentSize / conversion + 1);
        shifterStorage.assign (3 * (size_t) numChannels * lowSegment, 0.0f);
        shifterInput.clear();
        shifterOneDown.clear();
        shifterTwoDown.clear();

        for (size_t channel = 0; channel < (size_t) numChannels; ++channel)
        {
            shifterInput.push_back (shifterStorage.data() + channel * lowSegment);
            shifterOneDown.push_back (shifterStorage.data() + ((size_t) numChannels + channel) * lowSegment);
            shifterTwoDown.push_back (shifterStorage.data() + (2 * (size_t) numChannels + channel) * lowSegment);
        }

        segmentInput.assign ((size_t) numChannels, nullptr);
        silentInput.assign ((size_t) segmentSize, 0.0f);

        const auto shifted = std::max (latencyOf (built.oneDown), latencyOf (built.twoDown));
        const juce::dsp::ProcessSpec delaySpec { spec.sampleRate, spec.maximumBlockSize, (juce::uint32) numChannels };
        inputDelay.prepare (delaySpec);
        inputDelay.setMaximumDelayInSamples (2 * (shifted * conversion + 2 * decimator.getGroupDelay()));

        swapIn (built);
    }

    reset();
    worker.start();
}

void BassStackModule::release()
{
    worker.stop();
}

void BassStackModule::reset() noexcept
{
    oneDownBuffer.clear();
    twoDownBuffer.clear();
    decimator.reset();
    oneDownInterpolator.reset();
    twoDownInterpolator.reset();

    for (auto& ring : scopeBuffers)
        clearScope (ring, scopeWriteIndex);
}

void BassStackModule::setQuality (int newQuality)
{
    int previousLatency = 0;

    {
        const std::lock_guard<std::mutex> rebuilding (rebuildMutex);

        if (newQuality == quality.load())
            return;

        previousLatency = latencySamples.load();
        quality.store (newQuality);

        if (shifters.oneDown == nullptr || shifters.twoDown == nullptr)
            return;

        auto built = buildShifters (shifterRate, numChannels, workerLead);

        {
            const juce::SpinLock::ScopedLockType swapping (processLock);
            swapIn (built);
        }

        // `built` now holds the old shifters, released here, outside the lock.
    }

    if (latencySamples.load() != previousLatency && onLatencyChanged)
        onLatencyChanged();
}

void BassStackModule::process (juce::AudioBuffer<float>& buffer) noexcept
{
    const int n = buffer.getNumSamples();
    const int c = buffer.getNumChannels();

    if (n == 0 || c == 0)
        return;

    const juce::SpinLock::ScopedTryLockType processing (processLock);

    if (! processing.isLocked() || shifters.oneDown == nullptr || shifters.twoDown == nullptr)
    {
        buffer.clear();
        return;
    }

    octaveChoice = octave.load (std::memory_order_relaxed);
    inputGain = decibelsToGain (inputGainDb.load (std::memory_order_relaxed));
    outputGain = decibelsToGain (outputGainDb.load (std::memory_order_relaxed));

    // Channels beyond the prepared ones are silenced until the next prepare.
    const int channels = std::min (c, numChannels);
    int scopePosition = scopeWriteIndex.load (std::memory_order_relaxed);
    int scopeRemaining = scopeEnabled ? scopeSize : 0;

    for (int start = 0; start < n; start += segmentSize)
        processSegment (buffer, start, std::min (segmentSize, n - start), channels, scopePosition, scopeRemaining);

    for (int channel = channels; channel < c; ++channel)
        buffer.clear (channel, 0, n);

    applyGain (buffer, channels, 0, n, mix.load (std::memory_order_relaxed));

    if (scopeEnabled)
        scopeWriteIndex.store (scopePosition);
}

void BassStackModule::processSegment (juce::AudioBuffer<float>& buffer, int start, int length, int channels,
                                      int& scopePosition, int& scopeRemaining) noexcept
{
    applyGain (buffer, channels, start, length, inputGain);

    // Down to the shifters' rate, shifted, and back up: the filters and shifters see every prepared
    // channel, silence where the block has fewer.
    for (int channel = 0; channel < numChannels; ++channel)
        segmentInput[(size_t) channel] = channel < channels ? buffer.getReadPointer (channel, start) : silentInput.data();

    const int lowCount = decimator.process (segmentInput.data(), shifterInput.data(), length);

    worker.push (shifterInput.data(), lowCount, renderingOffline);
    worker.pull (0, shifterOneDown.data(), lowCount, renderingOffline);
    worker.pull (1, shifterTwoDown.data(), lowCount, renderingOffline);

    oneDownInterpolator.process (shifterOneDown.data(), oneDownBuffer.getArrayOfWritePointers(), length);
    twoDownInterpolator.process (shifterTwoDown.data(), twoDownBuffer.getArrayOfWritePointers(), length);

    delayInPlace (inputDelay, buffer.getArrayOfWritePointers(), channels, start, length);

    applyGain (buffer, channels, start, length, outputGain);
    applyGain (oneDownBuffer, channels, 0, length, outputGain);
    applyGain (twoDownBuffer, channels, 0, length, outputGain);

    if (const int count = std::min (length, scopeRemaining); count > 0)
    {
        // The three rings share one write position, published once per block by process.
        const float* sources[] = { buffer.getReadPointer (0, start), oneDownBuffer.getReadPointer (0),
                                   twoDownBuffer.getReadPointer (0) };

        for (size_t ring = 0; ring < scopeBuffers.size(); ++ring)
        {
            std::atomic<int> ringPosition { scopePosition };
            writeScope (scopeBuffers[ring], ringPosition, sources[ring], count);

            if (ring + 1 == scopeBuffers.size())
                scopePosition = ringPosition.load();
        }

        scopeRemaining -= count;
    }

    for (int channel = 0; channel < channels; ++channel)
    {
        if (octaveChoice == 0.0f)
        {
            buffer.copyFrom (channel, start, oneDownBuffer, channel, 0, length);
        }
        else if (octaveChoice == 1.0f)
        {
            buffer.copyFrom (channel, start, twoDownBuffer, channel, 0, length);
        }
        else if (octaveChoice == 2.0f)
        {
            buffer.copyFrom (channel, start, oneDownBuffer, channel, 0, length);
            buffer.addFrom (channel, start, twoDownBuffer, channel, 0, length);
        }
    }
}
} // namespace subrava::dsp
