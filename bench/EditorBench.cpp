// What the open editor costs the message thread while audio runs, page 1 shown: its timers (meters,
// displays, spectra, the editor's own refresh) and the painting of what they mark dirty.
//
// A window repaints at most once per display frame (60 per second here) the union of the areas that
// asked for it since the last frame. Headless, components mark nothing dirty, so each frame is painted
// the way the window's peer would paint it: the whole component tree clipped to the areas that animate
// on page 1 (the four meters, the spectrum and the five displays of the modules that process audio),
// into an image of the window's size with the software renderer.

#include "editor/PluginEditor.h"
#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <thread>

namespace
{
constexpr double hostRate = 48000.0;
constexpr int hostBlock = 512;
constexpr int framesPerSecond = 60;

double threadCpuSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return (double) t.tv_sec + 1.0e-9 * (double) t.tv_nsec;
}

void ensureJuce()
{
    static auto* initialiser = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (initialiser);
}

// The processor with every processed module audible, playing a bass line in real time on its own
// thread, as a host's audio thread would.
struct PlayingProcessor
{
    PlayingProcessor()
    {
        for (const auto* id : { &bassStackMixID, &subEngineMixID, &wobblerMixID, &rumblerMixID, &shakerMixID })
            set (*id, 60.0f);

        set (bassStackOctID, 2.0f);
        processor.setRateAndBufferSizeDetails (hostRate, hostBlock);
        processor.prepareToPlay (hostRate, hostBlock);

        audio = std::thread ([this] { play(); });
    }

    ~PlayingProcessor()
    {
        stop = true;
        audio.join();
    }

    void set (const juce::String& id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    void play()
    {
        juce::AudioBuffer<float> block (2, hostBlock);
        juce::MidiBuffer midi;
        const auto blockTime = std::chrono::microseconds ((int) (1.0e6 * hostBlock / hostRate));
        auto next = std::chrono::steady_clock::now();
        double phase = 0.0;

        while (! stop)
        {
            for (int i = 0; i < hostBlock; ++i)
            {
                phase += 6.283185307179586 * 55.0 / hostRate;
                const auto x = (float) (0.4 * std::sin (phase) + 0.1 * std::sin (3.0 * phase));
                block.setSample (0, i, x);
                block.setSample (1, i, x);
            }

            processor.processBlock (block, midi);
            next += blockTime;
            std::this_thread::sleep_until (next);
        }
    }

    QMSubravaBassBoosterAudioProcessor processor;
    std::atomic<bool> stop { false };
    std::thread audio;
};

juce::RectangleList<int> animatedAreas (QMSubravaBassBoosterAudioProcessorEditor& editor)
{
    juce::RectangleList<int> areas;

    for (auto& meter : editor.inputMeters)
        areas.add (meter->getBounds());

    for (auto& meter : editor.outputMeters)
        areas.add (meter->getBounds());

    for (juce::Component* display : { (juce::Component*) editor.mainVisualizer.get(), (juce::Component*) editor.bassStackVisualizer.get(),
                                      (juce::Component*) editor.subEngineVisualizer.get(), (juce::Component*) editor.wobblerVisualizer.get(),
                                      (juce::Component*) editor.rumblerVisualizer.get(), (juce::Component*) editor.shakerVisualizer.get() })
        areas.add (display->getBounds());

    return areas;
}

// Counters: timersPercentCore, paintPercentCore and editorPercentCore (their sum) of one core, the
// median and the worst frame's paint time in ms.
void BM_OpenEditor (benchmark::State& state)
{
    ensureJuce();
    PlayingProcessor playing;
    std::unique_ptr<juce::AudioProcessorEditor> editor (playing.processor.createEditor());
    auto& window = dynamic_cast<QMSubravaBassBoosterAudioProcessorEditor&> (*editor);

    juce::Image frame (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    const auto areas = animatedAreas (window);

    auto paintFrame = [&] {
        const double start = threadCpuSeconds();
        juce::Graphics g (frame);
        g.reduceClipRegion (areas);
        window.paintEntireComponent (g, true);
        return threadCpuSeconds() - start;
    };

    // The first paint decodes the art; a window pays that once when it opens.
    paintFrame();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);

    double timerSeconds = 0.0, paintSeconds = 0.0, wallSeconds = 0.0, worstFrame = 0.0;
    std::vector<double> frameTimes;

    for (auto _ : state)
    {
        // One second: the timers run for a frame's time, then the frame is painted.
        const auto wallStart = std::chrono::steady_clock::now();

        for (int f = 0; f < framesPerSecond; ++f)
        {
            const double cpuStart = threadCpuSeconds();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1000 / framesPerSecond);
            timerSeconds += threadCpuSeconds() - cpuStart;

            const double t = paintFrame();
            paintSeconds += t;
            worstFrame = std::max (worstFrame, t);
            frameTimes.push_back (t);
        }

        const double elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - wallStart).count();
        wallSeconds += elapsed;
        state.SetIterationTime (elapsed);
    }

    std::sort (frameTimes.begin(), frameTimes.end());
    state.counters["timersPercentCore"] = 100.0 * timerSeconds / wallSeconds;
    state.counters["paintPercentCore"] = 100.0 * paintSeconds / wallSeconds;
    state.counters["editorPercentCore"] = 100.0 * (timerSeconds + paintSeconds) / wallSeconds;
    state.counters["medianFrameMs"] = 1000.0 * frameTimes[frameTimes.size() / 2];
    state.counters["worstFrameMs"] = 1000.0 * worstFrame;
}
} // namespace

BENCHMARK (BM_OpenEditor)->UseManualTime()->Iterations (3)->Unit (benchmark::kMillisecond);
