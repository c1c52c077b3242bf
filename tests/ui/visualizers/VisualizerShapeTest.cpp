#include "ui/visualizers/VisualizerShape.h"

#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/ProcessorHarness.h"
#include "ui/visualizers/BassStackVisualizer.h"
#include "ui/visualizers/RumblerVisualizer.h"
#include "ui/visualizers/ShakerVisualizer.h"
#include "ui/visualizers/SubEngineVisualizer.h"
#include "ui/visualizers/WobblerVisualizer.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace subrava::test;
namespace ui = subrava::ui;

TEST (VisualizerShape, TraceAlphaRisesFromHalfAtMixZeroToOpaqueAtOneRoundedToTheNearestByte)
{
    struct Case
    {
        float mix;
        int alpha; // 255 (0.5 + 0.5 mix) rounded to the nearest, limited to 0..255
    };

    for (const auto& c : { Case { 0.0f, 128 }, Case { 1.0f, 255 }, Case { 0.3f, 166 }, Case { 0.5f, 191 },
                           Case { 0.0001f, 128 }, Case { -0.5f, 64 }, Case { -1.0f, 0 }, Case { -3.0f, 0 },
                           Case { 2.0f, 255 }, Case { std::numeric_limits<float>::quiet_NaN(), 128 } })
    {
        const auto colour = ui::traceColour (c.mix);
        EXPECT_EQ (colour.getAlpha(), c.alpha) << c.mix;
        EXPECT_EQ (colour.withAlpha ((juce::uint8) 255), juce::Colours::white) << c.mix;
    }

    EXPECT_EQ (ui::idleColour(), juce::Colour (0x80FFFFFF));
}

TEST (VisualizerShape, TheInsetGeometryHalvesInWholePixels)
{
    struct Case
    {
        int width, height, W, H;
        float cx, cy;
    };

    juce::Component component;

    for (const auto& c : { Case { 54, 54, 46, 46, 27.0f, 27.0f }, Case { 311, 103, 303, 95, 155.0f, 51.0f },
                           Case { 55, 9, 47, 1, 27.0f, 4.0f }, Case { 8, 8, 0, 0, 4.0f, 4.0f }, Case { 3, 0, 0, 0, 4.0f, 4.0f } })
    {
        component.setSize (c.width, c.height);
        const ui::InsetGeometry area (component);
        EXPECT_EQ (area.W, c.W);
        EXPECT_EQ (area.H, c.H);
        EXPECT_EQ (area.cx, c.cx);
        EXPECT_EQ (area.cy, c.cy);
    }
}

namespace
{
// A display that counts its own ticks.
template <typename Display>
struct Counted : Display
{
    void timerCallback() override
    {
        ++ticks;
        Display::timerCallback();
    }

    int ticks = 0;
};

struct CallbackTimer : juce::Timer
{
    explicit CallbackTimer (std::function<void()> f) : callback (std::move (f)) {}
    void timerCallback() override { callback(); }
    std::function<void()> callback;
};

struct Ticks
{
    int bassStack, subEngine, wobbler, rumbler, shaker;
};

// The five processed displays, kept in step with the oversampling choice by another 16 ms timer the
// way the editor does, for about a second of the message loop.
Ticks ticksInASecond (QMSubravaBassBoosterAudioProcessor& p, int oversampleIndex)
{
    Counted<ui::BassStackVisualizer> bassStack;
    Counted<ui::SubEngineVisualizer> subEngine;
    Counted<ui::WobblerVisualizer> wobbler;
    Counted<ui::RumblerVisualizer> rumbler;
    Counted<ui::ShakerVisualizer> shaker;
    bassStack.module = &p.bassStackModule;
    bassStack.processor = &p;
    subEngine.module = &p.subEngineModule;
    subEngine.processor = &p;
    wobbler.module = &p.wobblerModule;
    rumbler.module = &p.rumblerModule;
    shaker.module = &p.shakerModule;

    CallbackTimer editor ([&] {
        bassStack.followOversampling (oversampleIndex);
        subEngine.followOversampling (oversampleIndex);
        wobbler.followOversampling (oversampleIndex);
        rumbler.followOversampling (oversampleIndex);
        shaker.followOversampling (oversampleIndex);
    });

    editor.timerCallback();
    editor.startTimer (16);
    runDispatchLoop (1000);
    return { bassStack.ticks, subEngine.ticks, wobbler.ticks, rumbler.ticks, shaker.ticks };
}
} // namespace

// A timer restarted on every tick of another timer of about its own period fires only every other
// time; the displays are restarted only when their period changes, so they keep their full rate:
// 8 ms while the rings fill at the host rate, 16 ms with oversampling.
TEST (VisualizerShape, AProcessedDisplayTicksAtItsIntendedRateWhileAnotherTimerKeepsItInStep)
{
    ensureGuiTestEnvironment();
    ProcessorHarness h;

    struct Case
    {
        int oversampleIndex, fewest, most;
    };

    for (const auto& c : { Case { 0, 95, 130 }, Case { 2, 50, 66 } })
    {
        const auto t = ticksInASecond (h.processor(), c.oversampleIndex);

        for (const int ticks : { t.bassStack, t.subEngine, t.wobbler, t.rumbler, t.shaker })
        {
            EXPECT_GE (ticks, c.fewest) << "oversampling index " << c.oversampleIndex;
            EXPECT_LE (ticks, c.most) << "oversampling index " << c.oversampleIndex;
        }
    }
}

TEST (VisualizerShape, TheRefreshPeriodFollowsTheOversamplingChoiceAtTheNextCall)
{
    ensureGuiTestEnvironment();
    ui::WobblerVisualizer display;
    EXPECT_EQ (display.getTimerInterval(), 16);

    for (const auto& [index, period] : { std::pair { 0, 8 }, std::pair { 1, 16 }, std::pair { 3, 16 }, std::pair { 0, 8 }, std::pair { -1, 8 } })
    {
        display.followOversampling (index);
        EXPECT_EQ (display.getTimerInterval(), period) << index;
    }

    // A stopped timer is started again.
    display.stopTimer();
    display.followOversampling (0);
    EXPECT_TRUE (display.isTimerRunning());
}
