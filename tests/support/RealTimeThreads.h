#pragma once

#include <sched.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace subrava::test
{
// The priority a DAW gives its audio thread: SCHED_FIFO, above the bass stack's worker.
constexpr int audioThreadPriority = 80;

// Why this process may not make SCHED_FIFO threads (no root, no CAP_SYS_NICE, no rtprio limit); empty
// where it may.
std::string realTimeRefusal();

// The cores this process may run on, in order.
std::vector<int> allowedCores();

// Holds the calling thread to `cores` while it lives. Threads it starts meanwhile keep them, as the bass
// stack's worker keeps the cores of the thread that prepares the processor.
class ScopedCoreAffinity
{
public:
    explicit ScopedCoreAffinity (const std::vector<int>& cores);
    ~ScopedCoreAffinity();

    ScopedCoreAffinity (const ScopedCoreAffinity&) = delete;
    ScopedCoreAffinity& operator= (const ScopedCoreAffinity&) = delete;

private:
    cpu_set_t previous;
};

// What runs on one real-time thread. `abandoned` is raised once the run has outlasted its bound: the body
// then returns as soon as it can (it no longer needs to keep time).
using RealTimeBody = std::function<void (const std::atomic<bool>& abandoned)>;

// Runs every body on a thread of its own at `audioThreadPriority`, held to `cores`, and waits for all of
// them. A thread of that priority that waits for a lower one sharing its cores may never return, so the
// wait is bounded: past `bound`, a watchdog above that priority drops every thread still running to
// normal priority (whatever it waits for can run again then) and raises its `abandoned`. Returns, per
// body, whether it returned within the bound.
std::vector<bool> runOnRealTimeThreads (const std::vector<int>& cores, std::chrono::milliseconds bound,
                                        const std::vector<RealTimeBody>& bodies);

// Sleeps until `deadline`, unless `abandoned` is raised.
void sleepUntil (std::chrono::steady_clock::time_point deadline, const std::atomic<bool>& abandoned);

// Keeps the calling thread's core busy until `end`, as a host's audio thread is with other tracks.
void spinUntil (std::chrono::steady_clock::time_point end);
} // namespace subrava::test
