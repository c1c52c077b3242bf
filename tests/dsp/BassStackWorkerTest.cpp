#include "dsp/BassStackWorker.h"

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
