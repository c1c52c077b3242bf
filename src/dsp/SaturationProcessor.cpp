/*
 * Oversamples, drives and shapes audio. process upsamples the block, multiplies it by the drive's
 * pre-gain, runs the wave shaper and compressor at the higher rate, then downsamples into the
 * output block. prepare must run first because it builds the oversampler.
 */
#include "dsp/SaturationProcessor.h"

namespace subrava::dsp
{
float SaturationProcessor::saturate (float x) noexcept
{
    // At x = 1 this gives about 5 * 0.762 / 0.9999, roughly 3.81.
    return 5.0f * std::tanh (x) / std::tanh (5.0f);
}

float SaturationProcessor::preGainForDrive (float driveAmount) noexcept
{
    const float normalised = driveAmount / 100.0f;
    // A drive of 50 gives 1 + 0.25 = 1.25.
    return 1.0f + normalised * normalised;
}

void SaturationProcessor::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    chain.prepare (spec);

    auto& compressor = chain.get<1>();
    compressor.setRatio (1.0f);
    compressor.setAttack (30.0f);
    compressor.setRelease (50.0f);
    compressor.setThreshold (-30.0f);

    oversampler.reset();
    oversampler = std::make_unique<juce::dsp::Oversampling<float>> (
        spec.numChannels, 2, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, true, true);
    oversampler->initProcessing (spec.maximumBlockSize);
}

void SaturationProcessor::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto upsampled = oversampler->processSamplesUp (context.getInputBlock());
    upsampled.multiplyBy (preGainForDrive (drive.load (std::memory_order_relaxed)));

    setDistortionTransferFunction (context);
    chain.process (juce::dsp::ProcessContextReplacing<float> (upsampled));

    oversampler->processSamplesDown (context.getOutputBlock());
}

void SaturationProcessor::reset()
{
    oversampler->reset();
    chain.reset();
}

void SaturationProcessor::setDistortionTransferFunction (const juce::dsp::ProcessContextReplacing<float>&)
{
    chain.get<0>().functionToUse = saturate;
}
} // namespace subrava::dsp
