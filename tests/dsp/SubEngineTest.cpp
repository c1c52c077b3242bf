#include "dsp/SubEngine.h"

#include <gtest/gtest.h>

#include "support/AllocationCounter.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

namespace
{
using subrava::dsp::SubEngineModule;

constexpr double twoPi = 2.0 * juce::MathConstants<double>::pi;

// Drives a module at host rate × factor with a signal given per channel and module sample.
class SubEngineRun
{
public:
    SubEngineRun (double hostRate, int factor, int numChannels = 1, int blockSize = 256)
        : rate (hostRate * factor), block (blockSize * factor), buffer (numChannels, blockSize * factor)
    {
        module.oversamplingFactor = factor;
        module.mix = 1.0f;
        module.prepare ({ rate, (juce::uint32) block, (juce::uint32) numChannels });
        module.reset();
    }

    // Processes `seconds` of input and returns channel 0 of the output.
    std::vector<float> run (double seconds, const std::function<double (int channel, double time)>& input,
                            int blockSize = 0)
    {
        const auto length = (int64_t) std::llround (seconds * rate);
        const auto step = blockSize > 0 ? blockSize : block;
        std::vector<float> output;
        output.reserve ((size_t) length);

        for (int64_t start = 0; start < length; start += step)
        {
            const auto n = (int) std::min<int64_t> (step, length - start);
            buffer.setSize (buffer.getNumChannels(), n, false, false, true);

            for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < n; ++i)
                    buffer.setSample (ch, i, (float) input (ch, (double) (elapsed + i) / rate));

            module.process (buffer);
            elapsed += n;

            for (int ch = 1; ch < buffer.getNumChannels(); ++ch)
                for (int i = 0; i < n; ++i)
                    EXPECT_EQ (buffer.getSample (ch, i), buffer.getSample (0, i)) << "channel " << ch;

            output.insert (output.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + n);
        }

        return output;
    }

    double rate;
    int block;
    juce::AudioBuffer<float> buffer;
    SubEngineModule module;
    int64_t elapsed = 0;
};

std::function<double (int, double)> tone (double frequency, double amplitude = 0.5)
{
    return [=] (int, double t) { return amplitude * std::sin (twoPi * frequency * t); };
}

const std::function<double (int, double)> silence = [] (int, double) { return 0.0; };

// Frequency from the positive-going zero crossings, interpolated between samples.
double measureFrequency (const std::vector<float>& samples, double rate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;

    for (size_t i = 1; i < samples.size(); ++i)
    {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
        {
            const auto t = (double) (i - 1) + samples[i - 1] / (samples[i - 1] - samples[i]);
            (crossings == 0 ? first : last) = t;
            ++crossings;
        }
    }

    return crossings < 3 ? 0.0 : (crossings - 1) * rate / (last - first);
}

float peak (const std::vector<float>& samples)
{
    float result = 0.0f;

    for (const auto sample : samples)
        result = std::max (result, std::abs (sample));

    return result;
}

std::vector<float> tail (const std::vector<float>& samples, double seconds, double rate)
{
    const auto count = std::min (samples.size(), (size_t) (seconds * rate));
    return { samples.end() - (std::ptrdiff_t) count, samples.end() };
}

// The module's state after each sample, processed one sample per block.
struct Step
{
    float output;
    float gateTarget;
    float frequencyTarget;
    float newestPitch;
    bool trackerRan;
};

std::vector<Step> runSampleBySample (SubEngineRun& run, double seconds,
                                     const std::function<double (int, double)>& input)
{
    std::vector<Step> steps;
    const auto length = (int64_t) std::llround (seconds * run.rate);

    for (int64_t i = 0; i < length; ++i)
    {
        const auto output = run.run (1.0 / run.rate, input, 1);
        const auto& m = run.module;
        steps.push_back ({ output[0], m.gateRamp.getTargetValue(), m.frequencyRamp.getTargetValue(),
                           m.pitchHistory[0], m.detectCounter == 1 }); // the counter restarts when the tracker runs
    }

    return steps;
}

