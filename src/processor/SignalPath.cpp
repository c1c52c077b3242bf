/*
 * Drives the chain in two phases. Preparation relies on an order. prepare records the channels and
 * block size and sizes the scratch buffers. prepareOversampler or rebuildOversampler then fixes
 * activeOrder, which workingSpec needs to derive the spec for prepareAlignment. alignTo then sets
 * the delays from the bass stack's latency. On the audio thread, process and processBypassed hand
 * the block to forEachPiece, which cuts it into prepared-size views. processPiece keeps a
 * latency-delayed dry copy, up-samples, sums the layers in runLayers, down-samples and mixes.
 * preparedBlockSize is the shared switch: zero means unprepared, and both entry points then skip
 * the chain.
 */
#include "processor/SignalPath.h"

#include "dsp/DspCommon.h"

#include <cmath>

namespace subrava
{
namespace
{
// The bass stack's pitch shifters refuse working rates above this.
constexpr double maxWorkingRate = 384000.0;

// Below this the polarity switch is off (it stores 0 or 180 degrees).
constexpr float polarityThresholdDegrees = 0.005f;

// Walks only the first numChannels channels but each one over the buffer's full length, so NaN and
// infinite samples become 0 before any stage that keeps state (delays, oversampler, modules) can
// hold them.
void replaceNonFinite (juce::AudioBuffer<float>& buffer, int numChannels) noexcept
{
    for (int c = 0; c < numChannels; ++c)
    {
        auto* data = buffer.getWritePointer (c);

        for (int i = 0, n = buffer.getNumSamples(); i < n; ++i)
            if (! std::isfinite (data[i]))
                data[i] = 0.0f;
    }
}

// Limits each sample to -1..1, with infinities clipped to ±1.
void hardClip (juce::AudioBuffer<float>& buffer, int numChannels) noexcept
{
    for (int c = 0; c < numChannels; ++c)
    {
        auto* data = buffer.getWritePointer (c);

        for (int i = 0, n = buffer.getNumSamples(); i < n; ++i)
        {
            const float x = data[i];
            // x == x is false only for NaN, so a NaN sample becomes 0 rather than passing through
            // both comparisons unchanged.
            data[i] = x > 1.0f ? 1.0f : (x < -1.0f ? -1.0f : (x == x ? x : 0.0f));
        }
    }
}

// Wraps the live channels and samples of a view as an AudioBlock without copying, so the delay
// line advances by exactly numSamples working-rate samples.
void runDelay (SignalPath::AlignmentDelay& delay, juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept
{
    auto block = juce::dsp::AudioBlock<float> (buffer)
                     .getSubsetChannelBlock (0, (size_t) numChannels)
                     .getSubBlock (0, (size_t) numSamples);
    delay.process (juce::dsp::ProcessContextReplacing<float> (block));
}
} // namespace

// oversamplerChannels starts at 2, so this order-0 pass-through has two channels until
// prepareOversampler or rebuildOversampler replaces it.
SignalPath::SignalPath (Layers layersToRun, SignalAnalyser& input, SignalAnalyser& output, AnalogLayer& analog)
    : layers (layersToRun), inputAnalyser (input), outputAnalyser (output), analogLayer (analog)
{
    // A pass-through until the host's preparation builds the one it needs.
    oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
        (size_t) oversamplerChannels, 0, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
}

// Clamps first and then halves the factor until the working rate fits. At 96 kHz a request for 3
// gives 2, because 96000 × 4 = 384000 is not above the limit. At 192 kHz it gives 1. Order 0 is
// returned even when hostRate alone exceeds the limit.
int SignalPath::supportedOrder (int requestedOrder, double hostRate) noexcept
{
    int order = juce::jlimit (0, maxOrder, requestedOrder);

    while (order > 0 && hostRate * (double) (1 << order) > maxWorkingRate)
        --order;

    return order;
}

//==============================================================================
void SignalPath::prepare (int numChannels, int maximumBlockSize)
{
    // A maximumBlockSize of 0 leaves isPrepared false.
    preparedChannels = numChannels;
    preparedBlockSize = maximumBlockSize;

    // Reallocates only when the shape differs, but always clears, so audio left from before a
    // re-preparation never reaches the output.
    auto fit = [numChannels] (juce::AudioBuffer<float>& buffer, int samples) {
        if (buffer.getNumChannels() != numChannels || buffer.getNumSamples() != samples)
            buffer.setSize (numChannels, samples);

        buffer.clear();
    };

    fit (dryBuffer, maximumBlockSize);
    // The layer buffers hold maximumBlockSize << maxOrder samples (8× the block), so any order
    // from 0 to 3 fits without resizing when the oversampling factor changes.
    fit (delayedDryBuffer, maximumBlockSize << maxOrder);
    fit (bassStackBuffer, maximumBlockSize << maxOrder);
    fit (subEngineBuffer, maximumBlockSize << maxOrder);
}

void SignalPath::release()
{
    // Frees the storage. With preparedBlockSize at 0, process then outputs silence and
    // processBypassed passes the input undelayed.
    for (auto* buffer : { &dryBuffer, &delayedDryBuffer, &bassStackBuffer, &subEngineBuffer })
        if (buffer->getNumChannels() != 0 || buffer->getNumSamples() != 0)
            buffer->setSize (0, 0);

    preparedBlockSize = 0;

    dryDelay.reset();
    subEngineDelay.reset();
    latencyDelay.reset();
}

// Reuses the oversampler only when both order and channel count match. Order 0 builds a
// pass-through so that processPiece's oversampled branch is skipped. Must follow prepare, since it
// initialises for preparedBlockSize and preparedChannels.
void SignalPath::prepareOversampler (int order)
{
    const bool sameOversampler = oversampler != nullptr && oversamplingOrder == order
                                 && oversamplerChannels == preparedChannels;

    if (! sameOversampler)
    {
        oversamplingOrder = order;
        oversamplerChannels = preparedChannels;
        oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
            (size_t) preparedChannels, (size_t) order,
            order > 0 ? juce::dsp::Oversampling<float>::filterHalfBandFIREquiripple
                      : juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR,
            true, false);
    }

