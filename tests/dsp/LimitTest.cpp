#include "dsp/Limit.h"

#include <gtest/gtest.h>

using subrava::dsp::LimitModule;

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 480;

// Gain that the limiter gives a sine of amplitude 0.01 (far below any threshold), from the peak of
// its output after 0.1 s to settle. The limiter's make-up gain lifts a quiet signal by 3.75 dB plus
// the threshold's depth, so this gain tells which threshold the limiter holds.
float quietGain (LimitModule& limit)
{
    juce::AudioBuffer<float> buffer (2, blockSize);
    float peak = 0.0f;
    int position = 0;

    for (int block = 0; block < 20; ++block)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (channel, i, 0.01f * std::sin (2.0f * 3.1415927f * 220.0f * (float) (position + i) / (float) sampleRate));
        position += blockSize;

        juce::dsp::AudioBlock<float> audioBlock (buffer);
        limit.limiter.process (juce::dsp::ProcessContextReplacing<float> (audioBlock));

        if (block >= 10)
            peak = std::max (peak, buffer.getMagnitude (0, blockSize));
    }
    return peak / 0.01f;
}

float expectedQuietGain (float thresholdDb)
{
    return std::pow (10.0f, (3.75f - thresholdDb) / 20.0f);
}

void prepare (LimitModule& limit)
{
    limit.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
    limit.reset();
}
} // namespace

TEST (Limit, ThresholdReachesTheLimiterOnlyAtPrepare)
{
    LimitModule limit;
    limit.threshold = -6.0f;
    prepare (limit);
    EXPECT_NEAR (quietGain (limit), expectedQuietGain (-6.0f), 0.01f * expectedQuietGain (-6.0f));

    limit.threshold = -12.0f;
    EXPECT_NEAR (quietGain (limit), expectedQuietGain (-6.0f), 0.01f * expectedQuietGain (-6.0f));

    prepare (limit);
    EXPECT_NEAR (quietGain (limit), expectedQuietGain (-12.0f), 0.01f * expectedQuietGain (-12.0f));
}

TEST (Limit, ConstructionValuesAreTheLimiterSettings)
{
    LimitModule limit;
    EXPECT_FLOAT_EQ (limit.threshold.load(), -0.1f);
    EXPECT_FLOAT_EQ (limit.release.load(), 10.0f);

    prepare (limit);
    EXPECT_NEAR (quietGain (limit), expectedQuietGain (-0.1f), 0.01f * expectedQuietGain (-0.1f));
}
