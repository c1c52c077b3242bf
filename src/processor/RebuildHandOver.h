#pragma once

#include "processor/DeferredTaskThread.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <limits>
#include <memory>

namespace subrava
{
// Who may rebuild the engine, and how a rebuild asked for on any other thread gets done. The three
// rebuilds that parameter changes ask for (a new oversampling factor, a new bass stack quality, a new
// Phased angle) replace or re-plan engine state that the audio thread uses, so they run only on a thread
// that may rebuild: one inside prepareToPlay, releaseResources or another rebuild (an EngineWork scope),
// the message thread, or this hand-over's background thread. Any other thread, the audio thread among
// them (VST3 and LV2 hosts deliver automation there), only stores the request in an atomic slot and
// wakes the background thread: in real time it never blocks and never allocates. While the host renders
// offline it tries the engine lock and, if it gets it, rebuilds at once (see applyPendingChangesOffline).
// The latest request of each kind wins. The thread model as a whole is described in PluginProcessor.h.
class RebuildHandOver
{
public:
    // The rebuilds themselves, run on a rebuilding thread inside an EngineWork scope.
    struct Rebuilds
    {
        std::function<void (int)> changeOversampling;    // order 0 to 3
        std::function<void (int)> applyBassStackQuality; // 0 Fast, 1 High
        std::function<void (float)> setPhasedAngle;      // degrees
        std::function<void()> notifyHost;                // the host's display (latency, parameter info)
    };

    RebuildHandOver (juce::AudioProcessor& processorToSuspend, Rebuilds rebuildsToRun);
    ~RebuildHandOver();

    // Requests made before the background thread runs, or after it has stopped, from a thread that may
    // not rebuild, are dropped: the processor starts the thread once it is built and stops it first
    // when it goes.
    void startBackgroundThread();
    void stopBackgroundThread();

    // Marks the calling thread as one that may rebuild, for the scope's lifetime, and holds the engine
    // lock, which keeps rebuilds, preparation and release on other threads out (re-entrant).
    class EngineWork
    {
    public:
        explicit EngineWork (RebuildHandOver& handOver);
        ~EngineWork();

    private:
        const juce::ScopedLock guard;

        JUCE_DECLARE_NON_COPYABLE (EngineWork)
    };

    // Keeps the audio thread out (JUCE's suspendProcessing) for the scope's lifetime. Only the outermost
    // of nested scopes suspends and resumes, so a rebuild inside another one never resumes processing
    // early. Only inside an EngineWork scope, which guards the depth.
    class ProcessingSuspension
    {
    public:
        explicit ProcessingSuspension (RebuildHandOver& handOver);
        ~ProcessingSuspension();

    private:
        RebuildHandOver& owner;

        JUCE_DECLARE_NON_COPYABLE (ProcessingSuspension)
    };

    // Any thread. Rebuilds at once on a thread that may, else hands the request to the background thread.
    void requestOversampling (int order);
    void requestBassStackQuality (int quality, bool notifyHost);
    void requestPhasedAngle (float degrees);

    // Requests handed over are still waiting.
    bool hasPendingChanges() const noexcept { return outstandingRequests.load() > 0; }

    // While the host renders offline, the rebuilds a block needs run before it, on the thread that asked
    // for them: a render that outruns the clock would otherwise play every block of a background rebuild
    // as silence. For the audio thread at the start of a block; it only tries the engine lock, and leaves
    // the requests to the background thread when a rebuild on another thread holds it. Without waiting
    // requests it costs one atomic load.
    void applyPendingChangesOffline();

private:
    bool mayRebuildOnThisThread() const;

    // Runs the waiting requests; the caller holds the engine lock.
    void applyPendingChangesLocked();
    bool tryApplyPendingChanges();

    template <typename Value, typename Apply>
    void rebuildOrHandOver (Value value, std::atomic<Value>& pendingSlot, Apply&& apply);

    void applyPendingChanges();

    static constexpr int noPendingIndex = -1;
    static constexpr float noPendingAngle = std::numeric_limits<float>::quiet_NaN();

    juce::AudioProcessor& processor;
    const Rebuilds rebuilds;

    juce::CriticalSection engineLock;
    int suspensionDepth = 0; // guarded by engineLock

    std::atomic<int> outstandingRequests { 0 };
    std::atomic<int> pendingOversampleOrder { noPendingIndex };
    std::atomic<int> pendingBassStackQuality { noPendingIndex };
    std::atomic<bool> pendingHostDisplayUpdate { false };
    std::atomic<float> pendingPhasedAngle { noPendingAngle };
    std::unique_ptr<DeferredTaskThread> deferredTasks;

    JUCE_DECLARE_NON_COPYABLE (RebuildHandOver)
};
} // namespace subrava
