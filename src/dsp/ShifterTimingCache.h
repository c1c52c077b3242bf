#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

namespace subrava::dsp
{
// Remembers, for the whole process, how the pitch shifter's stretchers time their output in each
// set-up, so that the measurement (a few milliseconds at 48 kHz, a few hundred at 384 kHz) runs once per
// set-up rather than at every build. Set-ups can also be measured ahead, on a background thread, so that
// a later build does not wait.
//
// Every member is safe to call from any thread except the audio thread: lookups may wait, and the
// first lookup of a set-up measures it on the calling thread.
class ShifterTimingCache
{
public:
    struct SetUp
    {
        int sampleRate = 0;
        float pitchScale = 0.0f;
        int options = 0; // the stretcher's option word

        bool operator<(const SetUp& other) const noexcept
        {
            return std::tie (sampleRate, pitchScale, options) < std::tie (other.sampleRate, other.pitchScale, other.options);
        }
    };

    struct Timing
    {
        int onsetDelay = 0; // samples from a note's onset at the input to the same onset in the output stream
        int worstLag = 0;   // the most the output stream ever trails the input fed so far
    };

    // Measures a set-up; may return nothing once `stop` is raised (the process ends).
    using Measure = std::function<std::optional<Timing> (const std::atomic<bool>& stop)>;

    static ShifterTimingCache& getInstance();

    // The timing of `setUp`: remembered, or being measured on another thread (then this one waits for it),
    // or measured now on this thread. Exceptions from `measure` reach the caller; nothing is remembered then.
    Timing get (const SetUp& setUp, const Measure& measure);

    // Queues `setUp` for the background thread unless it is known, queued or being measured.
    void measureInBackground (const SetUp& setUp, Measure measure);

    bool isKnown (const SetUp& setUp) const;

    ShifterTimingCache() = default;
    ~ShifterTimingCache();

private:
    struct Entry
    {
        std::optional<Timing> timing;
        bool measuring = false;
        bool queued = false;
    };

    void runBackground();
    std::optional<Timing> measureOnce (const SetUp& setUp, const Measure& measure, const std::atomic<bool>& stop,
                                       std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::map<SetUp, Entry> entries;
    std::deque<std::pair<SetUp, Measure>> queue;
    std::atomic<bool> stopping { false };
    std::thread background;
};
} // namespace subrava::dsp
