#include <gtest/gtest.h>

#include "processor/Parameters.h"
#include "support/ProcessorHarness.h"

#include <cmath>
#include <utility>

using namespace subrava::test;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 480; // half a hum period, so blocks start at many phases

constexpr double humAmplitude = 0.00035481335;
constexpr double outputWeight = 0.4466836;

// Both noise terms are positive: the layer minus its hum lies in [0, this) (the curve is practically
// linear at these levels).
constexpr double noiseCeiling = outputWeight * (0.000079432844 + 0.00035481335);
constexpr double slack = 1.0e-8;

double wrapped (double phase) { return phase - std::floor (phase); }

// Checks one block that holds the analog layer alone, scaled by `gain`, against the hum expected
// from the phase at the block's start. Returns false (and reports) at the first sample out of bounds.
bool holdsLayer (const juce::AudioBuffer<float>& block, double startPhase, double gain)
{
    for (int c = 0; c < block.getNumChannels(); ++c)
        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            const double phase = wrapped (startPhase + i * 50.0 / rate);
            const double hum = outputWeight * humAmplitude * std::sin (2.0 * juce::MathConstants<double>::pi * phase);
            const double residual = block.getSample (c, i) / gain - hum;

            if (residual < -slack || residual > noiseCeiling + slack)
            {
                ADD_FAILURE() << "channel " << c << " sample " << i << ": residual " << residual;
                return false;
            }
        }

    return true;
}

juce::AudioBuffer<float> silence (int channels, int samples)
{
    juce::AudioBuffer<float> buffer (channels, samples);
    buffer.clear();
    return buffer;
}
} // namespace

struct LayerCase
{
    const char* name;
    float mixPercent;
    float outputDb;
};

class AnalogLayer : public ::testing::TestWithParam<LayerCase>
{
};

// On silence the output is the layer alone: a 50 Hz hum, equal on both channels and continuous across
// blocks, plus small positive noise that differs between the channels; after the mix, before the
// output gain.
TEST_P (AnalogLayer, OnSilenceTheOutputIsHumPlusNoise)
{
    const auto c = GetParam();
    ProcessorHarness h;
    h.set (analogID, 1.0f);
    h.set (mixID, c.mixPercent);
    h.set (outputID, c.outputDb);
    h.prepare (rate, blockSize);

    const double gain = std::pow (10.0, 0.05 * h.get (outputID));
    bool channelsDiffer = false;
    float lowest = 0.0f, highest = 0.0f;

    for (int b = 0; b < 40; ++b)
    {
        const double startPhase = h->analogLayer.humPhase;
        auto block = silence (2, blockSize);
        block.setNotClear();
        h.process (block);

        ASSERT_TRUE (holdsLayer (block, startPhase, gain)) << c.name << ", block " << b;
        const double drift = wrapped (h->analogLayer.humPhase - (startPhase + blockSize * 50.0 / rate));
        EXPECT_LT (std::min (drift, 1.0 - drift), 1.0e-4) << "phase after block " << b;

        for (int i = 0; i < blockSize; ++i)
            channelsDiffer = channelsDiffer || block.getSample (0, i) != block.getSample (1, i);

        lowest = std::min (lowest, block.findMinMax (0, 0, blockSize).getStart());
        highest = std::max (highest, block.findMinMax (0, 0, blockSize).getEnd());
    }

    EXPECT_TRUE (channelsDiffer);
    EXPECT_GE (lowest, -0.000159f * (float) gain);
    EXPECT_LE (highest, 0.000353f * (float) gain);
}

INSTANTIATE_TEST_SUITE_P (Table, AnalogLayer,
                          ::testing::Values (LayerCase { "defaults", 100.0f, 0.0f }, LayerCase { "all dry", 0.0f, 0.0f },
                                             LayerCase { "half mix", 40.0f, 0.0f },
                                             LayerCase { "output -12 dB", 100.0f, -12.0f },
                                             LayerCase { "output +24 dB", 100.0f, 24.0f }));

TEST (AnalogLayerGain, AnOutputGainOfMinus100DecibelsSilencesTheLayer)
{
    ProcessorHarness h;
    h.set (analogID, 1.0f);
    h.prepare (rate, blockSize);
    h->outputGainDb = -100.0f;

    EXPECT_EQ (peak (h.render (silence (2, 4800), blockSize)), 0.0f);
}

TEST (AnalogLayerOff, SwitchedOffTheOutputIsBitIdenticalToARunThatNeverHadIt)
{
    const auto input = noise (2, 24000, 0.5f, 3);

    ProcessorHarness reference;
    reference.prepare (rate, blockSize);
    const auto expected = reference.render (input, blockSize);

    ProcessorHarness h;
    h.prepare (rate, blockSize);
    h.set (analogID, 1.0f);
    const auto withLayer = h.render (input, blockSize);
    EXPECT_GT (maxDelayedDifference (withLayer, expected, 0), 0.0f);

    // The engine state the layer leaves behind (hum phase, noise) must not leak into the output.
    h.set (analogID, 0.0f);
    h.prepare (rate, blockSize); // from the same empty delay lines as the reference
    const float phase = h->analogLayer.humPhase;
    const auto output = h.render (input, blockSize);

    EXPECT_EQ (maxDelayedDifference (output, expected, 0), 0.0f);
    EXPECT_EQ (h->analogLayer.humPhase, phase);
}

//==============================================================================
// The layer's levels are named by their decibels; each holds 10 to the power dB / 20 to float precision.
TEST (AnalogLayerLevels, EachLevelIsItsDecibelValue)
{
    const std::pair<float, double> levels[] = {
        { subrava::AnalogLayer::humLevel, -69.0 },
        { subrava::AnalogLayer::pinkNoiseLevel, -69.0 },
        { subrava::AnalogLayer::whiteNoiseLevel, -82.0 },
        { subrava::AnalogLayer::outputLevel, -7.0 },
    };

    for (const auto& [amplitude, decibels] : levels)
    {
        const double expected = std::pow (10.0, decibels / 20.0);
        EXPECT_NEAR (amplitude, expected, 1.0e-6 * expected) << decibels << " dB";
    }
}

// The layer on its own, on a bus of any width: the same hum on every channel, continuing from block to
// block, and noise of its own on each.
TEST (AnalogLayerChannels, EveryChannelGetsTheSameHumFromTheSamePhase)
{
    subrava::AnalogLayer layer;
    layer.prepare (rate);

    for (int block = 0; block < 6; ++block)
    {
        const double startPhase = layer.humPhase;
        auto samples = silence (3, blockSize + 7 * block);
        layer.addTo (samples);

        ASSERT_TRUE (holdsLayer (samples, startPhase, 1.0)) << "block " << block;
        EXPECT_NE (samples.getSample (0, 5), samples.getSample (1, 5));
        EXPECT_NE (samples.getSample (0, 5), samples.getSample (2, 5));

        const double drift = wrapped (layer.humPhase - (startPhase + samples.getNumSamples() * 50.0 / rate));
        EXPECT_LT (std::min (drift, 1.0 - drift), 1.0e-4) << "block " << block;
    }
}
