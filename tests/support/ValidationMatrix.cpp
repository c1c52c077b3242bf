/*
 * Runs the processor through a harness the way a demanding host would and turns each fault it
 * shows into a test failure. A ValidationRun owns the harness, the case, a random generator seeded
 * from the case, and the current position used in messages. run prepares twice and then feeds four
 * signals. Each signal goes in two halves: first in whole host blocks, then in pieces of at most
 * the automation interval. One rebuilding or bypassing change is made at each half-way point, and
 * the run ends with a state round trip and a settle check. Every piece passes through
 * processChecked, which counts heap allocations and scans the output. fullValidationMatrix lists
 * the cases and caseName labels them.
 */
#include "support/ValidationMatrix.h"

#include "processor/Parameters.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorHarness.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace subrava::test
{
namespace
{
// This value serves two purposes: the number of processed samples between random automation
// bursts, and the largest piece size when a host block is split.
constexpr int automationInterval = 32;

// Parameters of the processed path that a host may automate freely. The five module mixes stay at
// 100 % so that every module keeps running.
std::vector<const juce::String*> automatedParameters()
{
    return { &inputID, &outputID, &mixID, &monoFreqID, &phaseID, &analogID,
             &bassStackInID, &bassStackOutID, &bassStackOctID, &bassStackSoloID,
             &subEngineInID, &subEngineOutID, &subEngineSpdID, &subEngineWaveID, &subEngineSoloID, &subEngineQualityID,
             &wobblerInID, &wobblerOutID, &wobblerRateID, &wobblerDepthID, &wobblerMonoSplitID, &wobblerQualityID,
             &rumblerInID, &rumblerOutID, &rumblerRateID, &rumblerDepthID, &rumblerMonoSplitID, &rumblerQualityID,
             &shakerInID, &shakerOutID, &shakerRateID, &shakerDepthID, &shakerMonoSplitID, &shakerQualityID };
}

// Changes that rebuild part of the engine or take the processed path away; one happens half-way
// through each signal, in turn.
std::vector<const juce::String*> occasionalParameters()
{
    return { &oversampleID, &qualityID, &bypassID, &bassStackQualityID };
}

// name becomes position.signal for failure messages; samples is processed in place, half by half.
struct Signal
{
    const char* name;
    juce::AudioBuffer<float> samples;
};

// The four signals have equal length and the case's channel count. For impulses, the spacing is
// rate / 20 samples, held at 1 or more (48000 Hz gives 2400, 22050 Hz gives 1102).
std::vector<Signal> signalsFor (const ValidationCase& c, int length)
{
    // juce::AudioBuffer does not clear its memory on construction, so the silence is cleared
    // explicitly.
    juce::AudioBuffer<float> silence (c.channels, length);
    silence.clear();

    return { { "noise", noise (c.channels, length, 1.0f, 7) },
             { "silence", std::move (silence) },
             { "square", square (c.channels, length, 55.0, c.rate) },
             { "impulses", impulses (c.channels, length, juce::jmax (1, (int) (c.rate / 20.0))) } };
}

// Where in a run a fault showed, for the failure message.
struct Position
{
    const char* signal = "warm-up";
    int sample = 0;
};

class ValidationRun
{
public:
    // The seed is computed from the case, so every run of the same case automates identically. For
    // example, 48000 Hz, 512, Off, stereo gives 48000 * 131 + 512 * 7 + 0 + 2 = 6291586.
    explicit ValidationRun (const ValidationCase& cc) : c (cc), random (juce::int64 (cc.rate) * 131 + cc.blockSize * 7
                                                                        + cc.oversampling * 3 + cc.channels)
    {
        // These are set before either preparation, so all five modules are already mixed in at 100
        // % for the warm-up.
        for (const auto* id : { &bassStackMixID, &subEngineMixID, &wobblerMixID, &rumblerMixID, &shakerMixID })
            h.set (*id, 100.0f);

        h.set (bassStackOctID, 2.0f);
        // The case's oversampling index is applied before the first preparation; later it only
        // changes through the occasional parameters.
        h.set (oversampleID, (float) c.oversampling);
    }

    // Every failing step has already recorded its failure, so run simply returns on the first one
    // and nothing after it is processed.
    void run (double secondsPerSignal)
    {
        // A first preparation, some audio, then the real one without a release in between.
        h.prepare (44100.0, 256, c.channels);
        // 1024 samples in blocks of 256 make four warm-up blocks at 44100 Hz. Only the first of
        // them is exempt from the allocation check.
        auto warmUp = noise (c.channels, 1024, 0.5f, 3);

        if (! processInBlocks (warmUp, 0, warmUp.getNumSamples(), 256, false))
            return;

        // The second preparation switches to the case's rate and block size. Resetting
        // blocksSincePrepare lets the first block after it allocate again.
        h.prepare (c.rate, c.blockSize, c.channels);
        blocksSincePrepare = 0;

        // Each signal is at least two host blocks long, so both halves hold samples. For example,
        // 0.1 s at 22050 Hz is 2205 samples, but with 4096-sample blocks the length becomes 8192
        // and each half is 4096.
        const int length = juce::jmax (2 * c.blockSize, (int) (secondsPerSignal * c.rate));
        const auto occasional = occasionalParameters();
        int occasionalIndex = 0;

        for (auto& signal : signalsFor (c, length))
        {
            position.signal = signal.name;
            // The previous signal's occasional change may have switched bypass on; each signal
            // starts on the processed path again.
            h.set (bypassID, 0.0f);

            const int half = length / 2;

            // Whole host blocks first, then the same blocks split at the automation points.
            if (! processInBlocks (signal.samples, 0, half, c.blockSize, false))
                return;

            // The index cycles through the four occasional parameters. With four signals, each one
            // is changed exactly once per run, in list order.
            const auto& id = *occasional[(size_t) (occasionalIndex++ % (int) occasional.size())];
            // A random normalised value may turn bypass on for the remaining half of this signal.
            setNormalised (id, random.nextFloat());

            if (! processInBlocks (signal.samples, half, length - half, c.blockSize, true))
                return;
        }

        h.set (bypassID, 0.0f);
        // The state is compared with bypass off, after the last signal has been processed.
        checkStateRoundTrip();

        // Settling lets pending engine rebuilds finish, so the two checks below see the final
        // state and not a transition.
        h.settle();
        EXPECT_FALSE (h->hasPendingEngineChanges()) << caseName (c);
        EXPECT_FALSE (h->isSuspended()) << caseName (c);
    }

private:
    // If the ID has no parameter, the ASSERT returns from this helper only; the run goes on
    // without that change.
    void setNormalised (const juce::String& id, float value)
    {
        auto* parameter = h->parameters.getParameter (id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (value);
    }

    // Three random picks per burst, each set to a random normalised value; the same parameter can
    // be picked more than once.
    void automate()
    {
        const auto ids = automatedParameters();

        for (int i = 0; i < 3; ++i)
            setNormalised (*ids[(size_t) random.nextInt ((int) ids.size())], random.nextFloat());
    }

    // Processes samples [start, start + length) of `signal` in place, in host blocks of `blockSize`; when
    // `split`, each host block is handed over in pieces of the automation interval.
    bool processInBlocks (juce::AudioBuffer<float>& signal, int start, int length, int blockSize, bool split)
    {
        // hostBlock is recomputed from the current offset on every pass. With split set, every
        // piece is therefore min(32, blockSize, remaining): 333-sample blocks give pieces of 32,
        // and 17-sample blocks give pieces of 17.
        for (int offset = start; offset < start + length;)
        {
            const int hostBlock = juce::jmin (blockSize, start + length - offset);
            const int piece = split ? juce::jmin (hostBlock, automationInterval) : hostBlock;

            // The check runs before each piece, so at most one burst happens per piece. With
            // 512-sample whole blocks that means one burst before every block after the first;
            // with 1-sample blocks it means one burst every 32 samples. The counter carries over
            // between signals and preparations.
            if (samplesSinceAutomation >= automationInterval)
            {
                automate();
                samplesSinceAutomation = 0;
            }

            position.sample = offset;
            // The view refers to the signal's own channel data at offset, so the processor writes
            // straight into the signal. The view is built outside the allocation counter's scope.
            juce::AudioBuffer<float> view (signal.getArrayOfWritePointers(), signal.getNumChannels(), offset, piece);

            if (! processChecked (view))
                return false;

            samplesSinceAutomation += piece;
            offset += piece;
        }

        return true;
    }

    bool processChecked (juce::AudioBuffer<float>& block)
    {
        // The post-increment makes only the first block after each prepare exempt from the
        // allocation check.
        const bool countAllocations = blocksSincePrepare++ > 0;
        size_t allocations = 0;

        try
        {
            // The counter's scope covers only the process call, so buffer handling and checks in
            // this test are not counted.
            ScopedAllocationCounter counter;
            h.process (block);
            allocations = counter.allocations();
        }
        catch (const std::exception& e)
        {
            ADD_FAILURE() << where() << ": exception from processBlock: " << e.what();
            return false;
        }
        catch (...)
        {
            ADD_FAILURE() << where() << ": exception from processBlock";
            return false;
        }

        if (countAllocations && allocations != 0)
        {
            ADD_FAILURE() << where() << ": " << allocations << " heap allocation(s) inside processBlock";
            return false;
        }

        // The output is scanned only when processing neither threw nor allocated, so each block
        // reports at most one fault.
        return outputIsClean (block);
    }

    bool outputIsClean (const juce::AudioBuffer<float>& block)
    {
        for (int ch = 0; ch < block.getNumChannels(); ++ch)
        {
            const auto* data = block.getReadPointer (ch);

            for (int i = 0; i < block.getNumSamples(); ++i)
            {
                const float x = data[i];
                // The checks run in order: non-finite first, then subnormal (non-zero but below
                // FLT_MIN, such as 1e-40), then magnitude above 1.0. Exactly ±1.0 passes.
                const char* fault = ! std::isfinite (x)                     ? "non-finite"
                                    : (x != 0.0f && std::abs (x) < FLT_MIN) ? "subnormal"
                                    : std::abs (x) > 1.0f                   ? "out-of-range"
                                                                            : nullptr;

                if (fault != nullptr)
                {
                    ADD_FAILURE() << where() << ": " << fault << " output " << x << " on channel " << ch
                                  << " at block sample " << i;
                    return false;
                }
            }
        }

        return true;
    }

    // The check is get, set, settle, get, and the two blocks must match byte for byte; the size is
    // printed to help tell the two apart when they differ.
    void checkStateRoundTrip()
    {
        juce::MemoryBlock first, second;
        h->getStateInformation (first);
        h->setStateInformation (first.getData(), (int) first.getSize());
        h.settle();
        h->getStateInformation (second);
        EXPECT_TRUE (first == second) << caseName (c) << ": state changed through set and get ("
                                      << first.getSize() << " vs " << second.getSize() << " bytes)";
    }

    // Produces, for example, "48000Hz_512_Off_stereo, noise from sample 1024"; the sample is the
    // start of the failing piece.
    std::string where() const
    {
        return caseName (c) + ", " + position.signal + " from sample " + std::to_string (position.sample);
    }

    ProcessorHarness h;
    const ValidationCase c;
    juce::Random random;
    Position position;
    int blocksSincePrepare = 0;
    // This counter is never reset by a prepare, so automation timing runs continuously from the
    // warm-up through all signals.
    int samplesSinceAutomation = 0;
};
} // namespace

// 6 rates × 6 block sizes × 4 oversampling indices × 2 channel counts give 288 cases.
std::vector<ValidationCase> fullValidationMatrix()
{
    std::vector<ValidationCase> cases;

    for (double rate : { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
        for (int blockSize : { 1, 17, 64, 333, 512, 4096 })
            for (int oversampling = 0; oversampling < 4; ++oversampling)
                for (int channels : { 1, 2 })
                    cases.push_back ({ rate, blockSize, oversampling, channels });

    return cases;
}

std::string caseName (const ValidationCase& c)
{
    // jlimit clamps the index, so an out-of-range oversampling value is labelled Off or 8x. For
    // example: "22050Hz_17_2x_mono".
    static const char* const factors[] = { "Off", "2x", "4x", "8x" };
    return std::to_string ((int) c.rate) + "Hz_" + std::to_string (c.blockSize) + "_"
           + factors[juce::jlimit (0, 3, c.oversampling)] + (c.channels == 1 ? "_mono" : "_stereo");
}

void runValidationCase (const ValidationCase& c, double secondsPerSignal)
{
    // A fresh run is built for every case, so no harness, random state or counters carry over
    // between cases.
    ValidationRun (c).run (secondsPerSignal);
}
} // namespace subrava::test
