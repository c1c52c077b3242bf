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

    FastRubberBandPitchShifter oneDown (48000, 1, 0.5f, 1), twoDown (48000, 1, 0.25f, 1);
    FastRubberBandPitchShifter oneDownInline (48000, 1, 0.5f, 1), twoDownInline (48000, 1, 0.25f, 1);
    BassStackWorker worker;
    worker.setShifters (&oneDown, &twoDown);
    worker.start();

    std::vector<float> oneDownOut (input.size()), twoDownOut (input.size());
    std::vector<float> oneDownExpected (input.size()), twoDownExpected (input.size());

    for (size_t start = 0; start + block <= input.size(); start += block)
    {
        const float* in[] = { input.data() + start };
        worker.push (in, block, false);
        std::this_thread::sleep_for (std::chrono::microseconds (150)); // the worker takes the step

        float* oneDownTo[] = { oneDownOut.data() + start };
        float* twoDownTo[] = { twoDownOut.data() + start };
        worker.pull (0, oneDownTo, block, true);
        worker.pull (1, twoDownTo, block, true);

        float* oneDownInlineTo[] = { oneDownExpected.data() + start };
        float* twoDownInlineTo[] = { twoDownExpected.data() + start };
        oneDownInline.process (in, oneDownInlineTo, block);
        twoDownInline.process (in, twoDownInlineTo, block);
    }

    worker.stop();
    EXPECT_EQ (oneDownOut, oneDownExpected);
    EXPECT_EQ (twoDownOut, twoDownExpected);
}
