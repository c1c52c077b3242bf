#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/ProcessorHarness.h"
#include "ui/visualizers/WiredDisplays.h"

#include <atomic>
#include <cmath>
#include <thread>

using namespace subrava::test;

namespace
{
struct CallbackTimer : juce::Timer
{
    explicit CallbackTimer (std::function<void()> f) : callback (std::move (f)) {}
    void timerCallback() override { callback(); }
    std::function<void()> callback;
};

bool anyNonZero (const subrava::ui::DisplayBuffer& values)
{
    return std::any_of (values.begin(), values.end(), [] (float v) { return v != 0.0f; });
}
} // namespace

// The audio thread renders a bass line without pause while, on the message thread, the 24 displays
// run their own timers, another timer feeds the five processed ones as the editor does, the
// oversampling changes twice, and every display is painted over and over. Run under ThreadSanitizer:
// every ring, phase and spectrum the displays read is shared without a data race.
TEST (VisualizerStress, DisplaysTickAndPaintWhileAudioIsProcessedOnAnotherThread)
{
    ensureGuiTestEnvironment();
    constexpr int blockSize = 256;
    ProcessorHarness h;
    h.prepare (48000.0, blockSize);
    h.set (bassStackOctID, 2.0f);

    for (const auto* id : { &bassStackMixID, &subEngineMixID, &wobblerMixID, &rumblerMixID, &shakerMixID })
        h.set (*id, 80.0f);

    h.settle();

    std::atomic<bool> stop { false };
    std::atomic<int> renderedBlocks { 0 };

    std::thread audio ([&] {
        juce::AudioBuffer<float> block (2, blockSize);
        double phase = 0.0;

        while (! stop)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const auto value = (float) (0.5 * std::sin (phase) + 0.2 * std::sin (3.0 * phase));
                block.setSample (0, i, value);
                block.setSample (1, i, value);
                phase = std::fmod (phase + juce::MathConstants<double>::twoPi * 110.0 / 48000.0, juce::MathConstants<double>::twoPi);
            }

            h.process (block);
            ++renderedBlocks;
        }
    });

    WiredDisplays displays (h.processor());
    CallbackTimer editor ([&] { displays.feed(); });
    editor.startTimer (16);

    juce::Image window (juce::Image::ARGB, 960, 600, true);

    for (int round = 0; round < 12; ++round)
    {
        runDispatchLoop (100);

        if (round == 4)
            h.set (oversampleID, 1.0f); // 2x, on the message thread, as the editor's button would
        else if (round == 8)
            h.set (oversampleID, 0.0f);

        juce::Graphics g (window);

        for (const auto& entry : displays.all())
        {
            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (entry.bounds.getPosition());
            g.reduceClipRegion (entry.bounds.withZeroOrigin());
            entry.component->paint (g);
        }
    }

    editor.stopTimer();
    stop = true;
    audio.join();

    EXPECT_GT (renderedBlocks.load(), 100);

    // The displays really read what the audio thread wrote.
    for (const auto& lane : displays.bassStack.displayBuffers)
        EXPECT_TRUE (anyNonZero (lane));

    EXPECT_TRUE (anyNonZero (displays.subEngine.displayBuffer));
    EXPECT_NE (displays.wobbler.lfoPhase.load(), 0.0f);
    EXPECT_NE (displays.rumbler.lfoPhase.load(), 0.0f);
    EXPECT_NE (displays.shaker.lfoPhase.load(), 0.0f);
    EXPECT_TRUE (std::any_of (displays.main.inputPeaks.begin(), displays.main.inputPeaks.end(), [] (float p) { return p > -60.0f; }));
    EXPECT_EQ (displays.bassStack.octave.load(), 2);
    EXPECT_FLOAT_EQ (displays.wobbler.mix.load(), 0.8f);
}
