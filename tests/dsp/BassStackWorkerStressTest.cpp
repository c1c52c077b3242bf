#include "dsp/BassStack.h"

#include "support/ToneAnalysis.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

using subrava::dsp::BassStackModule;

namespace
{
using namespace std::chrono_literals;

constexpr double rate = 48000.0;
constexpr int maxBlock = 256;

void prepare (BassStackModule& module, int block)
{
    module.prepare ({ rate, (juce::uint32) block, 2 });
}
} // namespace

// The audio thread renders blocks of any size, unpaced or paced, in real-time and offline mode, while
// another thread changes the quality (which swaps the shifters under the worker) and this thread stops
// the audio thread now and then to release and re-prepare the module, as a host does. Under
// ThreadSanitizer: no race between the worker, the audio thread and the rebuilds; and no hang.
TEST (BassStackWorkerStress, TheWorkerSurvivesRebuildsReleasesAndModeChanges)
{
    BassStackModule module;
    module.octave = 2.0f;
    module.mix = 1.0f;
    prepare (module, maxBlock);

    std::atomic<bool> stop { false };
    std::atomic<bool> hold { false };
    std::atomic<bool> holding { false };
    std::atomic<bool> nonFinite { false };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&] {
        std::mt19937 random (1);
        juce::AudioBuffer<float> buffer (2, maxBlock);
        double phase = 0.0;

        while (! stop)
        {
            if (hold)
            {
                holding = true;
                std::this_thread::sleep_for (1ms);
                continue;
            }

            holding = false;
            const int n = 1 + (int) (random() % maxBlock);
            buffer.setSize (2, n, false, false, true);

            for (int i = 0; i < n; ++i)
            {
                phase += 6.283185307179586 * 55.0 / rate;
                buffer.setSample (0, i, 0.5f * (float) std::sin (phase));
                buffer.setSample (1, i, 0.3f * (float) std::sin (phase));
            }

            module.renderingOffline = random() % 5 == 0;
            module.process (buffer);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < n; ++i)
                    if (! std::isfinite (buffer.getSample (channel, i)))
                        nonFinite = true;

            if (random() % 3 == 0)
                std::this_thread::sleep_for (std::chrono::microseconds (random() % 3000));

            ++blocks;
        }
    });

    std::thread qualityChanger ([&] {
        std::mt19937 random (2);

        while (! stop)
        {
            module.setQuality ((int) (random() % 2));
            std::this_thread::sleep_for (std::chrono::milliseconds (random() % 40));
        }
    });

    std::mt19937 random (3);
    const auto end = std::chrono::steady_clock::now() + 2s;

    while (std::chrono::steady_clock::now() < end)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (100 + random() % 200));

        // The host keeps the audio thread out while it releases and prepares.
        hold = true;

        while (! holding)
            std::this_thread::yield();

        module.release();

        if (random() % 2 == 0)
            prepare (module, 64 << (random() % 3));

        hold = false;
    }

    stop = true;
    audio.join();
    qualityChanger.join();

    EXPECT_FALSE (nonFinite.load());
    EXPECT_GT (blocks.load(), 100);
}

// Destroying a module whose worker is in the middle of its work neither hangs nor touches freed shifters.
TEST (BassStackWorkerStress, DestroyingTheModuleStopsItsWorkerFirst)
{
    for (int round = 0; round < 20; ++round)
    {
        BassStackModule module;
        module.octave = 2.0f;
        module.mix = 1.0f;
        prepare (module, 64);

        juce::AudioBuffer<float> buffer (2, 64);

        for (int block = 0; block < 20 + round * 7; ++block)
        {
            for (int i = 0; i < 64; ++i)
                for (int channel = 0; channel < 2; ++channel)
                    buffer.setSample (channel, i, (float) std::sin (0.01 * (block * 64 + i)));

            module.process (buffer);
        }
    }
}
