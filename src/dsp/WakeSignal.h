#pragma once

#include <juce_core/juce_core.h>

#if JUCE_MAC || JUCE_IOS
 #include <dispatch/dispatch.h>
#elif ! JUCE_WINDOWS
 #include <semaphore.h>
#endif

namespace subrava::dsp
{
// Wakes a sleeping thread from the audio thread. A counting semaphore of the system's: `post` takes no
// lock and never waits (a mutex and condition variable, as juce::WaitableEvent uses, would let the
// audio thread block behind the thread it wakes).
class WakeSignal
{
public:
    WakeSignal();
    ~WakeSignal();

    // Any thread, the audio thread among them.
    void post() noexcept;

    // The sleeping thread: returns once a post has come (at once if one came since the last wait).
    void wait() noexcept;

private:
#if JUCE_MAC || JUCE_IOS
    dispatch_semaphore_t semaphore;
#elif JUCE_WINDOWS
    void* semaphore;
#else
    sem_t semaphore;
#endif

    JUCE_DECLARE_NON_COPYABLE (WakeSignal)
};
} // namespace subrava::dsp
