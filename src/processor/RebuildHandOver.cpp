#include "processor/RebuildHandOver.h"

#include <cmath>

namespace subrava
{
namespace
{
// How deeply the calling thread is inside EngineWork scopes; above 0 it may rebuild.
thread_local int engineWorkDepth = 0;
} // namespace

RebuildHandOver::RebuildHandOver (juce::AudioProcessor& processorToSuspend, Rebuilds rebuildsToRun)
    : processor (processorToSuspend), rebuilds (std::move (rebuildsToRun))
{
}

RebuildHandOver::~RebuildHandOver()
{
    stopBackgroundThread();
}

void RebuildHandOver::startBackgroundThread()
{
    deferredTasks = std::make_unique<DeferredTaskThread> ([this] { applyPendingChanges(); });
}

void RebuildHandOver::stopBackgroundThread()
{
    deferredTasks.reset();
}

RebuildHandOver::EngineWork::EngineWork (RebuildHandOver& handOver) : guard (handOver.engineLock)
{
    ++engineWorkDepth;
}

RebuildHandOver::EngineWork::~EngineWork()
{
    --engineWorkDepth;
}

RebuildHandOver::ProcessingSuspension::ProcessingSuspension (RebuildHandOver& handOver) : owner (handOver)
{
    if (owner.suspensionDepth++ == 0)
        owner.processor.suspendProcessing (true);
}

RebuildHandOver::ProcessingSuspension::~ProcessingSuspension()
{
    if (--owner.suspensionDepth == 0)
        owner.processor.suspendProcessing (false);
}

bool RebuildHandOver::mayRebuildOnThisThread() const
{
    return engineWorkDepth > 0 || juce::MessageManager::existsAndIsCurrentThread()
           || (deferredTasks != nullptr && deferredTasks->isThisThread());
}

template <typename Value, typename Apply>
void RebuildHandOver::rebuildOrHandOver (Value value, std::atomic<Value>& pendingSlot, Apply&& apply)
{
    if (mayRebuildOnThisThread())
    {
        EngineWork work (*this);
        apply (value);
        return;
    }

    // Only atomics on this path in real time: it may be the audio thread. The latest value wins.
    if (deferredTasks == nullptr)
        return;

    pendingSlot.store (value);
    outstandingRequests.fetch_add (1);

    // Offline, the block that follows needs the rebuild done; a render faster than the clock would
    // otherwise lose every block until the background thread is through.
    if (processor.isNonRealtime() && tryApplyPendingChanges())
        return;

    deferredTasks->request();
}

void RebuildHandOver::requestOversampling (int order)
{
    rebuildOrHandOver (order, pendingOversampleOrder, [this] (int o) { rebuilds.changeOversampling (o); });
}

void RebuildHandOver::requestBassStackQuality (int quality, bool notifyHost)
{
    if (notifyHost && ! mayRebuildOnThisThread())
        pendingHostDisplayUpdate.store (true);

    rebuildOrHandOver (quality, pendingBassStackQuality, [this, notifyHost] (int q) {
        rebuilds.applyBassStackQuality (q);

        if (notifyHost)
            rebuilds.notifyHost();
    });
}

void RebuildHandOver::requestPhasedAngle (float degrees)
{
    rebuildOrHandOver (degrees, pendingPhasedAngle, [this] (float d) { rebuilds.setPhasedAngle (d); });
}

void RebuildHandOver::applyPendingChanges()
{
    const juce::ScopedLock guard (engineLock);
    applyPendingChangesLocked();
}

void RebuildHandOver::applyPendingChangesOffline()
{
    if (outstandingRequests.load() == 0 || ! processor.isNonRealtime())
        return;

    // Another thread's rebuild holds the engine: the background thread takes the requests after it.
    if (! tryApplyPendingChanges() && deferredTasks != nullptr)
        deferredTasks->request();
}

bool RebuildHandOver::tryApplyPendingChanges()
{
    const juce::ScopedTryLock guard (engineLock);

    if (! guard.isLocked())
        return false;

    applyPendingChangesLocked();
    return true;
}

void RebuildHandOver::applyPendingChangesLocked()
{
    // Read and settled under the engine lock: two threads that apply requests in turn must not both
    // count the same ones as handled.
    const int handled = outstandingRequests.load();

    if (handled == 0)
        return;

    ++engineWorkDepth;

    try
    {
        if (const int order = pendingOversampleOrder.exchange (noPendingIndex); order >= 0)
            rebuilds.changeOversampling (order);

        if (const int q = pendingBassStackQuality.exchange (noPendingIndex); q >= 0)
            rebuilds.applyBassStackQuality (q);

        if (const float degrees = pendingPhasedAngle.exchange (noPendingAngle); ! std::isnan (degrees))
            rebuilds.setPhasedAngle (degrees);
    }
    catch (...)
    {
        // A module that fails to rebuild keeps what it had.
    }

    try
    {
        if (pendingHostDisplayUpdate.exchange (false))
            rebuilds.notifyHost();
    }
    catch (...)
    {
    }

    --engineWorkDepth;
    outstandingRequests.fetch_sub (handled);
}
} // namespace subrava
