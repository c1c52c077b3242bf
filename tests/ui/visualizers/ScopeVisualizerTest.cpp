/*
 * Checks that fifteen scope-style displays paint the same half-alpha idle line whatever module,
 * processor or mix they are given, that the line scales with the component's size, and that their
 * timer starts at 16 ms. allDisplays builds each display through make, which hides the
 * visualizer's type behind a Display holding the component and two lambdas for its tick and its
 * mix. The first test sizes, ticks and renders every display against expectedIdleLine, counting
 * repaints with RepaintProbe.
 */
#include "ui/visualizers/ScopeVisualizer.h"

#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/ProcessorHarness.h"
#include "ui/visualizers/BalanceVisualizer.h"
#include "ui/visualizers/BitcrushVisualizer.h"
#include "ui/visualizers/DegradeVisualizer.h"
#include "ui/visualizers/EvenSatVisualizer.h"
#include "ui/visualizers/ExciteVisualizer.h"
#include "ui/visualizers/FETCompVisualizer.h"
#include "ui/visualizers/LimitVisualizer.h"
#include "ui/visualizers/LoBandVisualizer.h"
#include "ui/visualizers/LoPassVisualizer.h"
#include "ui/visualizers/LoShelfVisualizer.h"
#include "ui/visualizers/OddSatVisualizer.h"
#include "ui/visualizers/OptoCompVisualizer.h"
#include "ui/visualizers/TapeVisualizer.h"
#include "ui/visualizers/ToneVisualizer.h"
#include "ui/visualizers/VisualizerTesting.h"
#include "ui/visualizers/WidthVisualizer.h"

#include <functional>
#include <memory>
#include <vector>

using namespace subrava::test;
namespace ui = subrava::ui;

namespace
{
// One of the fifteen displays, connected to its module (or not) and to the processor (or not).
struct Display
{
    // Owns the visualizer; tick and setMix hold a raw pointer into it, so they may be called only
    // while this pointer still owns it.
    std::unique_ptr<juce::Component> component;
    std::function<void()> tick;
    std::function<void (float)> setMix;
};

// Either pointer may be null; the visualizer stores both as given and the lambdas reach
// timerCallback and the mix field.
template <typename Visualizer, typename Module>
Display make (Module* module, QMSubravaBassBoosterAudioProcessor* processor)
{
    auto visualizer = std::make_unique<Visualizer>();
    visualizer->module = module;
    visualizer->processor = processor;
    // Taken before the move, since `visualizer` is empty afterwards; moving a unique_ptr leaves
    // the object where it is, so `raw` stays valid.
    auto* raw = visualizer.get();
    return { std::move (visualizer), [raw] { raw->timerCallback(); }, [raw] (float mix) { raw->mix = mix; } };
}

std::vector<Display> allDisplays (QMSubravaBassBoosterAudioProcessor& p, bool connected)
{
    // Unconnected displays get a null processor and null modules, so the same check covers
    // displays with nothing to read.
    auto* processor = connected ? &p : nullptr;
    // Generic lambda because every module has its own type.
    const auto at = [connected] (auto& module) { return connected ? &module : nullptr; };

    std::vector<Display> displays;
    displays.push_back (make<ui::BalanceVisualizer> (at (p.balanceModule), processor));
    displays.push_back (make<ui::ToneVisualizer> (at (p.toneModule), processor));
    displays.push_back (make<ui::ExciteVisualizer> (at (p.exciteModule), processor));
    displays.push_back (make<ui::BitcrushVisualizer> (at (p.bitcrushModule), processor));
    displays.push_back (make<ui::DegradeVisualizer> (at (p.degradeModule), processor));
    displays.push_back (make<ui::TapeVisualizer> (at (p.tapeModule), processor));
    displays.push_back (make<ui::OddSatVisualizer> (at (p.oddSatModule), processor));
    displays.push_back (make<ui::EvenSatVisualizer> (at (p.evenSatModule), processor));
    displays.push_back (make<ui::WidthVisualizer> (at (p.widthModule), processor));
    displays.push_back (make<ui::LoPassVisualizer> (at (p.loPassModule), processor));
    displays.push_back (make<ui::LoShelfVisualizer> (at (p.loShelfModule), processor));
    displays.push_back (make<ui::LoBandVisualizer> (at (p.loBandModule), processor));
    displays.push_back (make<ui::FETCompVisualizer> (at (p.fetCompModule), processor));
    displays.push_back (make<ui::OptoCompVisualizer> (at (p.optoCompModule), processor));
    displays.push_back (make<ui::LimitVisualizer> (at (p.limitModule), processor));
    return displays;
}

// The idle line of a 54 x 54 display: from x = 4 to 50 on y = cy = 27, one pixel thick, so it
// covers half of rows 26 and 27 in white at half alpha.
juce::Image expectedIdleLine()
{
    juce::Image image (juce::Image::ARGB, 54, 54, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 128));
    g.fillRect (juce::Rectangle<float> (4.0f, 26.5f, 46.0f, 1.0f));
    return image;
}
} // namespace

TEST (ScopeVisualizer, EveryOneDrawsTheIdleLineOnEveryTickWhateverItIsConnectedToOrGiven)
{
    ensureGuiTestEnvironment();
    ProcessorHarness h;
    // Built once, since every display, connected or not, must match it at both mixes.
    const auto expected = expectedIdleLine();

    for (const bool connected : { true, false })
    {
        int index = 0;

        for (auto& display : allDisplays (h.processor(), connected))
        {
            SCOPED_TRACE (testing::Message() << "display " << index++ << (connected ? ", connected" : ", unconnected"));
            // Sized before the probe so this resize is not counted, and to the size render uses,
            // so render's own setSize changes nothing and only the ticks are counted.
            display.component->setSize (54, 54);
            RepaintProbe repaints (*display.component);

            for (const float mix : { 0.0f, 1.0f })
            {
                display.setMix (mix);
                display.tick();
                EXPECT_TRUE (imagesEqual (render (*display.component, 54, 54), expected));
            }

            // Two mixes with one tick each: every tick must ask for exactly one repaint.
            EXPECT_EQ (repaints.repaints(), 2);
        }
    }
}

TEST (ScopeVisualizer, TheLineFollowsTheSizeAndShrinksToAPointInTheSmallestComponents)
{
    ensureGuiTestEnvironment();
    ui::BalanceVisualizer display;

    // 311 x 103: W = 303 and cy = 95 / 2 + 4 = 51 with the integer half.
    const auto wide = render (display, 311, 103);
    EXPECT_EQ (inkBounds (wide), juce::Rectangle<int> (4, 50, 303, 2));

    // For these sides the drawing area has no width, so the test accepts either no ink or ink only
    // within the 2 x 2 block at (3, 3).
    for (const int side : { 0, 5, 8 })
        EXPECT_TRUE (inkBounds (render (display, side, side)).isEmpty() || juce::Rectangle<int> (3, 3, 2, 2).contains (inkBounds (render (display, side, side))))
            << side;
}

TEST (ScopeVisualizer, ItsTimerRunsFromConstructionAtSixteenMilliseconds)
{
    ensureGuiTestEnvironment();
    ui::LimitVisualizer display;
    // Checked straight after construction, before any tick or followOversampling call.
    EXPECT_TRUE (display.isTimerRunning());
    EXPECT_EQ (display.getTimerInterval(), 16);
}
