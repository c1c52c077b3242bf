// Where sound starts when a host changes the oversampling factor the way VST3 and LV2 hosts do: the
// wrapper delivers the host's parameter changes on the audio thread, at the start of the callback and
// before it takes the callback lock; a block that finds processing suspended comes out silent.

#include <gtest/gtest.h>

#include "processor/Parameters.h"
#include "support/ProcessorHarness.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <thread>

using namespace subrava::test;

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int longerThanAnyLatency = 16384; // at 48 kHz, with the factor's filters

struct Render
{
    int firstSound = -1;            // first sample above -60 dB; -1 for none
    int samplesSuspended = 0;       // rendered as silence because processing was suspended
    int samplesWhileRebuilding = 0; // rendered while suspended or while a rebuild was still waiting
    int latencyAfterward = 0;
};

// Renders a 110 Hz tone on a thread of its own, as a host's audio thread: before block b, the changes
// listed for b are set on that thread; then the block runs as the wrapper runs it. It goes on for at
// least `numBlocks` blocks, and until the engine has settled and any latency has passed since. In real
// time a block rendered while the engine is rebuilt takes a block's time, as the host's clock paces it:
// unpaced, such blocks come out by the hundred thousand on a busy machine before the rebuild is done.
Render renderLikeAHost (ProcessorHarness& h, int numBlocks, const std::multimap<int, std::pair<juce::String, float>>& changes)
{
    Render render;

    std::thread audioThread ([&] {
        juce::AudioBuffer<float> block (2, blockSize);
        juce::MidiBuffer midi;
        int settledSamples = 0;
        const auto blockTime = std::chrono::microseconds ((int) (1.0e6 * blockSize / rate));
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (60);

        for (int b = 0; (b < numBlocks || settledSamples < longerThanAnyLatency) && std::chrono::steady_clock::now() < giveUp; ++b)
        {
            const auto [first, last] = changes.equal_range (b);

            for (auto change = first; change != last; ++change)
            {
                auto* parameter = h->parameters.getParameter (change->second.first);
                parameter->setValueNotifyingHost (parameter->convertTo0to1 (change->second.second));
            }

            for (int i = 0; i < blockSize; ++i)
                for (int c = 0; c < 2; ++c)
                    block.setSample (c, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 110.0 * (b * blockSize + i) / rate));

            // The wrapper's render call: under the callback lock, silence while processing is suspended.
            const bool waiting = h->hasPendingEngineChanges();
            bool suspended = false;

            {
                const juce::ScopedLock lock (h->getCallbackLock());
                suspended = h->isSuspended();

                if (suspended)
                    block.clear();
                else
                    h->processBlock (block, midi);
            }

            const bool rebuilding = suspended || waiting;

            render.samplesSuspended += suspended ? blockSize : 0;
            render.samplesWhileRebuilding += rebuilding ? blockSize : 0;
            settledSamples = rebuilding ? 0 : settledSamples + blockSize;

            if (rebuilding && ! h->isNonRealtime())
                std::this_thread::sleep_for (blockTime);

            for (int i = 0; i < blockSize && render.firstSound < 0; ++i)
                if (std::abs (block.getSample (0, i)) > 1.0e-3f)
                    render.firstSound = b * blockSize + i;
        }
    });

    audioThread.join();
    render.latencyAfterward = h->getLatencySamples();
    return render;
}

// The tone's first sample is 0 and its second about 0.007, so sound is due a sample after the latency;
// the reported latency drops the fractions of the oversampler's delay and of the working-rate delay.
constexpr int onset = 3;

class HostDeliveredChanges : public ::testing::TestWithParam<bool>
{
protected:
    // A fresh plug-in, told whether the host renders offline as VST3 hosts tell it before preparing.
    std::unique_ptr<ProcessorHarness> makePlugin() const
    {
        auto h = std::make_unique<ProcessorHarness>();
        (*h)->setNonRealtime (offline());
        return h;
    }

    bool offline() const { return GetParam(); }
};
} // namespace

// The first time a parameter reaches the plug-in, JUCE reports it even when its value stays; a host
// that sends every parameter with its first blocks so sends the factor the engine already runs at.
TEST_P (HostDeliveredChanges, TheFactorTheEngineRunsAtSentAgainStartsNoRebuild)
{
    auto h = makePlugin();
    h->prepare (rate, blockSize);

    const auto render = renderLikeAHost (*h, 40, { { 0, { oversampleID, 0.0f } } });

    EXPECT_EQ (render.samplesSuspended, 0);
    EXPECT_GE (render.firstSound, 0);
    EXPECT_LE (render.firstSound, render.latencyAfterward + onset);
}

// The host's own thread (not the plug-in's message thread) sets the factor before it prepares: the
// preparation takes the value up, and nothing is rebuilt after it.
TEST_P (HostDeliveredChanges, AFactorSetOnTheHostsThreadBeforePreparationIsTakenUpByIt)
{
    auto h = makePlugin();
    std::thread hostThread ([&h] { h->set (oversampleID, 2.0f); });
    hostThread.join();
    h->prepare (rate, blockSize);

    const auto render = renderLikeAHost (*h, 40, {});

    EXPECT_EQ ((*h)->signalPath.oversamplingOrder, 2);
    EXPECT_EQ (render.samplesSuspended, 0);
    EXPECT_GE (render.firstSound, 0);
    EXPECT_LE (render.firstSound, render.latencyAfterward + onset);
}

// A new factor in the first callback: an offline render rebuilds before that block and is never silent
// beyond the new latency; in real time the audio thread goes on while the engine is rebuilt, and the
// blocks rendered meanwhile are the only silence beyond the latency.
TEST_P (HostDeliveredChanges, ANewFactorInTheCallbackIsSilentOnlyForTheLatencyOrTheRebuild)
{
    for (const int factor : { 1, 3 })
    {
        SCOPED_TRACE (factor);
        auto h = makePlugin();
        h->prepare (rate, blockSize);

        const auto render = renderLikeAHost (*h, 80, { { 0, { oversampleID, (float) factor } } });

        EXPECT_EQ ((*h)->signalPath.oversamplingOrder, factor);

        if (offline())
            EXPECT_EQ (render.samplesWhileRebuilding, 0);

        EXPECT_GE (render.firstSound, 0) << "latency " << render.latencyAfterward << ", rendered while rebuilding "
                                         << render.samplesWhileRebuilding << ", suspended " << render.samplesSuspended;
        EXPECT_LE (render.firstSound, render.latencyAfterward + render.samplesWhileRebuilding + onset);
    }
}

INSTANTIATE_TEST_SUITE_P (RealTimeAndOffline, HostDeliveredChanges, ::testing::Values (false, true),
                          [] (const auto& info) { return info.param ? "Offline" : "RealTime"; });
