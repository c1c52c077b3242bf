/*
 * Runs test bodies on Linux SCHED_FIFO threads pinned to chosen cores, as a host runs its audio
 * threads, with a watchdog for threads that stall. realTimeRefusal probes whether such threads can
 * be made, and allowedCores lists the usable cores. ScopedCoreAffinity pins the caller so that
 * threads it spawns inherit the set. runOnRealTimeThreads raises its own thread above the workers
 * and starts one worker per body. It then waits up to a deadline, demotes and flags any worker
 * still running, and joins them all. sleepUntil and spinUntil are how bodies pace themselves or
 * load a core.
 */
#include "support/RealTimeThreads.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace subrava::test
{
namespace
{
// Above the audio threads, so that it runs on time even where they hold every core.
constexpr int watchdogPriority = 90;

int setPolicy (pthread_t thread, int policy, int priority)
{
    sched_param param {};
    param.sched_priority = priority;
    // Returns pthread's error code, not errno; 0 means the policy and priority were applied.
    return pthread_setschedparam (thread, policy, &param);
}

cpu_set_t setOf (const std::vector<int>& cores)
{
    cpu_set_t set;
    CPU_ZERO (&set);

    for (const int core : cores)
        CPU_SET ((size_t) core, &set);

    return set;
}

// Raises the calling thread to the watchdog's priority while it lives.
class ScopedWatchdogPriority
{
public:
    ScopedWatchdogPriority()
    {
        // The previous policy and priority are saved so the destructor restores exactly those. If
        // the raise is refused, the thread keeps its old scheduling.
        pthread_getschedparam (pthread_self(), &policy, &param);
        setPolicy (pthread_self(), SCHED_FIFO, watchdogPriority);
    }

    ~ScopedWatchdogPriority() { pthread_setschedparam (pthread_self(), policy, &param); }

private:
    int policy = SCHED_OTHER;
    sched_param param {};
};
} // namespace

std::string realTimeRefusal()
{
    std::string why;

    // The probe runs on a throwaway thread, so the caller's own scheduling is never changed. The
    // join makes `why` readable afterwards.
    std::thread ([&why] {
        if (const int error = setPolicy (pthread_self(), SCHED_FIFO, audioThreadPriority); error != 0)
            why = std::string ("SCHED_FIFO ") + std::to_string (audioThreadPriority) + " refused: " + std::strerror (error);
    }).join();

    return why;
}

std::vector<int> allowedCores()
{
    cpu_set_t set;
    CPU_ZERO (&set);
    std::vector<int> cores;

    // pid 0 queries the calling thread. If the call fails, the list comes back empty.
    if (sched_getaffinity (0, sizeof (set), &set) == 0)
        for (int core = 0; core < CPU_SETSIZE; ++core)
            if (CPU_ISSET ((size_t) core, &set))
                cores.push_back (core);

    return cores;
}

ScopedCoreAffinity::ScopedCoreAffinity (const std::vector<int>& cores)
{
    // The current set is saved first so the destructor can put the thread back on it.
    pthread_getaffinity_np (pthread_self(), sizeof (previous), &previous);
    const auto set = setOf (cores);
    pthread_setaffinity_np (pthread_self(), sizeof (set), &set);
}

ScopedCoreAffinity::~ScopedCoreAffinity() { pthread_setaffinity_np (pthread_self(), sizeof (previous), &previous); }

std::vector<bool> runOnRealTimeThreads (const std::vector<int>& cores, std::chrono::milliseconds bound,
                                        const std::vector<RealTimeBody>& bodies)
{
    const auto count = bodies.size();
    std::mutex mutex;
    std::condition_variable finished;
    std::vector<bool> done (count, false);
    // Atomics can be neither copied nor moved, so this vector is sized once here and never
    // resized.
    std::vector<std::atomic<bool>> abandoned (count);
    std::vector<std::thread> threads;

    // The watchdog is this thread: raised above the audio threads before they start.
    const ScopedWatchdogPriority watchdog;
    // The deadline is fixed before any worker starts, so thread start-up counts against `bound`.
    const auto deadline = std::chrono::steady_clock::now() + bound;

    for (size_t i = 0; i < count; ++i)
    {
        // Workers capture these locals by reference. They stay alive because every thread is
        // joined before the function returns.
        threads.emplace_back ([&, i] {
            const auto set = setOf (cores);
            pthread_setaffinity_np (pthread_self(), sizeof (set), &set);
            // Affinity is set before the priority rises, so a worker is already on its cores by
            // the time it can preempt other threads.
            setPolicy (pthread_self(), SCHED_FIFO, audioThreadPriority);

            bodies[i](abandoned[i]);

            const std::lock_guard<std::mutex> lock (mutex);
            done[i] = true;
            finished.notify_all();
        });
    }

    std::vector<bool> inTime (count, true);

    {
        std::unique_lock<std::mutex> lock (mutex);
        const auto allDone = [&] { return std::find (done.begin(), done.end(), false) == done.end(); };

        // With a predicate, wait_until returns false only if some body is still unfinished at the
        // deadline. Spurious wakeups just recheck the predicate.
        if (! finished.wait_until (lock, deadline, allDone))
        {
            for (size_t i = 0; i < count; ++i)
            {
                if (done[i])
                    continue;

                inTime[i] = false;
                // The mutex is still held here, so a body that finishes now blocks at its lock and
                // still counts as late.
                abandoned[i] = true;
                // Dropping to SCHED_OTHER lets the lower-priority threads sharing its cores run
                // again, so the join below can complete.
                setPolicy (threads[i].native_handle(), SCHED_OTHER, 0);
            }
        }
    }

    // The joins come after the lock is released, because finishing workers need the mutex to
    // record that they are done.
    for (auto& thread : threads)
        thread.join();

    return inTime;
}

void sleepUntil (std::chrono::steady_clock::time_point deadline, const std::atomic<bool>& abandoned)
{
    // The flag is checked only once, so raising it during the sleep does not cut the sleep short.
    if (! abandoned)
        std::this_thread::sleep_until (deadline);
}

void spinUntil (std::chrono::steady_clock::time_point end)
{
    // The loop never yields, so at real-time priority it keeps lower threads off this core until
    // `end`.
    while (std::chrono::steady_clock::now() < end)
    {
    }
}
} // namespace subrava::test