    oversampler->initProcessing ((size_t) preparedBlockSize);
    oversampler->reset();
    activeOrder = order;
}

// Order 0 leaves no oversampler at all (oversamplingOrder -1), and processPiece then runs the
// layers at the host rate.
void SignalPath::rebuildOversampler (int order)
{
    if (oversampler != nullptr)
    {
        oversampler->reset();
        oversampler.reset();
    }

    oversamplingOrder = order > 0 ? order : -1;

    if (order > 0)
    {
        // At least one channel, so building before the first prepare still yields a usable object.
        oversamplerChannels = juce::jmax (1, preparedChannels);
        oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
            (size_t) oversamplerChannels, (size_t) order,
            juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, false);
    }

    activeOrder = order;

    // Before prepare there is no block size to initialise for; prepareOversampler does it later.
    if (isPrepared() && oversampler != nullptr)
    {
        oversampler->initProcessing ((size_t) preparedBlockSize);
        oversampler->reset();
    }
}

// At 48 kHz, order 2 and a 512-sample block this gives 192000 Hz, 2048 samples and the prepared
// channel count.
juce::dsp::ProcessSpec SignalPath::workingSpec (double hostRate) const noexcept
{
    return { hostRate * (double) (1 << activeOrder),
             (juce::uint32) (preparedBlockSize << activeOrder),
             (juce::uint32) preparedChannels };
}

// Needs the spec from workingSpec after the order is fixed, or the delays would run at the wrong
// rate and block size.
void SignalPath::prepareAlignment (const juce::dsp::ProcessSpec& spec)
{
    for (auto* delay : { &dryDelay, &subEngineDelay })
    {
        delay->prepare (spec);
        delay->reset();
    }
}

// Worked example: with a bass stack latency of 400 working samples and an onset delay of 100, the
// input layer is delayed 400 and the sub engine 300, each with room for 800. At order 2 the report
// is 400 / 4 = 100 plus the oversampler's own latency; the integer division drops any remainder.
// Without oversampling it is 400.
int SignalPath::alignTo (int bassStackLatency)
{
    const int bassLatency = juce::jmax (0, bassStackLatency);
    // Clamped at 0 so that an onset longer than the bass latency never asks for a negative delay.
    const int subEngineLatency = juce::jmax (0, bassLatency - layers.subEngine.onsetDelaySamples.load());

    dryDelay.setMaximumDelayInSamples (2 * bassLatency);
    dryDelay.setDelay ((float) bassLatency);
    subEngineDelay.setMaximumDelayInSamples (2 * bassLatency);
    subEngineDelay.setDelay ((float) subEngineLatency);

    const int reported = activeOrder > 0 && oversampler != nullptr
                             ? bassLatency / (1 << activeOrder) + (int) oversampler->getLatencyInSamples()
                             : bassLatency;

    // Uses preparedChannels, so prepare must come first.
    latencyDelay.prepare (preparedChannels, reported);
    latencyDelay.setDelay (reported);
    return reported;
}

