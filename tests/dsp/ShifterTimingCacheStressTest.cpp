/*
 * Stress tests for ShifterTimingCache, which runs a caller-supplied measurement for a set-up
 * either in the background or on demand through get. SlowMeasure stands in for a slow measurement:
 * it counts its runs in a shared atomic and polls the stop flag the cache passes in. The tests
 * check that concurrent requests for one set-up share one run, that failures are rethrown and
 * retried, and that destroying the cache stops background work quickly.
 */
#include "dsp/ShifterTimingCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using subrava::dsp::ShifterTimingCache;
using namespace std::chrono_literals;

namespace
{
using Timing = ShifterTimingCache::Timing;

// A measurement that takes a while, counts its runs and returns a timing made from the set-up.
struct SlowMeasure
{
    // Held by reference, so every copy of SlowMeasure handed to the cache counts into the test's
    // one counter.
    std::atomic<int>& runs;
    // The default 20 ms keeps a measurement in flight long enough for all eight threads in the
    // first test to ask for it.
    std::chrono::milliseconds duration = 20ms;

    std::optional<Timing> operator() (const std::atomic<bool>& stop) const
    {
        // Counted on entry, so a run that is later stopped still adds one.
        ++runs;

        // Checks the stop flag once per millisecond, so a stop is seen within about 1 ms even when
        // duration is 10 s.
        for (auto waited = 0ms; waited < duration; waited += 1ms)
        {
            if (stop)
                return std::nullopt;

            std::this_thread::sleep_for (1ms);
        }

        return Timing { 123, 456 };
    }
};

// Shared by the first two tests; `other` in the first test differs only in its first field.
const ShifterTimingCache::SetUp setUp { 48000, 0.5f, 7 };
} // namespace

TEST (ShifterTimingCache, ManyThreadsAskingForOneSetUpShareOneMeasurement)
{
    ShifterTimingCache cache;
    std::atomic<int> runs { 0 };
    std::vector<std::thread> threads;
    // Each thread writes only its own slot, so the vector needs no lock.
    std::vector<Timing> results (8);

    // Started first, so every get below arrives while this measurement is still running.
    cache.measureInBackground (setUp, SlowMeasure { runs });

    for (size_t t = 0; t < results.size(); ++t)
        threads.emplace_back ([&, t] { results[t] = cache.get (setUp, SlowMeasure { runs }); });

    for (auto& thread : threads)
        thread.join();

    // One run means all eight get calls waited for the background measurement instead of starting
    // their own.
    EXPECT_EQ (runs.load(), 1);
    EXPECT_TRUE (cache.isKnown (setUp));

    for (const auto& timing : results)
    {
        EXPECT_EQ (timing.onsetDelay, 123);
        EXPECT_EQ (timing.worstLag, 456);
    }

    // Other set-ups are measured on their own.
    const ShifterTimingCache::SetUp other { 96000, 0.5f, 7 };
    EXPECT_FALSE (cache.isKnown (other));
    cache.get (other, SlowMeasure { runs });
    EXPECT_EQ (runs.load(), 2);
}

TEST (ShifterTimingCache, AFailedMeasurementIsReportedAndTriedAgainLater)
{
    ShifterTimingCache cache;
    std::atomic<int> runs { 0 };
    const auto failing = [&runs] (const std::atomic<bool>&) -> std::optional<Timing> {
        ++runs;
        throw std::runtime_error ("no stretcher");
    };

    // An exception thrown by the measurement reaches the caller of get.
    EXPECT_THROW (cache.get (setUp, failing), std::runtime_error);
    EXPECT_FALSE (cache.isKnown (setUp));

    // In the background a failure is left to the build that needs the set-up.
    cache.measureInBackground (setUp, failing);

    // Waits up to about one second for the background attempt, which is the second run.
    for (int i = 0; i < 1000 && runs.load() < 2; ++i)
        std::this_thread::sleep_for (1ms);

    EXPECT_EQ (runs.load(), 2);
    // The set-up stayed unknown after both failures, so get measures again and now succeeds.
    EXPECT_EQ (cache.get (setUp, SlowMeasure { runs }).onsetDelay, 123);
}

TEST (ShifterTimingCache, GoingAwayStopsTheBackgroundMeasurementsAtOnce)
{
    std::atomic<int> runs { 0 };
    const auto start = std::chrono::steady_clock::now();

    {
        ShifterTimingCache cache;

        for (int rate = 1; rate <= 20; ++rate)
            cache.measureInBackground ({ rate, 0.5f, 0 }, SlowMeasure { runs, 10s });

        std::this_thread::sleep_for (20ms);
    }

    // Only the first of the 20 queued measurements ever started, both during the 20 ms wait and
    // after the cache was destroyed.
    EXPECT_EQ (runs.load(), 1);
    // One measurement would take 10 s, so finishing under 5 s shows the running one was stopped.
    EXPECT_LT (std::chrono::steady_clock::now() - start, 5s);
}
