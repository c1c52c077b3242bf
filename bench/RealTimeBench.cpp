// The plug-in played live, as a DAW plays it: a dedicated audio thread (SCHED_FIFO when the system
// allows it) hands over one block per block period on an absolute schedule, and the processor is in
// real-time mode. High quality, every processed module on, both octave layers, no oversampling.
//
// Per case (rate, block size), after a second of warm-up that is thrown away:
//   audioP99, audioWorst  the audio thread's CPU time for one block, as a fraction of the block's
//                         duration: what the host's deadline sees (audioMean: its mean). A block
//                         whose processing spills past the next block's deadline counts in `late`.
//   whole                 the process's CPU time over the played span, over its wall time: the audio
//                         thread and everything working for it (the bass stack's own worker included),
//                         as a share of one core. The harness's own spin before each deadline is
//                         left out.
//   inline                the same, played at the same pace by a fresh instance in non-real-time mode,
//                         where all the work stays on the audio thread.
//   wholeOverInline       what moving work off the audio thread costs in total (both are paced: played
//                         live, caches cool between blocks, so a paced run costs more than an unpaced
//                         render whoever does the work).
//   latencyMs             the latency the plug-in reports in real-time mode.
//   fifo                  1 when the audio thread got SCHED_FIFO, 0 when it ran at normal priority.
// BM_RealTimeRateCost plays 48 and 96 kHz at 512 samples and gives the whole plug-in's cost at 96 kHz
// over its cost at 48 kHz (`rate96Over48`).
//
// What these should show: audio-thread p99 <= 0.35 and worst <= 0.7 of the block, so the bass stack's
// bursty frames never land on the host's deadline; whole cost within 10% of inline (wholeOverInline
// <= 1.10), so the hand-off is not paid for in CPU; and 96 kHz at most 1.4 times 48 kHz, since the
// pitch shifters run at 48 kHz at most. Blocks of 1024 to 8192 samples outrun the worker's lead (512
// samples at the shifters' rate), so the audio thread works part of each block's steps itself: there
// p99 <= 0.5. They are goals to read off, not checks: on a loaded machine a worst block can always be
// unlucky.
//
// The run needs at least two cores (scripts/bench.sh gives it two): on one, the bass stack's worker
// would queue behind the audio thread on its own core and the figures would describe the scheduler.

#include "HostedPlugin.h"

#include <benchmark/benchmark.h>

#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <thread>
#include <vector>

