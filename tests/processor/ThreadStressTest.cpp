#include <gtest/gtest.h>

#include "processor/Parameters.h"
#include "support/ProcessorHarness.h"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

using namespace subrava::test;

namespace
{
using namespace std::chrono_literals;

constexpr auto stressDuration = 2s;
constexpr auto hangTimeout = 60s;
constexpr int blockSize = 256;

// Aborts the whole process when the test does not finish in time: a hung rebuild never returns, so
// there is nothing left to join.
class Watchdog
{
public:
    explicit Watchdog (std::chrono::seconds timeout)
        : thread ([this, timeout] {
              std::unique_lock<std::mutex> lock (mutex);

              if (! condition.wait_for (lock, timeout, [this] { return finished; }))
              {
                  std::fprintf (stderr, "Thread stress test hung\n");
                  std::abort();
              }
          })
    {
    }

    ~Watchdog()
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            finished = true;
        }

        condition.notify_all();
        thread.join();
    }

private:
    std::mutex mutex;
    std::condition_variable condition;
    bool finished = false;
    std::thread thread;
};

void setNormalised (ProcessorHarness& h, const juce::String& id, float normalised)
{
    h->parameters.getParameter (id)->setValueNotifyingHost (normalised);
}

// State blocks of instances with scattered settings, oversampling included.
std::vector<juce::MemoryBlock> makeStates (int count)
{
    std::vector<juce::MemoryBlock> states;
    juce::Random random (99);

    for (int s = 0; s < count; ++s)
    {
        ProcessorHarness source;

        for (const auto& id : allParameterIDs())
            setNormalised (source, id, random.nextFloat());

        states.emplace_back();
        source->getStateInformation (states.back());
    }

    return states;
}

class ThreadStress : public ::testing::TestWithParam<bool>
{
};
} // namespace

// One thread renders without pause while the message thread, host threads and the audio thread
// itself change the oversampling, the qualities and any other parameter and restore whole states.
// Offline, the threads that may not rebuild also try to rebuild themselves, the audio thread at the
// start of its blocks too.
TEST_P (ThreadStress, RenderingSurvivesConcurrentRebuildsAndRestores)
{
    Watchdog watchdog (hangTimeout);
    const auto states = makeStates (4);

    ProcessorHarness h;
    h->setNonRealtime (GetParam());
    h.prepare (48000.0, blockSize);

    std::atomic<bool> stop { false };
    std::atomic<bool> nonFinite { false };
    std::atomic<int> renderedBlocks { 0 };
    const auto& ids = allParameterIDs();

    std::thread audio ([&] {
        juce::Random random (1);
        auto source = noise (2, blockSize, 0.8f, 2);
        juce::AudioBuffer<float> block (2, blockSize);

        while (! stop)
        {
            const int n = 1 + random.nextInt (blockSize);
            block.makeCopyOf (source);
            juce::AudioBuffer<float> view (block.getArrayOfWritePointers(), 2, n);
            h.process (view);

            if (! allFinite (view))
                nonFinite = true;

            // VST3 and LV2 hosts deliver automation on the audio thread.
            if (random.nextInt (50) == 0)
                setNormalised (h, random.nextBool() ? oversampleID : bassStackQualityID, random.nextFloat());

            ++renderedBlocks;
        }
    });

    std::thread rebuilder ([&] {
        juce::Random random (2);

        while (! stop)
        {
            const auto& id = random.nextInt (3) == 0 ? oversampleID
                             : random.nextBool()     ? qualityID
                                                     : bassStackQualityID;
            setNormalised (h, id, random.nextFloat());
            std::this_thread::sleep_for (std::chrono::milliseconds (random.nextInt (5)));
        }
    });

    std::thread automation ([&] {
        juce::Random random (3);

        while (! stop)
        {
            setNormalised (h, ids[random.nextInt (ids.size())], random.nextFloat());
            std::this_thread::yield();
        }
    });

    std::thread restorer ([&] {
        juce::Random random (4);
        juce::MemoryBlock saved;

        while (! stop)
        {
            const auto& state = states[(size_t) random.nextInt ((int) states.size())];
            h->setStateInformation (state.getData(), (int) state.getSize());
            h->getStateInformation (saved);
            std::this_thread::sleep_for (std::chrono::milliseconds (random.nextInt (20)));
        }
    });

    // The message thread (this one) rebuilds synchronously.
    juce::Random random (5);
    const auto end = std::chrono::steady_clock::now() + stressDuration;

    while (std::chrono::steady_clock::now() < end)
    {
        setNormalised (h, random.nextBool() ? oversampleID : qualityID, random.nextFloat());
        std::this_thread::sleep_for (std::chrono::milliseconds (random.nextInt (30)));
    }

    stop = true;

    for (auto* thread : { &audio, &rebuilder, &automation, &restorer })
        thread->join();

    h.settle();

    EXPECT_FALSE (nonFinite.load());
    // Offline the audio thread also runs the rebuilds it and the other threads ask for before its blocks,
    // so it renders fewer of them (under a hundred in the run under ThreadSanitizer); it must keep on.
    EXPECT_GT (renderedBlocks.load(), GetParam() ? 25 : 100);
    EXPECT_FALSE (h->hasPendingEngineChanges());
    EXPECT_FALSE (h->isSuspended());

    // Processing resumes with the engine in a usable state.
    juce::MemoryBlock defaults;
    ProcessorHarness().processor().getStateInformation (defaults);
    h->setStateInformation (defaults.getData(), (int) defaults.getSize());
    h.set (oversampleID, 1.0f);
    const auto output = h.render (noise (2, 48000, 0.5f, 6), blockSize);
    EXPECT_TRUE (allFinite (output));
    EXPECT_GT (output.getRMSLevel (0, 24000, 24000), 0.01f);
}

INSTANTIATE_TEST_SUITE_P (RealTimeAndOffline, ThreadStress, ::testing::Values (false, true),
                          [] (const auto& info) { return info.param ? "Offline" : "RealTime"; });
