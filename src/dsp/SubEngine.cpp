#include "dsp/SubEngine.h"

#include "dsp/NoteOnset.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace subrava::dsp
{
namespace
{
constexpr float highPassFrequency = 40.0f;
constexpr float lowPassFrequency = 2500.0f;
constexpr int filterOrder = 6;

// At the 1x module rate, one sample in 4 enters the ring and detection is attempted every 40 samples.
constexpr int baseDecimationFactor = 4;
constexpr int baseDetectInterval = 40;

constexpr float lowestAcceptedPitch = 50.0f;
constexpr float highestAcceptedPitch = 2756.0f;
constexpr float silentGate = 0.001f;

// The note that measures the onset delay: long enough for the sine to reach its level.
constexpr double measuredNoteHz = 110.0;
constexpr double measuredNoteSeconds = 0.1;
constexpr double noteFadeSeconds = 0.002;
constexpr double envelopeSeconds = 0.02;
} // namespace

void SubEngineModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    configure (spec);

    // The tracker sees the same signal at every oversampling factor, so the delay is the same time at
    // all of them: it is measured at the host rate, once per host rate and glide.
    const auto factor = std::max (1, oversamplingFactor.load());
    const auto hostRate = spec.sampleRate / factor;
    const auto glide = glideMs.load();

    if (hostRate != measuredHostRate || glide != measuredGlideMs)
    {
        const juce::dsp::ProcessSpec hostSpec { hostRate, std::max (1u, spec.maximumBlockSize / (juce::uint32) factor), 1 };
        measuredOnsetDelaySeconds = measureOnsetDelay (hostSpec, glide) / hostRate;
        measuredHostRate = hostRate;
        measuredGlideMs = glide;
    }

    onsetDelaySamples = (int) std::lround (measuredOnsetDelaySeconds * spec.sampleRate);
}

int SubEngineModule::measureOnsetDelay (const juce::dsp::ProcessSpec& spec, float glide)
{
    // An A2 after silence, through a module of this set-up: where its 20 ms RMS envelope reaches half its
    // level at the input and where the sine's does.
    SubEngineModule probe;
    probe.glideMs = glide;
    probe.mix = 1.0f;
    probe.scopeEnabled = false;

    const auto rate = spec.sampleRate;
    const auto block = std::max (1, (int) spec.maximumBlockSize);
    probe.configure ({ rate, (juce::uint32) block, 1 });

    const auto noteLength = (int) std::lround (measuredNoteSeconds * rate);
    const auto fadeLength = std::max (1.0, noteFadeSeconds * rate);
    std::vector<float> input ((size_t) noteLength), output ((size_t) noteLength);

    for (int i = 0; i < noteLength; ++i)
    {
        const auto fade = std::min (1.0, (double) i / fadeLength);
        const auto gain = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * fade);
        input[(size_t) i] = (float) (0.5 * gain * std::sin (juce::MathConstants<double>::twoPi * measuredNoteHz * i / rate));
    }

    juce::AudioBuffer<float> buffer (1, block);

    for (int start = 0; start < noteLength; start += block)
    {
        const auto count = std::min (block, noteLength - start);
        buffer.setSize (1, count, false, false, true);
        buffer.copyFrom (0, 0, input.data() + start, count);
        probe.process (buffer);
        std::copy (buffer.getReadPointer (0), buffer.getReadPointer (0) + count, output.begin() + start);
    }

    const auto window = std::max (1, (int) std::lround (envelopeSeconds * rate));
    const auto in = halfLevelOnset (input, window);
    const auto out = halfLevelOnset (output, window);
    return in && out ? std::max (0, (int) std::lround (*out - *in)) : 0;
}

void SubEngineModule::configure (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (float) spec.sampleRate;

    const auto factor = std::max (1, oversamplingFactor.load());
    decimationFactor = baseDecimationFactor * factor;
    detectInterval = baseDetectInterval * factor;

    detectorBuffer.setSize (1, std::max (1, (int) spec.maximumBlockSize));
    analysisBuffer.setSize (1, analysisSize);
    analysisBuffer.clear();
    analysisWindow.setSize (1, analysisSize);
    decimationCounter = 0;

    pitchHistory.clearQuick();
    pitchHistory.insertMultiple (0, 0.0f, historySize);

    pitchDetector.setBufferSize ((size_t) analysisSize);
    pitchDetector.setSampleRate ((float) (int) (sampleRate / (float) decimationFactor));

    using Design = juce::dsp::FilterDesign<float>;
    highPassCoefficients = Design::designIIRHighpassHighOrderButterworthMethod (highPassFrequency, spec.sampleRate,
                                                                                filterOrder);
    lowPassCoefficients = Design::designIIRLowpassHighOrderButterworthMethod (lowPassFrequency, spec.sampleRate,
                                                                              filterOrder);

    for (size_t k = 0; k < highPassFilters.size(); ++k)
    {
        highPassFilters[k].coefficients = highPassCoefficients[(int) k];
        lowPassFilters[k].coefficients = lowPassCoefficients[(int) k];
    }

    resetFilters();

    const auto rampLength = (int) std::floor ((double) (glideMs.load() / 1000.0f) * (double) sampleRate);

    for (auto* ramp : { &frequencyRamp, &gateRamp })
    {
        ramp->reset (rampLength);
        ramp->setCurrentAndTargetValue (0.0f);
    }

    phase = 0.0f;
}

