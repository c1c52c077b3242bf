#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

// Runs engine rebuilds that were requested on a thread that must not do them itself (the audio
// thread above all). The requesting thread only raises an atomic flag, so it never blocks and never
// allocates; this thread polls the flag and runs the task.
class DeferredTaskThread : private juce::Thread
{
public:
    explicit DeferredTaskThread (std::function<void()> taskToRun);
    ~DeferredTaskThread() override;

    // Safe to call from any thread, including real-time ones.
    void request() noexcept { pending.store (true, std::memory_order_release); }

    bool hasPendingRequest() const noexcept { return pending.load (std::memory_order_acquire); }

    bool isThisThread() const noexcept { return getThreadId() == juce::Thread::getCurrentThreadId(); }

private:
    void run() override;

    std::function<void()> task;
    std::atomic<bool> pending { false };

    JUCE_DECLARE_NON_COPYABLE (DeferredTaskThread)
};
