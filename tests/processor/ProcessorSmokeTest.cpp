#include <gtest/gtest.h>

#include "processor/Parameters.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorHarness.h"

#include <thread>
#include <utility>

using namespace subrava::test;

TEST (ProcessorSmoke, DefaultSettingsDelayTheInputByTheReportedLatency)
{
    ProcessorHarness h;
    h.prepare (48000.0, 512);
    const auto input = noise (2, 48000);
    const auto output = h.render (input, 512);
    const int latency = h->getLatencySamples();

    for (int c = 0; c < 2; ++c)
        for (int i = latency; i < input.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (c, i), input.getSample (c, i - latency)) << c << " " << i;
}

TEST (ProcessorSmoke, OversamplingChangeFromAnotherThreadIsDeferredAndCompletes)
{
    ProcessorHarness h;
    h.prepare (48000.0, 512);

    std::thread other ([&] { h.set (oversampleID, 2.0f); });
    other.join();
    h.settle();

    EXPECT_FALSE (h->isSuspended());
    EXPECT_EQ (h->oversampleIndex.load(), 2);
    EXPECT_EQ (h->signalPath.oversamplingOrder, 2);
}

TEST (ProcessorSmoke, BlocksDoNotAllocate)
{
    ProcessorHarness h;
    h.prepare (48000.0, 512);
    h.set (oversampleID, 1.0f);
    auto buffer = noise (2, 512);
    h.process (buffer);

    juce::Random random (3);

    for (int i = 0; i < 50; ++i)
    {
        juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, 1 + random.nextInt (512));
        ScopedAllocationCounter counter;
        h.process (block);
        ASSERT_EQ (counter.allocations(), 0u);
    }
}

// In real time a VST3 or LV2 host delivers automation on the audio thread: the rebuilds it asks for are
// handed over, and neither the request nor the blocks that run while it waits allocate.
TEST (ProcessorSmoke, ChangesDeliveredOnTheAudioThreadAllocateNothingThere)
{
    ProcessorHarness h;
    h.prepare (48000.0, 512);
    auto buffer = noise (2, 512);
    h.process (buffer);

    std::thread audio ([&h, &buffer] {
        for (const auto& [id, value] : { std::pair { oversampleID, 1.0f }, { bassStackQualityID, 0.0f }, { oversampleID, 2.0f } })
        {
            auto* parameter = h->parameters.getParameter (id);
            ScopedAllocationCounter counter;
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));

            for (int block = 0; block < 20; ++block)
                h.process (buffer);

            EXPECT_EQ (counter.allocations(), 0u) << id;
        }
    });
    audio.join();
    h.settle();

    EXPECT_EQ (h->signalPath.oversamplingOrder, 2);
    EXPECT_EQ (h->bassStackModule.quality.load(), 0);
}

TEST (ProcessorSmoke, AllocationCounterSeesHeapUse)
{
    if (! allocationsAreCounted())
        GTEST_SKIP() << "the sanitizer owns the allocator";

    size_t seen = 0;
    {
        ScopedAllocationCounter counter;
        std::vector<float> v (100);
        juce::String text ("allocated");
        text << " on the heap";
        seen = counter.allocations();
    }
    EXPECT_GE (seen, 2u);

    // A free counts, of a null pointer too: a view on external channels frees its empty storage when it goes.
    float samples[2][8] {};
    float* channels[] { samples[0], samples[1] };
    size_t frees = 0, calls = 0;
    {
        ScopedAllocationCounter counter;
        {
            juce::AudioBuffer<float> view (channels, 2, 8);
            // As when the view is handed to processing code: the compiler can no longer see that its
            // storage is empty.
            asm volatile(""
                         :
                         : "g"(&view)
                         : "memory");
        }
        void* volatile none = nullptr;
        std::free (none);
        ::operator delete (none);
        frees = counter.frees();
        calls = counter.allocations();
    }
    EXPECT_EQ (frees, 3u);
    EXPECT_EQ (calls, 3u);
}