void SignalPath::clearScratchBuffers()
{
    for (auto* buffer : { &dryBuffer, &delayedDryBuffer, &bassStackBuffer, &subEngineBuffer })
        buffer->clear();
}

//==============================================================================
void SignalPath::processBypassed (juce::AudioBuffer<float>& buffer) noexcept
{
    // Denormal flushing covers only this call.
    juce::ScopedNoDenormals noDenormals;

    // Nothing to delay by yet: the input passes as it is.
    if (! isPrepared())
    {
        // All channels are sanitised, including ones beyond any prepared count.
        replaceNonFinite (buffer, buffer.getNumChannels());
        return;
    }

    // Each piece is sanitised before the delay so that its history holds only finite values.
    forEachPiece (buffer, [this] (juce::AudioBuffer<float>& piece, int channels) {
        replaceNonFinite (piece, channels);
        latencyDelay.process (piece, channels);
    });
}

void SignalPath::process (juce::AudioBuffer<float>& buffer, const BlockSettings& settings) noexcept
{
    juce::ScopedNoDenormals noDenormals;

    // An empty block still counts as a block for the meters.
    if (buffer.getNumSamples() == 0)
    {
        // With no samples, measureLevels stores 0 for channels 0 and 1, so the meters drop to
        // silence.
        inputAnalyser.measureLevels (buffer);
        outputAnalyser.measureLevels (buffer);
        return;
    }

    if (! isPrepared())
    {
        // Unlike the bypass, an unprepared path outputs silence.
        buffer.clear();
        return;
    }

    forEachPiece (buffer, [this, &settings] (juce::AudioBuffer<float>& piece, int channels) {
        processPiece (piece, channels, settings);
    });
}

template <typename Function>
void SignalPath::forEachPiece (juce::AudioBuffer<float>& buffer, Function&& processOnePiece) noexcept
{
    // Requires isPrepared: with preparedBlockSize 0 the loop below would not advance. Example: a
    // 1300-sample block with a prepared size of 512 runs as pieces of 512, 512 and 276, each a
    // view on the host's own channel pointers at an offset.
    const int totalChannels = buffer.getNumChannels();
    const int numSamples = buffer.getNumSamples();

    // Channels beyond the prepared ones have no engine state behind them.
    const int channels = juce::jmin (totalChannels, preparedChannels);

    // Cleared once over the whole block before the pieces run.
    for (int c = channels; c < totalChannels; ++c)
        buffer.clear (c, 0, numSamples);

    // Longer blocks than the host announced are processed in pieces the engine was prepared for.
    for (int start = 0; start < numSamples; start += preparedBlockSize)
    {
        pieceView.setDataToReferTo (buffer.getArrayOfWritePointers(), channels, start,
                                    juce::jmin (preparedBlockSize, numSamples - start));
        processOnePiece (pieceView, channels);
    }
}