void SubEngineModule::process (juce::AudioBuffer<float>& buffer) noexcept
{
    const auto numSamples = buffer.getNumSamples();
    const auto capacity = detectorBuffer.getNumSamples();

    if (buffer.getNumChannels() == 0)
        return;

    if (capacity == 0) // not prepared
    {
        buffer.clear();
        return;
    }

    // Detection over the whole block first: the targets it sets apply from the block's first
    // synthesised sample.
    for (int offset = 0; offset < numSamples; offset += capacity)
    {
        const auto count = std::min (capacity, numSamples - offset);
        detectorBuffer.copyFrom (0, 0, buffer, 0, offset, count);
        runDetection (count);
    }

    auto* output = buffer.getWritePointer (0);

    for (int i = 0; i < numSamples; ++i)
        output[i] = synthesiseSample();

    juce::FloatVectorOperations::multiply (output, decibelsToGain (outputGainDb.load (std::memory_order_relaxed)),
                                           numSamples);

    if (scopeEnabled)
        writeScope (scopeBuffer, scopeWriteIndex, output, numSamples);

    juce::FloatVectorOperations::multiply (output, mix.load (std::memory_order_relaxed), numSamples);

    for (int channel = 1; channel < buffer.getNumChannels(); ++channel)
        buffer.copyFrom (channel, 0, output, numSamples);
}

void SubEngineModule::runDetection (int numSamples) noexcept
{
    auto* samples = detectorBuffer.getWritePointer (0);
    auto* ring = analysisBuffer.getWritePointer (0);
    const auto cycleLength = decimationFactor * analysisSize;

    for (int i = 0; i < numSamples; ++i)
    {
        auto y = samples[i];

        for (auto& filter : highPassFilters)
            y = filter.processSample (y);

        for (auto& filter : lowPassFilters)
            y = filter.processSample (y);

        // A non-finite input would hold the filter states at NaN and mute detection until the next prepare.
        if (! std::isfinite (y))
        {
            resetFilters();
            y = 0.0f;
        }

        samples[i] = y;

        if (decimationCounter % decimationFactor == 0)
            ring[decimationCounter / decimationFactor] = y;

        if (++decimationCounter >= cycleLength)
            decimationCounter = 0;

        if (detectCounter >= detectInterval)
            attemptDetection();

        ++detectCounter;
    }
}

void SubEngineModule::resetFilters() noexcept
{
    for (auto* filters : { &highPassFilters, &lowPassFilters })
        for (auto& filter : *filters)
            filter.reset();
}

void SubEngineModule::attemptDetection() noexcept
{
    if (analysisBuffer.getMagnitude (0, 0, analysisSize) <= peakThreshold)
    {
        detectCounter = detectInterval / 2;
        fadeOut();
        return;
    }

    detectCounter = 0;

    // The oldest sample sits at the slot the ring writes next; the tracker needs the window in time
    // order, or it would analyse a splice.
    const auto* ring = analysisBuffer.getReadPointer (0);
    auto* window = analysisWindow.getWritePointer (0);
    const auto oldest = ((decimationCounter + decimationFactor - 1) / decimationFactor) % analysisSize;
    std::copy (ring + oldest, ring + analysisSize, window);
    std::copy (ring, ring + oldest, window + (analysisSize - oldest));

    auto pitch = pitchDetector.getPitch (window);

    if (! (pitch >= lowestAcceptedPitch && pitch <= highestAcceptedPitch))
        pitch = PitchMPM::noPitch;

    std::copy_backward (pitchHistory.begin(), pitchHistory.end() - 1, pitchHistory.end());
    pitchHistory.getReference (0) = pitch;

    if (pitch == PitchMPM::noPitch)
    {
        fadeOut();
        return;
    }

    // A pitch more than three semitones from the recent ones is taken for a glitch until it repeats.
    float sum = 0.0f;
    int count = 0;

    for (const auto entry : pitchHistory)
    {
        if (entry > 0.0f)
        {
            sum += entry;
            ++count;
        }
    }

    const auto mean = sum / (float) count;
    const auto window3 = (semitoneRatio * semitoneRatio) * semitoneRatio;

    if (! (mean / window3 < pitch && pitch < mean * window3))
    {
        fadeOut();
        return;
    }

    // The note's pitch class, placed in the octave from C1 (MIDI 24) to B1 (MIDI 35).
    const auto note = (int) std::round (12.0f * std::log2 (pitch / 440.0f) + 69.0f);
    const auto frequency = 440.0f * std::pow (2.0f, (float) (note % 12 - 45) / 12.0f);

    frequencyRamp.setTargetValue (frequency);
    gateRamp.setTargetValue (1.0f);
}

float SubEngineModule::synthesiseSample() noexcept
{
    constexpr auto twoPi = juce::MathConstants<float>::twoPi;

    const auto frequency = frequencyRamp.getNextValue();
    const auto gate = gateRamp.getNextValue();

    if (frequency > 0.0f && gate > silentGate)
    {
        const auto out = gate * std::sin (phase);
        phase += twoPi * frequency / sampleRate;

        if (phase > twoPi)
            phase -= twoPi;

        return out;
    }

    // Silent: the next note starts from phase 0.
    phase = 0.0f;
    return 0.0f;
}
} // namespace subrava::dsp
