#include <gtest/gtest.h>

#include "processor/RebuildHandOver.h"
#include "support/JuceTestEnvironment.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using subrava::RebuildHandOver;

namespace
{
// Just enough of a processor to be suspended.
struct SuspendableProcessor : juce::AudioProcessor
{
    const juce::String getName() const override { return "test"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};

// Records every rebuild with the thread it ran on and whether processing was suspended meanwhile.
class HandOverTest : public ::testing::Test
{
protected:
    struct Call
    {
        std::string what;
        double value;
        std::thread::id thread;
    };

    void SetUp() override
    {
        subrava::test::ensureJuceInitialised();
        suspendable = std::make_unique<SuspendableProcessor>();
    }

    RebuildHandOver::Rebuilds recordingRebuilds()
    {
        return { [this] (int order) { record ("oversampling", order); },
                 [this] (int quality) { record ("quality", quality); },
                 [this] (float degrees) { record ("angle", degrees); },
                 [this] { record ("host", 0.0); } };
    }

    void record (const std::string& what, double value)
    {
        const std::lock_guard<std::mutex> lock (callsMutex);
        calls.push_back ({ what, value, std::this_thread::get_id() });
    }

    std::vector<Call> recorded()
    {
        const std::lock_guard<std::mutex> lock (callsMutex);
        return calls;
    }