TEST (SubEngineTest, PlaysThePitchClassInTheSubOctaveAtEveryRateAndFactor)
{
    struct Case
    {
        double input, amplitude, expected; // expected 0: silent
        double onlyAtHostRate = 0.0;
    };

    const Case cases[] {
        { 110.0, 0.5, 55.0 },
        { 220.0, 0.5, 55.0 },
        { 440.0, 0.5, 55.0 },
        { 82.41, 0.5, 41.2034 },
        { 146.83, 0.5, 36.7081 },
        { 65.41, 0.5, 0.0 },           // tracked at or below 80 Hz: no pitch
        { 3000.0, 0.4, 0.0 },          // held below the amplitude gate by the low-pass
        { 3000.0, 0.9, 0.0, 48000.0 }, // tracked at 3000 Hz, above the accepted range
        { 110.0, 0.14, 0.0 },          // below the 0.15 amplitude gate
        { 110.0, 0.17, 55.0 },
    };

    for (const auto hostRate : { 44100.0, 48000.0 })
    {
        for (const auto factor : { 1, 2, 4, 8 })
        {
            for (const auto& c : cases)
            {
                if (c.onlyAtHostRate > 0.0 && c.onlyAtHostRate != hostRate)
                    continue;

                SubEngineRun run (hostRate, factor);
                const auto output = run.run (0.4, tone (c.input, c.amplitude));
                const auto settled = tail (output, 0.2, run.rate);
                const auto label = ::testing::Message() << c.input << " Hz at " << c.amplitude << ", "
                                                        << hostRate << " Hz x" << factor;

                if (c.expected == 0.0)
                {
                    EXPECT_EQ (peak (settled), 0.0f) << label;
                    continue;
                }

                EXPECT_NEAR (measureFrequency (settled, run.rate), c.expected, c.expected * 0.002) << label;
                EXPECT_NEAR (peak (settled), 1.0f, 0.01f) << label;
            }
        }
    }
}
TEST (SubEngineTest, AJumpBeyondThreeSemitonesIsAcceptedOnItsThirdDetection)
{
    SubEngineRun run (44100.0, 1);
    run.run (0.3, tone (100.0));

    ASSERT_EQ (run.module.gateRamp.getTargetValue(), 1.0f);
    for (const auto entry : run.module.pitchHistory)
        ASSERT_NEAR (entry, 100.0f, 1.0f);

    // 100 Hz and 200 Hz are both a G: the note stays, only the gate shows the outlier test.
    const auto switchTime = (double) run.elapsed / run.rate;
    const auto steps = runSampleBySample (run, 0.15, [=] (int, double t) { return 0.5 * std::sin (twoPi * 200.0 * (t - switchTime)); });
    struct Attempt
    {
        size_t sample;
        float pitch, gateTarget;
    };

    std::vector<Attempt> attempts;
    for (size_t i = 0; i < steps.size(); ++i)
        if (steps[i].trackerRan)
            attempts.push_back ({ i, steps[i].newestPitch, steps[i].gateTarget });

    const auto isNear200 = [] (const Attempt& a) { return std::abs (a.pitch - 200.0f) < 2.0f; };
    const auto first = std::find_if (attempts.begin(), attempts.end(), isNear200);
    ASSERT_GE (std::distance (first, attempts.end()), 3);

    for (auto a = attempts.begin(); a != first; ++a)
        EXPECT_NEAR (a->pitch, 100.0f, 3.0f) << "before the jump, at sample " << a->sample;

    EXPECT_TRUE (isNear200 (first[1]) && isNear200 (first[2]));
    EXPECT_EQ (first[0].gateTarget, 0.0f);
    EXPECT_EQ (first[1].gateTarget, 0.0f);
    EXPECT_EQ (first[2].gateTarget, 1.0f);
    EXPECT_NEAR (run.module.frequencyRamp.getTargetValue(), 48.9994f, 0.001f);
}

