#include "dsp/BassStackWorker.h"

namespace subrava::dsp
{
namespace
{
// Linux maps 0..10 onto the round-robin priorities 1..99. Below a host's audio thread (usually 50 to
// 95), so the worker never pre-empts it on a shared core, and above every thread that is not real-time.
constexpr int workerRealtimePriority = 4;
} // namespace

BassStackWorker::BassStackWorker() : juce::Thread ("Bass stack worker") {}

BassStackWorker::~BassStackWorker() { stop(); }

void BassStackWorker::start()
{
    if (isThreadRunning())
        return;

    // A post left from before must not count for the new thread, or the first wake-up goes unheard.
    wakePending.store (false);

    juce::Thread::RealtimeOptions options;
    options.priority = workerRealtimePriority;

    if (! startRealtimeThread (options))
        startThread (juce::Thread::Priority::highest);
}

void BassStackWorker::stop()
{
    signalThreadShouldExit();
    wakeSignal.post();

    // Holding every lane, this thread waits for no more than the step in progress, and the worker, which
    // finds no lane free, goes straight to its exit.
    for (auto& lane : lanes)
        lane.owner.enter();

    waitForThreadToExit (-1);

    for (auto& lane : lanes)
        lane.owner.exit();
}

void BassStackWorker::setShifters (Shifter* oneDown, Shifter* twoDown)
{
    Shifter* const replacements[] = { oneDown, twoDown };

    for (size_t i = 0; i < lanes.size(); ++i)
    {
        // The worker holds a lane for one step at a time, about a millisecond.
        const juce::ScopedLock owning (lanes[i].owner);
        lanes[i].shifter.store (replacements[i], std::memory_order_relaxed);
    }
}

void BassStackWorker::push (const float* const* input, int numSamples, bool workOnThisThread) noexcept
{
    bool stepReady = false;

    // The audio thread is the only one that pushes, and setShifters runs only while it is kept out.
    for (auto& lane : lanes)
    {
        if (auto* shifter = lane.shifter.load (std::memory_order_acquire))
        {
            shifter->push (input, numSamples);
            stepReady = stepReady || shifter->hasStepReady();
        }
    }

    // One post per wake-up: the worker clears the flag before it looks for work, so no step is missed.
    if (stepReady && ! workOnThisThread && ! wakePending.exchange (true, std::memory_order_acq_rel))
        wakeSignal.post();
}

void BassStackWorker::pull (int laneIndex, float* const* output, int numSamples, bool workOnThisThread) noexcept
{
    auto& lane = lanes[(size_t) laneIndex];
    auto* shifter = lane.shifter.load (std::memory_order_acquire);

    if (shifter == nullptr)
        return;

    // The output this block needs comes first: a step the worker is in the middle of may already have
    // taken its input, so only the output tells that it is done. Offline, every step ready is worked too.
    const auto outputShort = [&] { return shifter->getOutputReady() < numSamples; };

    if (outputShort() || (workOnThisThread && shifter->hasStepReady()))
    {
        // A free lane is taken in user space. A lane the worker holds is in the middle of a step whose
        // output is this block's or comes before it: blocked on the lock, this thread lends the worker its
        // priority until the step is done.
        const juce::ScopedLock owning (lane.owner);

        while ((workOnThisThread || outputShort()) && shifter->workStep())
        {
        }
    }

    shifter->pull (output, numSamples);
}

void BassStackWorker::run()
{
    while (! threadShouldExit())
    {
        wakeSignal.wait();
        wakePending.exchange (false, std::memory_order_acq_rel);

        // One step of each lane in turn, so that both layers move on together and the audio thread, a
        // rebuild or the exit request never waits for more than one step.
        for (bool worked = true; worked && ! threadShouldExit();)
        {
            worked = false;

            for (auto& lane : lanes)
            {
                const juce::ScopedTryLock owning (lane.owner);

                if (! owning.isLocked())
                    continue;

                if (auto* shifter = lane.shifter.load (std::memory_order_relaxed))
                    worked = shifter->workStep() || worked;
            }
        }
    }
}
} // namespace subrava::dsp
