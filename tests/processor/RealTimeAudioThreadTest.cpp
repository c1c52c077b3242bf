#include <gtest/gtest.h>

#include "processor/Parameters.h"
#include "support/ProcessorHarness.h"
#include "support/RealTimeThreads.h"

#include <chrono>
#include <memory>
#include <vector>

using namespace subrava::test;
using namespace std::chrono_literals;

// The processor played as a DAW plays it: an audio thread at SCHED_FIFO priority, above the bass stack's
// worker, hands over one block per block period and spends part of each period on the host's other work
// (other tracks), where the worker cannot run. Where that thread shares its cores with the worker, any
// wait of it for the worker that does not let the worker run holds the core for good.
namespace
{
constexpr double playedSeconds = 4.0;

// The host's other work in each block period, as a share of the period: one instance alone on a core,
// and each of three sharing two cores.
constexpr double otherWorkAlone = 0.5;
constexpr double otherWorkEach = 0.4;

// Time enough for a late render at a sanitizer's pace; a hang outlasts any.
constexpr auto bound = 40s;

struct Setting
{
    double rate;
    int block;
};

std::unique_ptr<ProcessorHarness> makeProcessor (bool offline, Setting setting)
{
    auto h = std::make_unique<ProcessorHarness>();

    for (const auto* id : { &bassStackMixID, &subEngineMixID, &wobblerMixID, &rumblerMixID, &shakerMixID })
        h->set (*id, 100.0f);

    h->set (bassStackOctID, 2.0f);
    h->set (qualityID, 1.0f);
    h->settle();
    (*h)->setNonRealtime (offline);
    h->prepare (setting.rate, setting.block);
    return h;
}

juce::AudioBuffer<float> input (Setting setting) { return sine (2, (int) (playedSeconds * setting.rate), 55.0, setting.rate); }

// Renders `audio` through `h` on the calling thread, block b handed over at the start plus b block
// periods whatever the blocks before it took, after the host's other work (`otherWork` of a period).
juce::AudioBuffer<float> playLive (ProcessorHarness& h, const juce::AudioBuffer<float>& audio, Setting setting,
                                   double otherWork, const std::atomic<bool>& abandoned)
{
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration> (
        std::chrono::duration<double> (setting.block / setting.rate));
    auto next = std::chrono::steady_clock::now() + 10ms;

    return h.render (audio, setting.block, [&] {
        sleepUntil (next, abandoned);

        if (! abandoned)
            spinUntil (std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration> (otherWork * period));

        next += period;
    });
}

// The first cores this process may use, or none if it has fewer.
std::vector<int> firstCores (size_t count)
{
    auto cores = allowedCores();
    return cores.size() >= count ? std::vector<int> (cores.begin(), cores.begin() + (long) count) : std::vector<int> {};
}
} // namespace

TEST (RealTimeAudioThread, OnTheWorkersOnlyCoreItPlaysToTheEndAndAsTheBounce)
{
    if (const auto why = realTimeRefusal(); ! why.empty())
        GTEST_SKIP() << why;

    const auto core = firstCores (1);

    for (const auto setting : { Setting { 48000.0, 64 }, Setting { 96000.0, 128 } })
    {
        SCOPED_TRACE (juce::String (setting.rate) + " Hz, " + juce::String (setting.block) + "-sample blocks");
        const auto audio = input (setting);
        const auto offline = makeProcessor (true, setting);
        const auto bounce = offline->render (audio, setting.block);

        // The worker starts on the preparing thread's cores.
        std::unique_ptr<ProcessorHarness> live;
        {
            const ScopedCoreAffinity pinned (core);
            live = makeProcessor (false, setting);
        }

        juce::AudioBuffer<float> played;
        const auto audioThread = [&] (const std::atomic<bool>& abandoned) {
            played = playLive (*live, audio, setting, otherWorkAlone, abandoned);
        };

        const auto inTime = runOnRealTimeThreads (core, bound, { audioThread });

        EXPECT_TRUE (inTime[0]) << "the audio thread did not get through " << playedSeconds << " s of audio in " << bound.count() << " s";
        EXPECT_EQ ((*live)->getLatencySamples(), (*offline)->getLatencySamples());

        if (inTime[0])
            EXPECT_EQ (maxDelayedDifference (played, bounce, 0), 0.0f);
    }
}

// A DAW with an audio thread per instance: three instances, their audio threads and workers on two cores.
// A worker pre-empted by another instance's audio thread must still finish the step its own one waits for.
TEST (RealTimeAudioThread, ThreeInstancesOnTwoCoresPlayToTheEndAndAsTheBounce)
{
    if (const auto why = realTimeRefusal(); ! why.empty())
        GTEST_SKIP() << why;

    const auto cores = firstCores (2);

    if (cores.empty())
        GTEST_SKIP() << "this process may use only one core";

    constexpr Setting setting { 48000.0, 64 };
    constexpr int instances = 3;
    const auto audio = input (setting);
    const auto bounce = makeProcessor (true, setting)->render (audio, setting.block);

    std::vector<std::unique_ptr<ProcessorHarness>> live;
    {
        const ScopedCoreAffinity pinned (cores);

        for (int i = 0; i < instances; ++i)
            live.push_back (makeProcessor (false, setting));
    }

    std::vector<juce::AudioBuffer<float>> played (instances);
    std::vector<RealTimeBody> audioThreads;

    for (int i = 0; i < instances; ++i)
        audioThreads.push_back ([&, i] (const std::atomic<bool>& abandoned) {
            played[(size_t) i] = playLive (*live[(size_t) i], audio, setting, otherWorkEach, abandoned);
        });

    const auto inTime = runOnRealTimeThreads (cores, bound, audioThreads);

    for (int i = 0; i < instances; ++i)
    {
        SCOPED_TRACE ("instance " + std::to_string (i));
        EXPECT_TRUE (inTime[(size_t) i]) << "its audio thread did not get through " << playedSeconds << " s of audio in " << bound.count() << " s";

        if (inTime[(size_t) i])
            EXPECT_EQ (maxDelayedDifference (played[(size_t) i], bounce, 0), 0.0f);
    }
}
