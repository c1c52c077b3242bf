#include "dsp/BassStackWorker.h"

#include <algorithm>
#include <thread>

#if JUCE_INTEL
 #include <immintrin.h>
#endif

namespace subrava::dsp
{
namespace
{
// Linux maps 0..10 onto the round-robin priorities 1..99. Below a host's audio thread (usually 50 to
// 95), so the worker never pre-empts it on a shared core, and above every thread that is not real-time.
constexpr int workerRealtimePriority = 4;

// Spins the audio thread makes before it also offers its core to other threads of its priority, in
// case the worker it waits for shares that core.
constexpr int spinsBeforeYielding = 256;

void pauseBriefly (int spins) noexcept
{
    if (spins >= spinsBeforeYielding)
    {
        std::this_thread::yield();
        return;
    }

#if JUCE_INTEL
    _mm_pause();
#elif JUCE_ARM && (defined(__aarch64__) || defined(_M_ARM64))
    __asm__ __volatile__("yield");
#endif
}
} // namespace

BassStackWorker::BassStackWorker() : juce::Thread ("Bass stack worker") {}

BassStackWorker::~BassStackWorker() { stop(); }

bool BassStackWorker::tryOwn (Lane& lane) noexcept
{
    bool expected = false;
    return lane.owned.compare_exchange_strong (expected, true, std::memory_order_acquire, std::memory_order_relaxed);
}

void BassStackWorker::release (Lane& lane) noexcept { lane.owned.store (false, std::memory_order_release); }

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
    waitForThreadToExit (-1);
}

void BassStackWorker::setShifters (Shifter* oneDown, Shifter* twoDown)
{
    Shifter* const replacements[] = { oneDown, twoDown };

    for (size_t i = 0; i < lanes.size(); ++i)
    {
        // The worker owns a lane for one step at a time, about a millisecond.
        while (! tryOwn (lanes[i]))
            std::this_thread::yield();

        lanes[i].shifter.store (replacements[i], std::memory_order_relaxed);
        release (lanes[i]);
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

    for (int spins = 0; outputShort() || (workOnThisThread && shifter->hasStepReady()); ++spins)
    {
        if (tryOwn (lane))
        {
            while ((workOnThisThread || outputShort()) && shifter->workStep())
            {
            }

            release (lane);
            break;
        }

        // The worker is in the middle of a step: its output is this block's or comes before it.
        pauseBriefly (spins);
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
                if (! tryOwn (lane))
                    continue;

                if (auto* shifter = lane.shifter.load (std::memory_order_relaxed))
                    worked = shifter->workStep() || worked;

                release (lane);
            }
        }
    }
}
} // namespace subrava::dsp