namespace
{
using namespace subrava::bench;

constexpr double warmUpSeconds = 1.0;
constexpr double playedSeconds = 6.0;

int64_t nowNs (clockid_t clock)
{
    timespec t {};
    clock_gettime (clock, &t);
    return (int64_t) t.tv_sec * 1000000000 + t.tv_nsec;
}

// A DAW's audio thread runs above everything else when the system lets it; where it doesn't (no
// CAP_SYS_NICE, no rtprio limit) it stays a normal thread and the run goes on.
bool makeRealTimeThread()
{
    sched_param param {};
    param.sched_priority = std::min (80, sched_get_priority_max (SCHED_FIFO));
    return pthread_setschedparam (pthread_self(), SCHED_FIFO, &param) == 0;
}

// Sleeps until shortly before `deadline` and spins the rest: a sleep alone wakes up to the scheduler's
// slack late, which at 64 samples is a large part of the block.
void waitUntil (int64_t deadline)
{
    constexpr int64_t spinNs = 200000;
    const int64_t wake = deadline - spinNs;

    if (wake > nowNs (CLOCK_MONOTONIC))
    {
        const timespec t { (time_t) (wake / 1000000000), (long) (wake % 1000000000) };

        while (clock_nanosleep (CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR)
        {
        }
    }

    while (nowNs (CLOCK_MONOTONIC) < deadline)
    {
    }
}

struct LiveFigures
{
    std::vector<double> blockLoads; // audio-thread CPU per played block, as a fraction of the block
    double whole = 0.0;
    double seconds = 0.0;
    int late = 0;
    int latency = 0;
    bool fifo = false;
};

// Plays `input` through a plug-in in real-time mode on an audio thread of its own, block b handed over
// at start + b block periods whatever the blocks before it took, as a host's callback is.
LiveFigures playLive (double rate, int blockSize, const std::vector<float>& input, bool offline = false)
{
    Plugin plugin (0, blockSize, rate, offline);
    const int blocks = (int) input.size() / blockSize;
    const int warmUpBlocks = (int) (warmUpSeconds * rate) / blockSize;
    const double periodNs = 1.0e9 * blockSize / rate;
    LiveFigures figures;
    figures.blockLoads.reserve ((size_t) (blocks - warmUpBlocks));

    std::thread audio ([&] {
        figures.fifo = makeRealTimeThread();
        juce::AudioBuffer<float> block (2, blockSize);
        const int64_t start = nowNs (CLOCK_MONOTONIC) + 10000000;
        const auto deadline = [&] (int b) { return start + std::llround (b * periodNs); };
        int64_t spanStart = 0, cpuStart = 0, spunNs = 0;

        for (int b = 0; b < blocks; ++b)
        {
            for (int c = 0; c < 2; ++c)
                block.copyFrom (c, 0, input.data() + (size_t) b * (size_t) blockSize, blockSize);

            const int64_t waitStart = nowNs (CLOCK_THREAD_CPUTIME_ID);
            waitUntil (deadline (b));
            const int64_t waitEnd = nowNs (CLOCK_THREAD_CPUTIME_ID);

            if (b > warmUpBlocks)
                spunNs += waitEnd - waitStart;

            if (b == warmUpBlocks)
            {
                spanStart = nowNs (CLOCK_MONOTONIC);
                cpuStart = nowNs (CLOCK_PROCESS_CPUTIME_ID);
            }

            const int64_t t0 = nowNs (CLOCK_THREAD_CPUTIME_ID);
            plugin.processor->processBlock (block, plugin.midi);
            const int64_t t1 = nowNs (CLOCK_THREAD_CPUTIME_ID);

            if (b >= warmUpBlocks)
            {
                figures.blockLoads.push_back ((double) (t1 - t0) / periodNs);

                if (nowNs (CLOCK_MONOTONIC) > deadline (b + 1))
                    ++figures.late;
            }
        }

        // The span ends where the next block would start, so the work handed over for the last block
        // counts too.
        // The spin before each deadline is this harness's, not the plug-in's: a host's thread sleeps.
        const int64_t waitStart = nowNs (CLOCK_THREAD_CPUTIME_ID);
        waitUntil (deadline (blocks));
        spunNs += nowNs (CLOCK_THREAD_CPUTIME_ID) - waitStart;
        const int64_t wallNs = nowNs (CLOCK_MONOTONIC) - spanStart;
        figures.whole = (double) (nowNs (CLOCK_PROCESS_CPUTIME_ID) - cpuStart - spunNs) / (double) wallNs;
        figures.seconds = 1.0e-9 * (double) wallNs;
    });

    audio.join();
    figures.latency = plugin.processor->getLatencySamples();
    return figures;
}

std::vector<float> caseInput (double rate) { return bassLine (rate, (int) ((warmUpSeconds + playedSeconds) * rate)); }

void BM_RealTime (benchmark::State& state)
{
    const double rate = (double) state.range (0);
    const int blockSize = (int) state.range (1);
    const auto input = caseInput (rate);
    LiveFigures live;
    double inlineCost = 0.0;

    for (auto _ : state)
    {
        live = playLive (rate, blockSize, input);
        inlineCost = playLive (rate, blockSize, input, true).whole;
        state.SetIterationTime (live.seconds);
    }

    auto& loads = live.blockLoads;
    std::sort (loads.begin(), loads.end());
    state.counters["audioP99"] = loads[(size_t) (0.99 * (double) (loads.size() - 1))];
    state.counters["audioWorst"] = loads.back();
    state.counters["audioMean"] = std::accumulate (loads.begin(), loads.end(), 0.0) / (double) loads.size();
    state.counters["late"] = live.late;
    state.counters["whole"] = live.whole;
    state.counters["inline"] = inlineCost;
    state.counters["wholeOverInline"] = live.whole / inlineCost;
    state.counters["latencyMs"] = 1000.0 * live.latency / rate;
    state.counters["fifo"] = live.fifo ? 1.0 : 0.0;
}

void BM_RealTimeRateCost (benchmark::State& state)
{
    constexpr int blockSize = 512;
    LiveFigures at48, at96;

    for (auto _ : state)
    {
        at48 = playLive (48000.0, blockSize, caseInput (48000.0));
        at96 = playLive (96000.0, blockSize, caseInput (96000.0));
        state.SetIterationTime (at48.seconds + at96.seconds);
    }

    state.counters["whole48"] = at48.whole;
    state.counters["whole96"] = at96.whole;
    state.counters["rate96Over48"] = at96.whole / at48.whole;
}

void realTimeCases (benchmark::internal::Benchmark* b)
{
    b->ArgNames ({ "rate", "block" });

    for (const int blockSize : { 64, 128, 256, 512, 1024, 2048, 4096, 8192 })
        b->Args ({ 48000, blockSize });

    for (const int blockSize : { 128, 256, 512, 1024, 2048, 4096, 8192 })
        b->Args ({ 96000, blockSize });
}
} // namespace

BENCHMARK (BM_RealTime)->Apply (realTimeCases)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_RealTimeRateCost)->UseManualTime()->Iterations (1)->Unit (benchmark::kMillisecond);