TEST (SubEngineTest, FadesOverTheGlideTimeToExactSilenceAndRestartsAtPhaseZero)
{
    constexpr size_t rampLength = 239; // 5 ms at 48 kHz

    SubEngineRun run (48000.0, 1);
    run.run (0.3, tone (110.0));
    ASSERT_EQ (run.module.frequencyRamp.getTargetValue(), 55.0f);

    run.module.glideMs = 50.0f; // taken at the next prepare only

    // While the ring drains the tracker may still run; the last fade-out decides.
    const auto release = runSampleBySample (run, 0.3, silence);
    size_t lastFadeOut = 0, lastSound = 0;

    for (size_t i = 1; i < release.size(); ++i)
    {
        if (release[i].gateTarget == 0.0f && release[i - 1].gateTarget != 0.0f)
            lastFadeOut = i;

        if (release[i].output != 0.0f)
            lastSound = i;
    }

    // The gate ramp takes rampLength samples from wherever it stands; the sine stops once the gate
    // is at 0.001 or below, one sample before the ramp ends.
    ASSERT_GT (lastFadeOut, 0u);
    EXPECT_EQ (lastSound, lastFadeOut + rampLength - 2);
    EXPECT_EQ (run.module.phase, 0.0f);

    // The next note starts from phase 0: its first sample is gate × sin (0), exactly 0.
    const auto heldFrequency = run.module.frequencyRamp.getTargetValue();
    const auto onset = runSampleBySample (run, 0.1, tone (110.0));
    const auto opened = std::find_if (onset.begin(), onset.end(), [] (const Step& s) { return s.gateTarget == 1.0f; });
    const auto start = (size_t) std::distance (onset.begin(), opened);
    ASSERT_LT (start + 1, onset.size());
    EXPECT_EQ (onset[start].output, 0.0f);

    const auto firstFrequency = heldFrequency + (onset[start].frequencyTarget - heldFrequency) / (float) rampLength;
    const auto expectedSecond = 2.0f / (float) rampLength
                                * std::sin (juce::MathConstants<float>::twoPi * firstFrequency / 48000.0f);
    EXPECT_NEAR (onset[start + 1].output, expectedSecond, std::abs (expectedSecond) * 1e-3f);
}

TEST (SubEngineTest, DetectsOnChannelZeroAndWritesTheSameSignalToEveryChannel)
{
    // run() checks after every block that all channels carry channel 0's signal.
    SubEngineRun toneOnFirst (44100.0, 2, 3);
    const auto played = toneOnFirst.run (0.4, [] (int ch, double t) { return ch == 0 ? 0.5 * std::sin (twoPi * 110.0 * t) : 0.0; });
    EXPECT_NEAR (measureFrequency (tail (played, 0.2, toneOnFirst.rate), toneOnFirst.rate), 55.0, 0.1);

    SubEngineRun toneOnOthers (44100.0, 2, 3);
    const auto ignored = toneOnOthers.run (0.4, [] (int ch, double t) { return ch == 0 ? 0.0 : 0.5 * std::sin (twoPi * 110.0 * t); });
    EXPECT_EQ (peak (ignored), 0.0f);
}

TEST (SubEngineTest, ScopeShowsTheOutputAfterItsGainAndBeforeTheMix)
{
    SubEngineRun run (48000.0, 1, 2, 5000);
    run.module.outputGainDb = 6.0f;
    run.module.mix = 0.5f;
    run.run (0.4, tone (110.0));

    run.run (100.0 / run.rate, tone (110.0));
    const auto startIndex = run.module.scopeWriteIndex.load();

    // A block longer than the ring writes only its first 4096 samples.
    const auto output = run.run (5000.0 / run.rate, tone (110.0));
    ASSERT_EQ (output.size(), 5000u);
    EXPECT_EQ (run.module.scopeWriteIndex.load(), startIndex);

    float largest = 0.0f;

    for (int i = 0; i < subrava::dsp::scopeSize; ++i)
    {
        const auto scoped = run.module.scopeBuffer[(size_t) ((startIndex + i) % subrava::dsp::scopeSize)].load();
        EXPECT_EQ (scoped, std::clamp (output[(size_t) i] / 0.5f, -1.0f, 1.0f)) << "sample " << i;
        largest = std::max (largest, std::abs (output[(size_t) i]));
    }

    EXPECT_NEAR (largest, 0.5f * juce::Decibels::decibelsToGain (6.0f), 0.01f);
}

