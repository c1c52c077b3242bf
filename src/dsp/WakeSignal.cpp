/*
 * Builds the wake signal on each platform's own counting semaphore: a dispatch semaphore on Apple
 * systems, a Win32 semaphore on Windows and a POSIX unnamed semaphore elsewhere. Each starts at
 * zero, so a wait blocks until a post comes. Every post adds one, so posts made before a wait let
 * it return at once.
 */
#include "dsp/WakeSignal.h"

#include <cerrno>
#include <climits>

#if JUCE_WINDOWS
 #include <windows.h>
#endif

namespace subrava::dsp
{
#if JUCE_MAC || JUCE_IOS

WakeSignal::WakeSignal() : semaphore (dispatch_semaphore_create (0))
{}
WakeSignal::~WakeSignal() { dispatch_release (semaphore); }
void WakeSignal::post() noexcept { dispatch_semaphore_signal (semaphore); }
void WakeSignal::wait() noexcept { dispatch_semaphore_wait (semaphore, DISPATCH_TIME_FOREVER); }

#elif JUCE_WINDOWS

WakeSignal::WakeSignal() : semaphore (CreateSemaphoreW (nullptr, 0, LONG_MAX, nullptr))
{}
WakeSignal::~WakeSignal() { CloseHandle ((HANDLE) semaphore); }
void WakeSignal::post() noexcept { ReleaseSemaphore ((HANDLE) semaphore, 1, nullptr); }
void WakeSignal::wait() noexcept { WaitForSingleObject ((HANDLE) semaphore, INFINITE); }

#else

WakeSignal::WakeSignal()
{
    // A second argument of 0 shares the semaphore only between this process's threads.
    sem_init (&semaphore, 0, 0);
}
WakeSignal::~WakeSignal() { sem_destroy (&semaphore); }
void WakeSignal::post() noexcept { sem_post (&semaphore); }

void WakeSignal::wait() noexcept
{
    // A signal delivered to the thread interrupts the wait without a post.
    while (sem_wait (&semaphore) != 0 && errno == EINTR)
    {
    }
}

#endif
} // namespace subrava::dsp
