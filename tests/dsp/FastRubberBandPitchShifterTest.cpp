/*
 * Checks the real-time pitch shifter built on the Rubber Band stretcher: which setups it accepts,
 * and the stretcher options and block size it picks. Audio goes in through push, the stretcher is
 * worked step by step through workStep and output comes out through pull; process does all three
 * at once. The tests show the output is sample-identical whatever the block sizes or the timing of
 * the work. It starts with silence, never runs dry, lands on the octave, and is delayed by exactly
 * getLatencySamples. A per-setup timing, measured and remembered, bounds that latency from below,
 * and processing allocates nothing once the shifter is built.
 */
#include "dsp/FastRubberBandPitchShifter.h"

#include "support/AllocationCounter.h"
#include "support/NoteTiming.h"
#include "support/ToneAnalysis.h"

#include <gtest/gtest.h>
#include <rubberband/RubberBandStretcher.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>

using subrava::dsp::FastRubberBandPitchShifter;

namespace
{
constexpr double rate = 48000.0;

// Runs a mono signal through the shifter in blocks whose lengths `nextBlock` chooses.
std::vector<float> runMono (FastRubberBandPitchShifter& shifter, const std::vector<float>& input,
                            const std::function<int()>& nextBlock)
{
    std::vector<float> output (input.size());

    for (size_t start = 0; start < input.size();)
    {
        // The last block is cut to what remains of the input.
        const int length = std::min (nextBlock(), (int) (input.size() - start));
        const float* in[] = { input.data() + start };
        float* out[] = { output.data() + start };
        // Input and output pointers advance together, so each output block lines up with its input
        // block.
        shifter.process (in, out, length);
        start += (size_t) length;
    }

    return output;
}

std::vector<float> runMono (FastRubberBandPitchShifter& shifter, const std::vector<float>& input, int blockSize)
{
    return runMono (shifter, input, [blockSize] { return blockSize; });
}

// Bass notes that change every 150 ms without gaps: steady enough to pitch, lively enough to upset timing.
std::vector<float> makeBassLine (int numSamples)
{
    const float notes[] = { 55.0f, 82.4f, 110.0f, 73.4f, 98.0f, 65.4f };
    std::vector<float> samples ((size_t) numSamples);
    double phase = 0.0;

    for (size_t i = 0; i < samples.size(); ++i)
    {
        // 7200 samples is 150 ms at 48 kHz, so the note index steps every 7200 samples and wraps
        // after the six notes.
        const auto note = (i / 7200) % std::size (notes);
        // Each note starts at 0.8 and decays toward 0.3 with a 2000-sample time constant, reaching
        // about 0.31 by the next note.
        const float envelope = 0.3f + 0.5f * std::exp (-(float) (i % 7200) / 2000.0f);
        // The phase runs on across notes, so a note change makes no jump in the waveform.
        phase += 6.283185307179586 * notes[note] / rate;
        // A fundamental plus a third harmonic at 0.3 of its level.
        samples[i] = envelope * (float) (std::sin (phase) + 0.3 * std::sin (3.0 * phase));
    }

    return samples;
}

struct SetupCase
{
    int sampleRate;
    size_t channels;
    float pitchScale;
    bool valid;
};

TEST (FastRubberBandPitchShifter, ValidatesRateChannelsAndPitchScale)
{
    const float infinity = std::numeric_limits<float>::infinity();
    // Rates from above 0 up to 384000, 1 to 32 channels, and finite pitch scales above 0 up to 8
    // are accepted. Each upper limit is tried at and just past the limit.
    const SetupCase cases[] = {
        { 384000, 1, 0.5f, true },
        { 384001, 1, 0.5f, false },
        { 0, 1, 0.5f, false },
        { 48000, 32, 0.5f, true },
        { 48000, 33, 0.5f, false },
        { 48000, 0, 0.5f, false },
        { 48000, 1, 8.0f, true },
        { 48000, 1, 8.001f, false },
        { 48000, 1, 0.0f, false },
        { 48000, 1, -0.5f, false },
        { 48000, 1, infinity, false },
        { 48000, 1, std::numeric_limits<float>::quiet_NaN(), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("rate " + std::to_string (c.sampleRate) + ", channels " + std::to_string (c.channels)
                      + ", pitch " + std::to_string (c.pitchScale));
        EXPECT_EQ (FastRubberBandPitchShifter::isValidSetup (c.sampleRate, c.channels, c.pitchScale), c.valid);

        if (! c.valid)
        {
            // An invalid setup must make the constructor throw std::invalid_argument with this
            // exact message; reaching the next line means nothing was thrown.
            try
            {
                FastRubberBandPitchShifter shifter (c.sampleRate, c.channels, c.pitchScale, 0);
                ADD_FAILURE() << "no exception";
            }
            catch (const std::invalid_argument& e)
            {
                EXPECT_STREQ (e.what(), "Invalid parameters for FastRubberBandPitchShifter");
            }
        }
    }

    // The limits themselves build.
    EXPECT_NO_THROW (FastRubberBandPitchShifter (384000, 1, 8.0f, 0));
    EXPECT_NO_THROW (FastRubberBandPitchShifter (48000, 32, 1.0f, 0));
}

struct OptionCase
{
    int quality;
    float pitchScale;
    int options;
};

TEST (FastRubberBandPitchShifter, ChoosesOptionsByQualityAndScaleAndBlockSizeByRate)
{
    // The finer engine throughout (the faster one leaves a steady note's level to where it starts); High
    // gives the standard window to the one-octave shift only, where its delay stays within the short
    // window's two-octave one.
    using S = RubberBand::RubberBandStretcher;
    const int shortWindow = S::OptionEngineFiner | S::OptionProcessRealTime | S::OptionWindowShort;
    const int standardWindow = S::OptionEngineFiner | S::OptionProcessRealTime | S::OptionWindowStandard;
    const OptionCase cases[] = {
        { 0, 0.5f, shortWindow },
        { 0, 0.25f, shortWindow },
        { 1, 0.5f, standardWindow },
        { 1, 0.25f, shortWindow },
        { 2, 0.5f, standardWindow },
    };

    EXPECT_EQ (shortWindow, 0x20100001);
    EXPECT_EQ (standardWindow, 0x20000001);

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("quality " + std::to_string (c.quality) + ", scale " + std::to_string (c.pitchScale));
        EXPECT_EQ (FastRubberBandPitchShifter::stretcherOptionsFor (c.quality, c.pitchScale), c.options);
    }

    // 96000 still takes 512 while one hertz more takes 1024, so the step sits exactly at 96 kHz.
    for (const auto& [rate, block] : { std::pair { 22050, 256u }, std::pair { 48000, 512u }, std::pair { 96000, 512u }, std::pair { 96001, 1024u } })
        EXPECT_EQ (FastRubberBandPitchShifter::blockSizeFor (rate), block) << rate;

    // Quality 1 at a 0.5 scale, so the standard window, as in the table.
    const FastRubberBandPitchShifter at48k (48000, 2, 0.5f, 1);
    EXPECT_EQ (at48k.options, standardWindow);
    EXPECT_EQ (at48k.blockSize, 512u);
    // 960 samples at 48 kHz and 882 at 44.1 kHz are both 20 ms.
    EXPECT_EQ (at48k.headroomSamples, 960u);
    EXPECT_EQ (FastRubberBandPitchShifter (44100, 1, 0.5f, 0).headroomSamples, 882u);

    // The FIFOs hold a block and the slack for the stretcher's bursts besides the silence they start with.
    EXPECT_GE (at48k.fifoCapacity, at48k.blockSize + 4096);
}

TEST (FastRubberBandPitchShifter, RejectedCallsWriteSilenceOrNothing)
{
    FastRubberBandPitchShifter shifter (48000, 2, 0.5f, 0);
    // All ones, so any sample the shifter writes shows up as a change.
    std::vector<float> left (8193, 1.0f), right (8193, 1.0f);
    float* out[] = { left.data(), right.data() };
    const float* in[] = { left.data(), right.data() };

    // A zero-length call leaves the output untouched.
    shifter.process (in, out, 0);
    EXPECT_EQ (left[0], 1.0f);

    shifter.process (in, nullptr, 64); // nothing to write to, and no crash

    // 8193 samples is a length the shifter refuses. Instead of shifting, it fills every sample of
    // both outputs with zeros, even though input and output are the same arrays.
    shifter.process (in, out, 8193);

    for (auto* channel : { &left, &right })
        EXPECT_TRUE (std::all_of (channel->begin(), channel->end(), [] (float s) { return s == 0.0f; }));

    std::fill (left.begin(), left.end(), 1.0f);
    // With no input, exactly the requested 100 samples are silenced and the next one is left as it
    // was.
    shifter.process (nullptr, out, 100);
    EXPECT_EQ (left[99], 0.0f);
    EXPECT_EQ (left[100], 1.0f);
}

TEST (FastRubberBandPitchShifter, TheShiftedStreamIsTheSameWhateverTheBlocksAndWhenTheWorkIsDone)
{
    // The stretcher is fed in the steps it asks for, so neither the caller's block sizes nor when the steps
    // are worked (at once, or only when the output is due, as a late worker leaves them) change a sample.
    const auto left = makeBassLine (48000);
    // The right channel is a steady 61.7 Hz sine beside the bass line on the left.
    const auto right = subrava::test::makeSine (61.7f, rate, 48000);
    const std::vector<const float*> input { left.data(), right.data() };

    // Each render builds a fresh shifter, so every stream starts from the same state.
    const auto render = [&] (const std::function<int()>& nextBlock, bool workOnlyWhenDue) {
        FastRubberBandPitchShifter shifter (48000, 2, 0.5f, 1);
        std::vector<std::vector<float>> output (2, std::vector<float> (left.size()));

        for (size_t start = 0; start < left.size();)
        {
            const int length = std::min (nextBlock(), (int) (left.size() - start));
            const float* in[] = { input[0] + start, input[1] + start };
            float* out[] = { output[0].data() + start, output[1].data() + start };
            shifter.push (in, length);

            // Works the stretcher until it has nothing left to do, or, when workOnlyWhenDue is
            // set, only until enough output is ready for this block.
            while ((! workOnlyWhenDue || shifter.getOutputReady() < length) && shifter.workStep())
            {
            }

            // However late the work is done, enough output must be ready by the time it is due.
            EXPECT_GE (shifter.getOutputReady(), length) << "at " << start;
            shifter.pull (out, length);
            start += (size_t) length;
        }

        return output;
    };

    // The reference uses 512-sample blocks, with all available work done straight away.
    const auto expected = render ([] { return 512; }, false);
    // Both random cases draw from this one generator in turn, so they get different block lengths
    // while the test stays repeatable.
    std::mt19937 random (11);

    const struct
    {
        const char* name;
        std::function<int()> nextBlock;
        bool workOnlyWhenDue;
    } cases[] = {
        { "1000", [] { return 1000; }, false },
        { "1", [] { return 1; }, false },
        { "random up to 3000", [&random] { return 1 + (int) (random() % 3000); }, false },
        { "64, worked only when due", [] { return 64; }, true },
        { "random, worked only when due", [&random] { return 1 + (int) (random() % 3000); }, true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (render (c.nextBlock, c.workOnlyWhenDue), expected) << c.name;

    // process does the three stages at once.
    FastRubberBandPitchShifter shifter (48000, 2, 0.5f, 1);
    std::vector<std::vector<float>> processed (2, std::vector<float> (left.size()));

    // 700-sample blocks differ from the reference's 512.
    for (size_t start = 0; start < left.size(); start += 700)
    {
        const int length = std::min (700, (int) (left.size() - start));
        const float* in[] = { input[0] + start, input[1] + start };
        float* out[] = { processed[0].data() + start, processed[1].data() + start };
        shifter.process (in, out, length);
    }

    EXPECT_EQ (processed, expected);
}

TEST (FastRubberBandPitchShifter, InPlaceMatchesSeparateBuffers)
{
    const auto left = makeBassLine (8000);
    const auto right = subrava::test::makeSine (97.0f, rate, 8000);
    // A 0.25 scale, two octaves down, in ten blocks of 800 samples; the in-place shifter reads and
    // writes the same arrays.
    FastRubberBandPitchShifter separate (48000, 2, 0.25f, 0);
    FastRubberBandPitchShifter inPlace (48000, 2, 0.25f, 0);
    std::vector<float> outLeft (left.size()), outRight (right.size());
    auto ioLeft = left;
    auto ioRight = right;

    for (size_t start = 0; start < left.size(); start += 800)
    {
        const float* in[] = { left.data() + start, right.data() + start };
        float* out[] = { outLeft.data() + start, outRight.data() + start };
        separate.process (in, out, 800);

        float* io[] = { ioLeft.data() + start, ioRight.data() + start };
        inPlace.process (io, io, 800);
    }

    EXPECT_EQ (outLeft, ioLeft);
    EXPECT_EQ (outRight, ioRight);
    // Rules out the two streams matching only because both are silent.
    EXPECT_TRUE (std::any_of (outRight.begin(), outRight.end(), [] (float s) { return s != 0.0f; }));
}

TEST (FastRubberBandPitchShifter, StartsSilentThenNeverRunsDry)
{
    const auto input = makeBassLine (72000);
    std::mt19937 random (7);
    const std::pair<const char*, std::function<int()>> blockings[] = {
        { "1", [] { return 1; } },
        { "64", [] { return 64; } },
        { "512", [] { return 512; } },
        { "random", [&random] { return 1 + (int) (random() % 3000); } },
    };

    for (float pitchScale : { 0.5f, 0.25f })
    {
        for (const auto& [name, nextBlock] : blockings)
        {
            SCOPED_TRACE (std::string ("pitch ") + std::to_string (pitchScale) + ", blocks " + name);
            // Mono at quality 0, at both scales.
            FastRubberBandPitchShifter shifter (48000, 1, pitchScale, 0);
            const auto output = runMono (shifter, input, nextBlock);

            // The stream starts with silence, not with what the stretcher made of the silence it was primed on.
            const auto firstSound = std::find_if (output.begin(), output.end(), [] (float s) { return s != 0.0f; });
            ASSERT_NE (firstSound, output.end());
            EXPECT_GE (firstSound - output.begin(), (long) shifter.blockSize);
            // Once sound has started, no run of zeros longer than one sample may appear, whatever
            // the caller's blocks.
            EXPECT_LE (subrava::test::longestZeroRunAfterStart (output), 1);
        }
    }
}

TEST (FastRubberBandPitchShifter, BothQualitiesLandOnTheOctave)
{
    // A steady 110 Hz tone; the first half second is warm-up.
    const auto input = subrava::test::makeSine (110.0f, rate, 96000);

    for (int quality : { 0, 1 })
    {
        for (float pitchScale : { 0.5f, 0.25f })
        {
            SCOPED_TRACE ("quality " + std::to_string (quality) + ", pitch " + std::to_string (pitchScale));
            FastRubberBandPitchShifter shifter (48000, 1, pitchScale, quality);
            const auto output = runMono (shifter, input, 512);
            // 24000 samples is the half second of warm-up at 48 kHz.
            const std::vector<float> settled (output.begin() + 24000, output.end());
            const double target = 110.0 * pitchScale;

            // The strongest frequency is sought within 20% of the target and must be within 1% of
            // it, for example 55 Hz ± 0.55 Hz at a 0.5 scale.
            EXPECT_NEAR (subrava::test::dominantFrequency (settled, rate, target * 0.8, target * 1.2), target,
                         target * 0.01);
        }
    }
}
} // namespace

// Where a shifted note starts, by the 20 ms RMS envelope rising through half the note's level, set
// against where the note starts at the input: on average over a bass line, the shifter's latency.
// The rates the bass stack runs its shifters at (up to 96 kHz).
struct TimingCase
{
    int sampleRate;
    float pitchScale;
    int quality;
};

TEST (FastRubberBandPitchShifter, NotesLandOnTheLatencyOnAverage)
{
    const TimingCase cases[] = {
        { 48000, 0.5f, 0 },
        { 48000, 0.25f, 0 },
        { 48000, 0.5f, 1 },
        { 48000, 0.25f, 1 },
        { 96000, 0.5f, 1 },
        { 96000, 0.25f, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("rate " + std::to_string (c.sampleRate) + ", pitch " + std::to_string (c.pitchScale) + ", quality "
                      + std::to_string (c.quality));
        // This bass line comes from the test support and is built for the case's rate, unlike the
        // local one.
        const auto line = subrava::test::makeBassLine (c.sampleRate);
        FastRubberBandPitchShifter shifter (c.sampleRate, 1, c.pitchScale, c.quality);
        const auto output = runMono (shifter, line.samples, 512);
        const int latency = shifter.getLatencySamples();

        // Input edges are found with no offset and output edges with the latency passed in. The
        // mean offset of the shifted onsets from the input ones must stay within 5 ms.
        const auto input = subrava::test::findNoteEdges (line.samples.data(), (int) line.samples.size(), line, 0);
        const auto shifted = subrava::test::findNoteEdges (output.data(), (int) output.size(), line, latency);
        EXPECT_NEAR (subrava::test::meanOnsetOffsetMs (shifted, input, latency, c.sampleRate), 0.0, 5.0);
    }
}

TEST (FastRubberBandPitchShifter, ALongerLatencyDelaysTheOutputByExactlyTheDifference)
{
    const auto input = makeBassLine (48000);
    const int minimum = FastRubberBandPitchShifter::minimumLatencyFor (48000, 0.25f, 1);
    // A request 100 samples under the minimum is raised to the minimum, while one 777 over is kept
    // as asked.
    FastRubberBandPitchShifter shortest (48000, 1, 0.25f, 1, minimum - 100);
    FastRubberBandPitchShifter longer (48000, 1, 0.25f, 1, minimum + 777);

    EXPECT_EQ (shortest.getLatencySamples(), minimum);
    EXPECT_EQ (longer.getLatencySamples(), minimum + 777);

    const auto early = runMono (shortest, input, 512);
    // The two runs use different block sizes, showing the extra delay does not depend on them.
    const auto late = runMono (longer, input, 300);

    ASSERT_TRUE (std::any_of (early.begin(), early.end(), [] (float s) { return s != 0.0f; }));
    EXPECT_TRUE (std::all_of (late.begin(), late.begin() + 777, [] (float s) { return s == 0.0f; }));
    // Apart from its first 777 zeros, the longer run is the shorter one moved 777 samples later,
    // sample for sample.
    EXPECT_TRUE (std::equal (early.begin(), early.end() - 777, late.begin() + 777));
}

TEST (FastRubberBandPitchShifter, EachSetUpIsMeasuredOnceAndItsLatencyCoversTheStretchersLag)
{
    // A stop flag that is never set, so measureTiming is not asked to stop.
    const std::atomic<bool> neverStop { false };
    const auto measured = FastRubberBandPitchShifter::measureTiming (44100, 0.5f, 0, neverStop);
    ASSERT_TRUE (measured.has_value());

    // The stretcher is deterministic, so the remembered timing is what a new measurement finds.
    const auto remembered = FastRubberBandPitchShifter::timingFor (44100, 0.5f, 0);
    EXPECT_EQ (remembered.onsetDelay, measured->onsetDelay);
    EXPECT_EQ (remembered.worstLag, measured->worstLag);
    EXPECT_GT (remembered.worstLag, 0);

    const FastRubberBandPitchShifter shifter (44100, 2, 0.5f, 0);
    // The latency covers the measured onset delay plus the worst lag, and equals the minimum for
    // this setup.
    EXPECT_GE (shifter.getLatencySamples(), remembered.onsetDelay + remembered.worstLag);
    EXPECT_EQ (shifter.getLatencySamples(), FastRubberBandPitchShifter::minimumLatencyFor (44100, 0.5f, 0));
}

// The stretcher sets itself up for real-time work on its first call, which may allocate: that happens
// while the shifter is built, not on the audio thread.
TEST (FastRubberBandPitchShifter, ProcessingAllocatesNothingFromTheFirstCall)
{
    if (! subrava::test::allocationsAreCounted())
        GTEST_SKIP() << "allocations are not counted under a sanitizer";

    // Rates from 22050 to 192000 Hz, covering both qualities and both scales.
    const TimingCase cases[] = { { 22050, 0.25f, 1 }, { 48000, 0.5f, 0 }, { 48000, 0.25f, 1 }, { 192000, 0.25f, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("rate " + std::to_string (c.sampleRate));
        FastRubberBandPitchShifter shifter (c.sampleRate, 2, c.pitchScale, c.quality);
        // One second of tone at each rate.
        const auto tone = subrava::test::makeSine (110.0f, c.sampleRate, c.sampleRate);
        std::vector<float> left (1024), right (1024);
        size_t allocations = 0;

        // Only whole 1024-sample blocks are run, for example 21 of them at 22050 Hz, with both
        // channels fed the same tone.
        for (size_t start = 0; start + 1024 <= tone.size(); start += 1024)
        {
            const float* in[] = { tone.data() + start, tone.data() + start };
            float* out[] = { left.data(), right.data() };
            // The counter covers only the process call, not the test's own setup around it.
            const subrava::test::ScopedAllocationCounter counter;
            shifter.process (in, out, 1024);
            allocations += counter.allocations();
        }

        EXPECT_EQ (allocations, 0u);
    }
}
