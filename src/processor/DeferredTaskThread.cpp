/*
 * The constructor starts the worker, which checks the flag every 5 ms and runs the task once for
 * all requests raised since its last check; destruction waits up to ten seconds.
 */
#include "processor/DeferredTaskThread.h"

namespace
{
constexpr int pollIntervalMs = 5;
}

DeferredTaskThread::DeferredTaskThread (std::function<void()> taskToRun)
    : juce::Thread ("Subrava engine rebuilds"), task (std::move (taskToRun))
{
    startThread();
}

DeferredTaskThread::~DeferredTaskThread()
{
    stopThread (10000);
}

void DeferredTaskThread::run()
{
    while (! threadShouldExit())
    {
        if (pending.exchange (false, std::memory_order_acq_rel))
            task();

        wait (pollIntervalMs);
    }
}
