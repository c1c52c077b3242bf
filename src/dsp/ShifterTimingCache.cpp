#include "dsp/ShifterTimingCache.h"

namespace subrava::dsp
{
ShifterTimingCache& ShifterTimingCache::getInstance()
{
    static ShifterTimingCache cache;
    return cache;
}

ShifterTimingCache::~ShifterTimingCache()
{
    {
        const std::lock_guard<std::mutex> guard (mutex);
        stopping = true;
    }

    changed.notify_all();

    if (background.joinable())
        background.join();
}

std::optional<ShifterTimingCache::Timing> ShifterTimingCache::measureOnce (const SetUp& setUp, const Measure& measure,
                                                                           const std::atomic<bool>& stop,
                                                                           std::unique_lock<std::mutex>& lock)
{
    // The caller holds the lock and has marked the entry as being measured; the measurement itself runs
    // unlocked, so lookups of other set-ups go on meanwhile.
    std::optional<Timing> timing;

    try
    {
        lock.unlock();
        timing = measure (stop);
        lock.lock();
    }
    catch (...)
    {
        lock.lock();
        entries[setUp].measuring = false;
        changed.notify_all();
        throw;
    }

    auto& entry = entries[setUp];
    entry.measuring = false;
    entry.timing = timing;
    changed.notify_all();
    return timing;
}

ShifterTimingCache::Timing ShifterTimingCache::get (const SetUp& setUp, const Measure& measure)
{
    std::unique_lock<std::mutex> lock (mutex);

    for (;;)
    {
        auto& entry = entries[setUp];

        if (entry.timing)
            return *entry.timing;

        if (! entry.measuring)
            break;

        // Another thread measures it; if that one gives up (a failure, or the process ends), this one
        // measures it itself.
        changed.wait (lock);
    }

    entries[setUp].measuring = true;

    // A build needs the answer, so nothing stops this measurement.
    const std::atomic<bool> neverStop { false };
    return measureOnce (setUp, measure, neverStop, lock).value_or (Timing {});
}

void ShifterTimingCache::measureInBackground (const SetUp& setUp, Measure measure)
{
    {
        const std::lock_guard<std::mutex> guard (mutex);
        auto& entry = entries[setUp];

        if (stopping || entry.timing || entry.measuring || entry.queued)
            return;

        entry.queued = true;
        queue.emplace_back (setUp, std::move (measure));

        if (! background.joinable())
            background = std::thread ([this] { runBackground(); });
    }

    changed.notify_all();
}

bool ShifterTimingCache::isKnown (const SetUp& setUp) const
{
    const std::lock_guard<std::mutex> guard (mutex);
    const auto found = entries.find (setUp);
    return found != entries.end() && found->second.timing.has_value();
}

void ShifterTimingCache::runBackground()
{
    std::unique_lock<std::mutex> lock (mutex);

    while (! stopping)
    {
        if (queue.empty())
        {
            changed.wait (lock);
            continue;
        }

        auto [setUp, measure] = std::move (queue.front());
        queue.pop_front();

        auto& entry = entries[setUp];
        entry.queued = false;

        // Measured meanwhile by a build that could not wait.
        if (entry.timing || entry.measuring)
            continue;

        entry.measuring = true;

        try
        {
            measureOnce (setUp, measure, stopping, lock);
        }
        catch (...)
        {
            // A set-up that cannot be measured is left to the build that needs it, which reports the failure.
        }
    }
}
} // namespace subrava::dsp
