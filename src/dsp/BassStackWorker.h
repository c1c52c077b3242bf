#pragma once

#include "dsp/FastRubberBandPitchShifter.h"
#include "dsp/WakeSignal.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

namespace subrava::dsp
{
// Runs the bass stack's pitch shifters off the audio thread. The finer engine does a whole analysis
// frame in the step that completes it, about a millisecond at 48 kHz: on the audio thread that burst
// would take most of a small block. So the audio thread only pushes input and pulls output, and a
// thread of this worker's own works the steps, within the extra latency the bass stack adds for it.
//
// The output never depends on which thread worked a step or when: if a block needs output the worker has
// not made yet (it was starved, the host's block is longer than the worker's lead, or the host runs faster
// than real time without saying so), the audio thread works the missing steps itself, waiting only for a
// step the worker is in the middle of. In the host's offline mode the audio thread works every step itself
// and the worker is not woken.
//
// Each shifter (a lane) has an owner lock: the worker, the audio thread or a rebuild holds it while
// working or replacing that shifter, so a stretcher is only ever worked by one thread at a time and never
// while it is being replaced. The worker only ever tries it. Every other thread that has to wait for the
// worker's step waits on that lock, never by spinning or yielding: the lock inherits priority (JUCE builds
// its CriticalSection on a priority-inheritance mutex on Linux and macOS), so while a thread of a higher
// priority waits, the kernel runs the worker at that priority until the step is done. A host's audio
// thread that holds the worker's only core, or shares two cores with other instances' audio threads,
// would otherwise wait for a worker that never runs again.
//
// On the audio thread's usual path nothing locks, allocates or calls the system but for the semaphore
// post that wakes the worker: taking a free lane is an atomic exchange in user space.
class BassStackWorker : private juce::Thread
{
public:
    using Shifter = FastRubberBandPitchShifter;
    static constexpr int numLanes = 2;

    BassStackWorker();
    ~BassStackWorker() override;

    // Off the audio thread, while it is kept out. Starts the thread as a real-time one where the system
    // allows it, else at the highest priority it may have; does nothing if it runs already.
    void start();

    // Off the audio thread, while it is kept out. Lets the step in progress finish (at this thread's
    // priority, if that is higher) and ends the thread; later blocks are worked on the audio thread until
    // start is called again.
    void stop();

    bool isRunning() const noexcept { return isThreadRunning(); }

    // Off the audio thread, while it is kept out: waits until the worker is between steps, then points
    // the lanes at other shifters (null: none). The old ones are free to go once this returns.
    void setShifters (Shifter* oneDown, Shifter* twoDown);

    // The audio thread. Pushes a block of input to every lane and, unless the work stays on this thread,
    // wakes the worker if a step is ready.
    void push (const float* const* input, int numSamples, bool workOnThisThread) noexcept;

    // The audio thread. Writes the lane's next numSamples of output, first working the steps still missing
    // for them (every step ready, if the work stays on this thread). Waits only for the rest of a step the
    // worker is in the middle of, and only when that step's output is needed or the work stays here.
    void pull (int lane, float* const* output, int numSamples, bool workOnThisThread) noexcept;

private:
    struct Lane
    {
        std::atomic<Shifter*> shifter { nullptr };
        juce::CriticalSection owner;
    };

    void run() override;

    std::array<Lane, numLanes> lanes;
    WakeSignal wakeSignal;
    std::atomic<bool> wakePending { false };

    JUCE_DECLARE_NON_COPYABLE (BassStackWorker)
};
} // namespace subrava::dsp
