#include "dsp/BassStackWorker.h"

#include "support/RealTimeThreads.h"
#include "support/ToneAnalysis.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using subrava::dsp::BassStackWorker;
using subrava::dsp::FastRubberBandPitchShifter;

// At their least latency a step's output is due as soon as its input is complete. A real-time block
// wakes the worker for it; the next pull, offline, finds the step's input taken but its output not yet
// there, and must wait for it rather than read a gap.
TEST (BassStackWorker, AnOfflinePullWaitsForTheStepTheWorkerIsInTheMiddleOf)
{
    constexpr int block = 64;
    const auto input = subrava::test::makeSine (98.0f, 48000.0, 48000);

    // Lane 0 shifts one octave down, lane 1 two; each is checked against a twin that works inline.
    FastRubberBandPitchShifter viaWorker[] = { { 48000, 1, 0.5f, 1 }, { 48000, 1, 0.25f, 1 } };
    FastRubberBandPitchShifter inlineTwins[] = { { 48000, 1, 0.5f, 1 }, { 48000, 1, 0.25f, 1 } };
    BassStackWorker worker;
    worker.setShifters (&viaWorker[0], &viaWorker[1]);
    worker.start();

    std::vector<float> output[2], expected[2];

    for (int lane = 0; lane < 2; ++lane)
        output[lane] = expected[lane] = std::vector<float> (input.size());

    for (size_t start = 0; start + block <= input.size(); start += block)
    {
        const float* in[] = { input.data() + start };
        worker.push (in, block, false);
        std::this_thread::sleep_for (std::chrono::microseconds (150)); // the worker takes the step

        for (int lane = 0; lane < 2; ++lane)
        {
            float* to[] = { output[lane].data() + start };
            worker.pull (lane, to, block, true);
        }

        for (int lane = 0; lane < 2; ++lane)
        {
            float* to[] = { expected[lane].data() + start };
            inlineTwins[lane].process (in, to, block);
        }
    }

    worker.stop();

    for (int lane = 0; lane < 2; ++lane)
        EXPECT_EQ (output[lane], expected[lane]) << "lane " << lane;
}

// Every wait for a step the worker is in the middle of, made by a thread at a DAW audio thread's priority
// that holds the worker's only core: there the worker runs only while that thread sleeps, so a wait that
// spins or yields would never see the step end. Each block sleeps a little longer than the one before
// (the worker takes the step and the waking thread pre-empts it somewhere inside), then waits.
TEST (BassStackWorker, AWaitForAStepInProgressEndsWhereTheWaiterHoldsTheWorkersOnlyCore)
{
    if (const auto why = subrava::test::realTimeRefusal(); ! why.empty())
        GTEST_SKIP() << why;

    enum class Wait
    {
        realTimePull,
        offlinePull,
        newShifters,
        stop
    };

    const struct
    {
        const char* name;
        Wait wait;
    } cases[] = {
        { "a real-time block that needs the step's output", Wait::realTimePull },
        { "an offline block", Wait::offlinePull },
        { "new shifters", Wait::newShifters },
        { "stop", Wait::stop },
    };

    constexpr int block = 64;
    const auto input = subrava::test::makeSine (98.0f, 48000.0, 24000);
    const std::vector<int> core { subrava::test::allowedCores().back() };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        FastRubberBandPitchShifter viaWorker[] = { { 48000, 1, 0.5f, 1 }, { 48000, 1, 0.25f, 1 } };
        FastRubberBandPitchShifter inlineTwins[] = { { 48000, 1, 0.5f, 1 }, { 48000, 1, 0.25f, 1 } };
        BassStackWorker worker;
        worker.setShifters (&viaWorker[0], &viaWorker[1]);

        std::vector<float> output[2], expected[2];

        for (int lane = 0; lane < 2; ++lane)
            output[lane] = expected[lane] = std::vector<float> (input.size());

        const auto audioThread = [&] (const std::atomic<bool>& abandoned) {
            // Started here, the worker keeps this thread's core.
            worker.start();

            for (size_t start = 0, index = 0; start + block <= input.size() && ! abandoned; start += block, ++index)
            {
                const float* in[] = { input.data() + start };
                worker.push (in, block, false);
                std::this_thread::sleep_for (std::chrono::microseconds (40 * (index % 25)));

                if (c.wait == Wait::newShifters)
                    worker.setShifters (&viaWorker[0], &viaWorker[1]);
                else if (c.wait == Wait::stop)
                    worker.stop();

                for (int lane = 0; lane < 2; ++lane)
                {
                    float* to[] = { output[lane].data() + start };
                    worker.pull (lane, to, block, c.wait == Wait::offlinePull);

                    float* twin[] = { expected[lane].data() + start };
                    inlineTwins[lane].process (in, twin, block);
                }

                if (c.wait == Wait::stop)
                    worker.start();
            }

            worker.stop();
        };

        const auto inTime = subrava::test::runOnRealTimeThreads (core, std::chrono::seconds (20), { audioThread });
        EXPECT_TRUE (inTime[0]) << "the real-time thread never got past its wait";

        for (int lane = 0; lane < 2 && inTime[0]; ++lane)
            EXPECT_EQ (output[lane], expected[lane]) << "lane " << lane;
    }
}
