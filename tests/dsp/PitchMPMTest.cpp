#include "dsp/PitchMPM.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using subrava::dsp::PitchMPM;

constexpr size_t blockSize = 1024; // the size the sub engine analyses

struct Partial
{
    double frequency;
    double amplitude;
};

// A block in time order, as the tracker expects it.
std::vector<float> makeBlock (double sampleRate, std::initializer_list<Partial> partials, double offset = 0.0)
{
    std::vector<float> block (blockSize);

    for (size_t i = 0; i < blockSize; ++i)
    {
        double value = offset;

        const auto time = (double) i / sampleRate;

        for (const auto& p : partials)
            value += p.amplitude * std::sin (juce::MathConstants<double>::twoPi * p.frequency * time);

        block[i] = (float) value;
    }

    return block;
}

float trackPitch (double sampleRate, const std::vector<float>& block)
{
    PitchMPM tracker;
    tracker.setBufferSize (blockSize);
    tracker.setSampleRate ((float) sampleRate);
    return tracker.getPitch (block.data());
}

TEST (PitchMPMTest, TracksTonesWithinAFractionOfAPercent)
{
    for (const auto sampleRate : { 11025.0, 12000.0 })
    {
        for (const auto frequency : { 82.41, 98.0, 110.0, 146.83, 196.0, 261.63, 329.63, 440.0 })
        {
            const auto pitch = trackPitch (sampleRate, makeBlock (sampleRate, { { frequency, 0.5 } }));
            EXPECT_NEAR (pitch, frequency, frequency * 0.003) << frequency << " Hz at " << sampleRate << " Hz";
        }
    }
}

TEST (PitchMPMTest, ReportsNoPitchForSilenceQuietBlocksAndLowTones)
{
    struct Case
    {
        const char* name;
        std::vector<float> block;
    };

    const std::vector<Case> cases {
        { "silence", std::vector<float> (blockSize, 0.0f) },
        // The threshold is absolute: a quiet tone's autocorrelation stays below it.
        { "quiet 110 Hz", makeBlock (11025.0, { { 110.0, 0.03 } }) },
        { "65.41 Hz", makeBlock (11025.0, { { 65.41, 0.5 } }) },
        { "75 Hz", makeBlock (12000.0, { { 75.0, 0.5 } }) },
        // No lobe ends before a third of the array: the scan starts deep in the zero-lag lobe.
        { "tone on a DC offset", makeBlock (11025.0, { { 220.0, 0.2 } }, 0.5) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (trackPitch (11025.0, c.block), PitchMPM::noPitch) << c.name;
}

TEST (PitchMPMTest, FirstKeyMaximumWinsWhenCloseToTheStrongest)
{
    // A tone with a weak subharmonic: the lag of the tone's period is a key maximum, the lag of the
    // subharmonic's period a stronger one. Within 93 % the shorter period wins; below it, the longer.
    constexpr double sampleRate = 11025.0, tone = 220.5;

    const auto withWeakSub = trackPitch (sampleRate, makeBlock (sampleRate, { { tone, 0.5 }, { tone / 2, 0.1 } }));
    EXPECT_NEAR (withWeakSub, tone, tone * 0.003);

    const auto withStrongSub = trackPitch (sampleRate, makeBlock (sampleRate, { { tone, 0.5 }, { tone / 2, 0.2 } }));
    EXPECT_NEAR (withStrongSub, tone / 2, tone * 0.003);
}

TEST (PitchMPMTest, RecomputesFromEachBlockAlone)
{
    PitchMPM tracker;
    tracker.setBufferSize (blockSize);
    tracker.setSampleRate (12000.0f);

    const auto high = makeBlock (12000.0, { { 330.0, 0.5 } });
    const auto low = makeBlock (12000.0, { { 110.0, 0.5 } });

    EXPECT_NEAR (tracker.getPitch (high.data()), 330.0, 1.0);
    EXPECT_NEAR (tracker.getPitch (low.data()), 110.0, 0.4);
    EXPECT_EQ (tracker.getPitch (std::vector<float> (blockSize).data()), PitchMPM::noPitch);
    EXPECT_NEAR (tracker.getPitch (high.data()), 330.0, 1.0);
}
} // namespace
