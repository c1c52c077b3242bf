/*
 * Checks a hiss generator that adds noise to audio in place. Its level starts at -60 and after
 * prepare holds 0.001, which is 10^(-60/20), with previousLevel matching it. The tests run it over
 * silence, a constant and a sine. They read the peak against half the level, whether the channels
 * differ, the mean of the output, and whether a zero level passes the input exactly.
 */
#include "dsp/HissProcessor.h"

#include <gtest/gtest.h>

using subrava::dsp::HissProcessor;

namespace
{
// Wraps the buffer in an AudioBlock so that the replacing context writes the processed samples
// back into the same buffer.
void process (HissProcessor& hiss, juce::AudioBuffer<float>& buffer)
{
    juce::dsp::AudioBlock<float> block (buffer);
    hiss.process (juce::dsp::ProcessContextReplacing<float> (block));
}
} // namespace

TEST (HissProcessor, AfterPrepareSilenceGetsNoiseWithinHalfTheLevel)
{
    HissProcessor hiss;
    EXPECT_FLOAT_EQ (hiss.level.load(), -60.0f);

    hiss.prepare ({ 44100.0, 2048, 2 });
    EXPECT_FLOAT_EQ (hiss.level.load(), 0.001f);
    EXPECT_FLOAT_EQ (hiss.previousLevel.load(), 0.001f);

    juce::AudioBuffer<float> buffer (2, 2048);
    buffer.clear();
    process (hiss, buffer);

    float peak = 0.0f;
    bool channelsDiffer = false;
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        for (int channel = 0; channel < 2; ++channel)
            peak = std::max (peak, std::abs (buffer.getSample (channel, i)));
        // The channels must differ somewhere, so one shared noise stream copied to both channels
        // would fail.
        channelsDiffer = channelsDiffer || buffer.getSample (0, i) != buffer.getSample (1, i);
    }

    // The noise stays within half the level on each side, so a level of 0.001 bounds the peak at
    // 0.0005.
    EXPECT_LE (peak, 0.0005f);
    EXPECT_GT (peak, 0.0004f); // noise is really there, not a silent block
    EXPECT_TRUE (channelsDiffer);
}

TEST (HissProcessor, NoiseScalesWithTheLevelAndKeepsTheSignal)
{
    HissProcessor hiss;
    hiss.prepare ({ 48000.0, 512, 1 });
    // The level is set directly as a linear 0.2, so each sample may move at most 0.1 from 0.5. The
    // mean over 512 samples must stay within 0.01 of 0.5, which means the noise averages out and
    // the signal is kept.
    hiss.level = 0.2f;

    juce::AudioBuffer<float> buffer (1, 512);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 0.5f, 512);
    process (hiss, buffer);

    double sum = 0.0;
    for (int i = 0; i < 512; ++i)
    {
        EXPECT_NEAR (buffer.getSample (0, i), 0.5f, 0.1f);
        sum += buffer.getSample (0, i);
    }
    EXPECT_NEAR (sum / 512.0, 0.5, 0.01);
}

TEST (HissProcessor, ResetKeepsTheLevelAsPreviousAndTheChainPassesSignal)
{
    HissProcessor hiss;
    hiss.prepare ({ 44100.0, 64, 2 });
    hiss.level = 0.0f;
    // Resetting with a zero level leaves previousLevel at 0, so no fade from an earlier level
    // reaches the output and it must match the input exactly.
    hiss.reset();
    EXPECT_FLOAT_EQ (hiss.previousLevel.load(), 0.0f);

    juce::AudioBuffer<float> buffer (2, 64);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 64; ++i)
            buffer.setSample (channel, i, std::sin (0.1f * (float) (i + channel * 7)));

    juce::AudioBuffer<float> original (buffer);
    process (hiss, buffer);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 64; ++i)
            EXPECT_FLOAT_EQ (buffer.getSample (channel, i), original.getSample (channel, i));
}