    static void settle (RebuildHandOver& handOver)
    {
        for (int i = 0; i < 2000 && handOver.hasPendingChanges(); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }

    std::unique_ptr<SuspendableProcessor> suspendable;
    std::mutex callsMutex;
    std::vector<Call> calls;
};
} // namespace

TEST_F (HandOverTest, TheMessageThreadRebuildsAtOnceOnItself)
{
    RebuildHandOver handOver (*suspendable, recordingRebuilds());
    handOver.startBackgroundThread();

    handOver.requestOversampling (2);
    handOver.requestBassStackQuality (0, true);
    handOver.requestPhasedAngle (45.0f);

    const auto c = recorded();
    ASSERT_EQ (c.size(), 4u);
    EXPECT_EQ (c[0].what, "oversampling");
    EXPECT_EQ (c[0].value, 2.0);
    EXPECT_EQ (c[1].what, "quality");
    EXPECT_EQ (c[2].what, "host"); // after the quality it asked for
    EXPECT_EQ (c[3].what, "angle");
    EXPECT_EQ (c[3].value, 45.0);

    for (const auto& call : c)
        EXPECT_EQ (call.thread, std::this_thread::get_id());

    EXPECT_FALSE (handOver.hasPendingChanges());
}

// A thread that may not rebuild (the audio thread of a VST3 host, say) only leaves its requests; the
// background thread runs them, the latest of each kind once.
TEST_F (HandOverTest, OtherThreadsHandTheirRequestsToTheBackgroundThreadAndTheLatestWins)
{
    RebuildHandOver handOver (*suspendable, recordingRebuilds());
    handOver.startBackgroundThread();
    std::thread::id requester;

    {
        // The engine is busy meanwhile, so every request is still waiting when it is free again.
        RebuildHandOver::EngineWork busy (handOver);

        std::thread host ([&] {
            requester = std::this_thread::get_id();

            for (int order : { 1, 3, 2 })
                handOver.requestOversampling (order);

            handOver.requestBassStackQuality (1, true);
            handOver.requestBassStackQuality (0, false);
            handOver.requestPhasedAngle (-90.0f);
            handOver.requestPhasedAngle (30.0f);
        });
        host.join();

        EXPECT_TRUE (handOver.hasPendingChanges());
        EXPECT_TRUE (recorded().empty());
    }

    settle (handOver);
    EXPECT_FALSE (handOver.hasPendingChanges());

    const auto c = recorded();
    ASSERT_EQ (c.size(), 4u);
    EXPECT_EQ (c[0].what, "oversampling");
    EXPECT_EQ (c[0].value, 2.0);
    EXPECT_EQ (c[1].what, "quality");
    EXPECT_EQ (c[1].value, 0.0);
    EXPECT_EQ (c[2].what, "angle");
    EXPECT_EQ (c[2].value, 30.0);
    EXPECT_EQ (c[3].what, "host"); // one of the requests asked for it

    for (const auto& call : c)
    {
        EXPECT_NE (call.thread, requester);
        EXPECT_NE (call.thread, std::this_thread::get_id());
    }
}

TEST_F (HandOverTest, RequestsWithoutTheBackgroundThreadAreDropped)
{
    RebuildHandOver handOver (*suspendable, recordingRebuilds());

    auto requestFromAnotherThread = [&handOver] {
        std::thread host ([&handOver] {
            handOver.requestOversampling (1);
            handOver.requestPhasedAngle (10.0f);
        });
        host.join();
    };

    requestFromAnotherThread(); // not started yet
    handOver.startBackgroundThread();
    handOver.stopBackgroundThread();
    requestFromAnotherThread(); // stopped

    EXPECT_FALSE (handOver.hasPendingChanges());
    EXPECT_TRUE (recorded().empty());
}

// A rebuild inside another (a quality change inside an oversampling change) must not resume
// processing before the outer one is done.
TEST_F (HandOverTest, NestedSuspensionsResumeProcessingOnlyAtTheOutermostEnd)
{
    RebuildHandOver handOver (*suspendable, recordingRebuilds());
    RebuildHandOver::EngineWork work (handOver);

    EXPECT_FALSE (suspendable->isSuspended());

    {
        RebuildHandOver::ProcessingSuspension outer (handOver);
        EXPECT_TRUE (suspendable->isSuspended());

        {
            RebuildHandOver::ProcessingSuspension inner (handOver);
            EXPECT_TRUE (suspendable->isSuspended());
        }

        EXPECT_TRUE (suspendable->isSuspended());
    }

    EXPECT_FALSE (suspendable->isSuspended());
}

// Inside an engine-work scope any thread may rebuild, and rebuilds asked for there run at once.
TEST_F (HandOverTest, AThreadInsideEngineWorkRebuildsItself)
{
    RebuildHandOver handOver (*suspendable, recordingRebuilds());
    handOver.startBackgroundThread();
    std::thread::id worker;

    std::thread preparing ([&] {
        worker = std::this_thread::get_id();
        RebuildHandOver::EngineWork work (handOver);
        handOver.requestOversampling (3);
    });
    preparing.join();

    const auto c = recorded();
    ASSERT_EQ (c.size(), 1u);
    EXPECT_EQ (c[0].value, 3.0);
    EXPECT_EQ (c[0].thread, worker);
    EXPECT_FALSE (handOver.hasPendingChanges());
}

// While the host renders offline, a thread that may not rebuild runs its request itself, before the
// block that needs it. When another thread's rebuild holds the engine it does not wait for it: the
// request stays with the background thread, which runs it once the engine is free.
TEST_F (HandOverTest, OfflineRequestsRunOnTheRequestingThreadUnlessTheEngineIsBusy)
{
    suspendable->setNonRealtime (true);
    RebuildHandOver handOver (*suspendable, recordingRebuilds());
    handOver.startBackgroundThread();
    std::thread::id requester;

    std::thread audio ([&] {
        requester = std::this_thread::get_id();
        handOver.requestOversampling (2);
        handOver.requestBassStackQuality (0, true);
    });
    audio.join();

    EXPECT_FALSE (handOver.hasPendingChanges());
    auto c = recorded();
    ASSERT_EQ (c.size(), 3u);
    EXPECT_EQ (c[0].what, "oversampling");
    EXPECT_EQ (c[1].what, "quality");
    EXPECT_EQ (c[2].what, "host");

    for (const auto& call : c)
        EXPECT_EQ (call.thread, requester);

    {
        RebuildHandOver::EngineWork busy (handOver);

        std::thread blocked ([&] {
            handOver.requestOversampling (1);
            handOver.applyPendingChangesOffline(); // the start of a block: tries, does not wait
        });
        blocked.join();

        EXPECT_TRUE (handOver.hasPendingChanges());
        EXPECT_EQ (recorded().size(), 3u);
    }

    settle (handOver);
    EXPECT_FALSE (handOver.hasPendingChanges());
    c = recorded();
    ASSERT_EQ (c.size(), 4u);
    EXPECT_EQ (c[3].what, "oversampling");
    EXPECT_EQ (c[3].value, 1.0);
}