TEST (SubEngineTest, ProcessingNeverAllocatesAndRecoversFromNonFiniteInput)
{
    constexpr int maxBlock = 512;
    SubEngineModule module;
    module.oversamplingFactor = 2;
    module.mix = 1.0f;
    module.prepare ({ 88200.0, maxBlock, 2 });
    module.reset();

    // setSize computes a slightly larger footprint than the constructor allocates: size it once here.
    juce::AudioBuffer<float> buffer;
    buffer.setSize (2, maxBlock, false, false, true);
    const int blockSizes[] { 1, 7, 64, 511, 512, 300, 40 };
    double t = 0.0;
    int lastSoundingBlock = -1;

    size_t allocations = 0;

    for (int block = 0; block < 400; ++block)
    {
        const auto n = blockSizes[block % (int) std::size (blockSizes)];
        buffer.setSize (2, n, false, false, true);

        if (block % 50 == 49)
        {
            buffer.clear(); // a block flagged as silent
        }
        else if (block == 120)
        {
            // Non-finite input must neither come out nor stop the tracking for good.
            for (int i = 0; i < n; ++i)
                buffer.setSample (0, i, i % 2 == 0 ? std::numeric_limits<float>::quiet_NaN() : std::numeric_limits<float>::infinity());
        }
        else
        {
            for (int i = 0; i < n; ++i, t += 1.0 / 88200.0)
                buffer.setSample (0, i, (float) (0.8 * std::sin (twoPi * 98.0 * t)));
        }

        {
            subrava::test::ScopedAllocationCounter counter;
            module.process (buffer);
            allocations += counter.allocations();
        }

        for (int i = 0; i < n; ++i)
        {
            ASSERT_TRUE (std::isfinite (buffer.getSample (1, i)));

            if (buffer.getSample (1, i) != 0.0f)
                lastSoundingBlock = block;
        }
    }

    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (lastSoundingBlock, 399);
}
} // namespace

// The sine follows a note by the time the tracker needs to find it plus the fade-in: the module measures
// that delay when it is prepared, and a note through the module lands where it says.
TEST (SubEngineTest, MeasuresHowFarTheSineLandsBehindANote)
{
    const auto halfLevelOnset = [] (const std::vector<float>& x, double rate) {
        const auto window = (size_t) std::lround (0.02 * rate);
        std::vector<double> envelope (x.size());
        double sum = 0.0;

        for (size_t i = 0; i < x.size(); ++i)
        {
            sum += (double) x[i] * x[i] - (i >= window ? (double) x[i - window] * x[i - window] : 0.0);
            envelope[i] = std::sqrt (std::max (0.0, sum) / (double) window);
        }

        const double half = 0.5 * *std::max_element (envelope.begin(), envelope.end());
        return (double) (std::find_if (envelope.begin(), envelope.end(), [half] (double e) { return e >= half; }) - envelope.begin());
    };

    double delayMs[2] = {};

    for (const int factor : { 1, 4 })
    {
        SCOPED_TRACE (factor);
        SubEngineRun run (48000.0, factor);
        const auto moduleRate = 48000.0 * factor;
        const auto note = [] (int, double t) { return t < 0.1 ? 0.5 * std::sin (twoPi * 98.0 * t) : 0.0; };
        std::vector<float> input;

        for (int i = 0; i < (int) (0.2 * moduleRate); ++i)
            input.push_back ((float) note (0, i / moduleRate));

        const auto output = run.run (0.2, note);
        const auto measured = run.module.onsetDelaySamples.load();
        EXPECT_GT (measured, 0);
        EXPECT_NEAR (halfLevelOnset (output, moduleRate) - halfLevelOnset (input, moduleRate), measured, 0.002 * moduleRate);
        delayMs[factor == 1 ? 0 : 1] = 1000.0 * measured / moduleRate;
    }

    // The tracker sees the same signal at every factor, so the delay is the same time.
    EXPECT_NEAR (delayMs[0], delayMs[1], 0.1);

    // A longer glide fades the sine in later.
    SubEngineModule slow;
    slow.glideMs = 40.0f;
    slow.prepare ({ 48000.0, 256, 1 });
    EXPECT_GT (1000.0 * slow.onsetDelaySamples.load() / 48000.0, delayMs[0] + 10.0);
}