void SignalPath::processPiece (juce::AudioBuffer<float>& buffer, int channels, const BlockSettings& settings) noexcept
{
    const int n = buffer.getNumSamples();

    // Sanitised before the dry copy, so the dry mix never carries NaN.
    replaceNonFinite (buffer, channels);

    // The dry signal for the final mix, delayed by the latency the host compensates so that it
    // stays in time with the processed signal.
    for (int c = 0; c < channels; ++c)
        dryBuffer.copyFrom (c, 0, buffer, c, 0, n);

    // dryView is re-pointed to this piece's length; the latency delay runs at the host rate.
    dryView.setDataToReferTo (dryBuffer.getArrayOfWritePointers(), channels, n);
    latencyDelay.process (dryView, channels);

    // The gain comes after the dry copy, so the dry signal keeps the raw level.
    buffer.applyGain (dsp::decibelsToGain (settings.inputGainDb));

    inputAnalyser.analyseSpectrum (buffer);
    inputAnalyser.measureLevels (buffer);

    if (activeOrder > 0 && oversampler != nullptr)
    {
        juce::dsp::AudioBlock<float> block (buffer);
        // up has n << activeOrder samples. workingChannels holds 32 pointers, so channels must not
        // exceed 32.
        auto up = oversampler->processSamplesUp (block);

        for (int c = 0; c < channels; ++c)
            workingChannels[(size_t) c] = up.getChannelPointer ((size_t) c);

        workingView.setDataToReferTo (workingChannels.data(), channels, (int) up.getNumSamples());
        runLayers (workingView, channels, settings);
        // Filters the processed working block back into the piece in place.
        oversampler->processSamplesDown (block);
    }
    else
    {
        runLayers (buffer, channels, settings);
    }

    // The stored value is 0 or 180; cos(180°) = -1 inverts the wet signal only, since the dry copy
    // is mixed in afterwards.
    if (std::abs (settings.phaseDegrees) > polarityThresholdDegrees)
        buffer.applyGain (std::cos (settings.phaseDegrees * 3.1415927f / 180.0f));

    for (int c = 0; c < channels; ++c)
    {
        auto* out = buffer.getWritePointer (c);
        // out = wet × mix + dry × (1 − mix); a mix of 0.25 keeps a quarter of the wet signal and
        // three quarters of the delayed dry signal.
        juce::FloatVectorOperations::multiply (out, settings.mix, n);
        juce::FloatVectorOperations::addWithMultiply (out, dryBuffer.getReadPointer (c), 1.0f - settings.mix, n);
    }

    // Added after the mix and before the output gain, so the output gain scales it too.
    if (settings.analog)
        analogLayer.addTo (buffer);

    buffer.applyGain (dsp::decibelsToGain (settings.outputGainDb));

    // Measured before the clip, so meters and spectrum can show peaks above full scale.
    outputAnalyser.measureLevels (buffer);
    outputAnalyser.analyseSpectrum (buffer);

    // The clip is the last step, so only this limits what the host receives.
    hardClip (buffer, channels);
}

// Three copies of the working block feed the layers. Both alignment delays run on every block,
// even when their layer is gated off, so their history stays continuous for when the mix rises
// again.
void SignalPath::runLayers (juce::AudioBuffer<float>& working, int channels, const BlockSettings& settings) noexcept
{
    const int length = working.getNumSamples();

    // Views over the scratch buffers, which were sized for the largest working block.
    delayedView.setDataToReferTo (delayedDryBuffer.getArrayOfWritePointers(), channels, length);
    bassView.setDataToReferTo (bassStackBuffer.getArrayOfWritePointers(), channels, length);
    subView.setDataToReferTo (subEngineBuffer.getArrayOfWritePointers(), channels, length);

    for (int c = 0; c < channels; ++c)
    {
        delayedView.copyFrom (c, 0, working, c, 0, length);
        bassView.copyFrom (c, 0, working, c, 0, length);
        subView.copyFrom (c, 0, working, c, 0, length);
    }

    runDelay (dryDelay, delayedView, channels, length);

    // A gated-off layer is cleared rather than left holding the input copy, so the sum below adds
    // silence for it.
    if (layers.bassStack.mix.load() > moduleGate)
        layers.bassStack.process (bassView);
    else
        bassView.clear();

    // The sub engine's input is delayed before the engine runs, so that its output lines up with
    // the bass stack's.
    runDelay (subEngineDelay, subView, channels, length);

    if (layers.subEngine.mix.load() > moduleGate)
        layers.subEngine.process (subView);
    else
        subView.clear();

    const bool bassSolo = settings.bassStackSolo;
    const bool subSolo = settings.subEngineSolo;

    for (int c = 0; c < channels; ++c)
    {
        // Any solo drops the delayed input layer and sums only the soloed layers. With both solos
        // on, the bass stack and sub engine play without the input.
        if (bassSolo || subSolo)
        {
            working.clear (c, 0, length);

            if (bassSolo)
                working.addFrom (c, 0, bassView, c, 0, length);

            if (subSolo)
                working.addFrom (c, 0, subView, c, 0, length);
        }
        else
        {
            working.copyFrom (c, 0, delayedView, c, 0, length);
            working.addFrom (c, 0, bassView, c, 0, length);
            working.addFrom (c, 0, subView, c, 0, length);
        }
    }

    // Wobbler, Rumbler and Shaker run in series, in place on the summed signal.
    if (layers.wobbler.mix.load() > moduleGate)
        layers.wobbler.process (working);

    if (layers.rumbler.mix.load() > moduleGate)
        layers.rumbler.process (working);

    if (layers.shaker.mix.load() > moduleGate)
        layers.shaker.process (working);
}
} // namespace subrava
