/*
 * Tests SaturationProcessor's static curve and drive pre-gain, and its behaviour when prepared and
 * run over a single channel in 256-sample blocks. The settled output for a constant input must
 * equal the curve applied to the input times the pre-gain. A quiet sine must come out scaled by
 * the curve's small-signal slope and delayed by exactly the oversampler's reported latency. A
 * further test checks that prepare creates a 4x oversampler and can be called again with a new
 * rate and a larger block without harm.
 */
#include "dsp/SaturationProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using subrava::dsp::SaturationProcessor;

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 256;

// Feeds `input` through the saturation block by block on one channel.
std::vector<float> run (SaturationProcessor& saturation, const std::vector<float>& input)
{
    // The output starts as a copy of the input and is processed in place, block by block.
    std::vector<float> output (input);
    for (size_t start = 0; start < output.size(); start += blockSize)
    {
        const auto n = std::min ((size_t) blockSize, output.size() - start);
        float* channels[] = { output.data() + start };
        // The last block may be shorter than 256 samples.
        juce::dsp::AudioBlock<float> block (channels, 1, n);
        saturation.process (juce::dsp::ProcessContextReplacing<float> (block));
    }
    return output;
}

SaturationProcessor& prepared (SaturationProcessor& saturation, float drive)
{
    // Drive is set before prepare and reset, so the processor starts from cleared state at that
    // drive.
    saturation.drive = drive;
    saturation.prepare ({ sampleRate, (juce::uint32) blockSize, 1 });
    saturation.reset();
    return saturation;
}
} // namespace

TEST (SaturationProcessor, CurveValues)
{
    struct Case
    {
        float x, expected;
    };
    // The curve passes through 0, is odd (−1 gives −3.8083167), and levels off near 5: an input of
    // 10 gives 5.000454.
    for (const auto& c : { Case { 0.0f, 0.0f }, Case { 0.5f, 2.3107955f }, Case { 1.0f, 3.8083167f },
                           Case { -1.0f, -3.8083167f }, Case { 1.25f, 4.2418036f }, Case { 10.0f, 5.000454f } })
        EXPECT_NEAR (SaturationProcessor::saturate (c.x), c.expected, 2.0e-6f) << c.x;
}

TEST (SaturationProcessor, PreGainFollowsTheDriveSquared)
{
    // The expected values follow 1 + (drive/100)^2: drive 50 gives 1.25 and drive 100 gives 2.
    // Drive 0.01 gives 1.00000001, which rounds to exactly 1.0f.
    EXPECT_EQ (SaturationProcessor::preGainForDrive (0.01f), 1.0f);
    EXPECT_FLOAT_EQ (SaturationProcessor::preGainForDrive (50.0f), 1.25f);
    EXPECT_FLOAT_EQ (SaturationProcessor::preGainForDrive (100.0f), 2.0f);
}

TEST (SaturationProcessor, SettledLevelIsTheCurveOfTheDrivenInput)
{
    struct Case
    {
        float drive, input, expected;
    };
    // Each case is the curve applied to input × pre-gain. For example, drive 50 and input 1 give
    // 1.25, so the output is 4.2418036. Drive 100 and input −0.5 give −1, so the output is
    // −3.8083167.
    for (const auto& c : { Case { 0.01f, 0.5f, 2.3107955f }, Case { 50.0f, 1.0f, 4.2418036f },
                           Case { 100.0f, -0.5f, -3.8083167f } })
    {
        SaturationProcessor saturation;
        // 4096 samples give the oversampling filters time to settle before the last sample is
        // checked.
        const auto output = run (prepared (saturation, c.drive), std::vector<float> (4096, c.input));
        EXPECT_NEAR (output.back(), c.expected, 1.0e-3f) << "drive " << c.drive;
    }
}

TEST (SaturationProcessor, DelaysByTheOversamplerLatency)
{
    SaturationProcessor saturation;
    prepared (saturation, 0.01f);

    const float latency = saturation.oversampler->getLatencyInSamples();
    ASSERT_GT (latency, 0.0f);
    // A whole-sample latency lets the integer lag search below find it exactly.
    ASSERT_EQ (latency, std::round (latency));

    // A quiet, slow sine stays in the linear part of the curve, so the output is the input scaled
    // and delayed; the best-fitting delay is the oversampler's latency.
    std::vector<float> input (4096);
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = 0.01f * std::sin (2.0f * 3.1415927f * 200.0f * (float) i / (float) sampleRate);
    const auto output = run (saturation, input);

    // The curve's slope at zero as the test models it, 5/tanh(5), about 5.0002.
    const float smallSignalGain = 5.0f / std::tanh (5.0f);
    int bestLag = -1;
    double bestError = 1.0e30;
    // Each lag from 0 to 31 is scored by squared error from sample 1024 onward, past the start-up.
    // The lowest score wins, and ties keep the smaller lag.
    for (int lag = 0; lag < 32; ++lag)
    {
        double error = 0.0;
        for (size_t i = 1024; i < output.size(); ++i)
        {
            const double difference = output[i] - smallSignalGain * input[i - (size_t) lag];
            error += difference * difference;
        }
        if (error < bestError)
        {
            bestError = error;
            bestLag = lag;
        }
    }
    EXPECT_EQ (bestLag, (int) latency);
}

TEST (SaturationProcessor, PrepareRebuildsTheOversamplerForTheNewSpec)
{
    SaturationProcessor saturation;
    // No oversampler exists until the first prepare.
    EXPECT_EQ (saturation.oversampler, nullptr);

    saturation.prepare ({ sampleRate, 128, 2 });
    auto* first = saturation.oversampler.get();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (saturation.oversampler->getOversamplingFactor(), 4u);

    // A second prepare with a new rate and a larger block. Processing 512 samples of silence
    // afterwards must give exact silence.
    saturation.prepare ({ 96000.0, 512, 2 });
    EXPECT_EQ (saturation.spec.maximumBlockSize, 512u);

    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    juce::dsp::AudioBlock<float> block (buffer);
    saturation.process (juce::dsp::ProcessContextReplacing<float> (block));
    EXPECT_EQ (buffer.getMagnitude (0, 512), 0.0f);
}
