#include "ui/visualizers/RumblerVisualizer.h"
#include "ui/visualizers/ShakerVisualizer.h"
#include "ui/visualizers/WobblerVisualizer.h"

#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/ProcessorHarness.h"
#include "ui/visualizers/VisualizerTesting.h"

#include <cmath>
#include <functional>

using namespace subrava::test;
namespace ui = subrava::ui;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// All figures are drawn in a 108 x 108 display: drawing area 100 x 100 from (4, 4), centre (54, 54).
constexpr int side = 108;

// Where a figure's outline lies, before the 1-pixel stroke widens it.
struct Outline
{
    float left, top, right, bottom;
};

// The outline's edges in whole pixels: the stroke adds half a pixel on every side and a sharp mitred
// corner up to about one more, so each edge of the ink may lie up to 1.6 pixels outside the outline.
void expectInkAround (const juce::Image& image, Outline o, const std::string& what)
{
    const auto ink = inkBounds (image);
    EXPECT_NEAR ((float) ink.getX(), o.left, 1.6f) << what;
    EXPECT_NEAR ((float) ink.getY(), o.top, 1.6f) << what;
    EXPECT_NEAR ((float) ink.getRight(), o.right, 1.6f) << what;
    EXPECT_NEAR ((float) ink.getBottom(), o.bottom, 1.6f) << what;
}

template <typename Display, typename Module>
juce::Image figureAt (Module& module, float phase, float mix)
{
    Display display;
    display.module = &module;
    module.lfoPhase = phase;
    display.timerCallback();
    display.mix = mix;
    return render (display, side, side);
}

class ModulationDisplays : public ::testing::Test
{
protected:
    void SetUp() override { ensureGuiTestEnvironment(); }

    ProcessorHarness h;
};
} // namespace

// Side 60 and height 51.96 around (54, 54): base corners (24, 79.98) and (84, 79.98), the apex from
// y = 28.02 at cos = -1 down to the base line at cos = 1.
TEST_F (ModulationDisplays, TheWobblersApexFollowsTheCosineOfThePhase)
{
    struct Case
    {
        float phase, apexY;
    };

    for (const auto& c : { Case { pi, 28.02f }, Case { 0.0f, 79.98f }, Case { pi / 2.0f, 54.0f }, Case { 2.0f * pi / 3.0f, 41.01f } })
    {
        const auto image = figureAt<ui::WobblerVisualizer> (h->wobblerModule, c.phase, 1.0f);
        expectInkAround (image, { 24.0f, std::min (c.apexY, 79.98f), 84.0f, 79.98f }, "phase " + std::to_string (c.phase));
        EXPECT_TRUE (hasInk (image, { 53, (int) c.apexY - 1, 2, 2 })) << c.phase;
    }
}

// The dome's diameter runs from 0.5 W (sine -1) to 0.8 W (sine 1) and it stands on y = 104.
TEST_F (ModulationDisplays, TheRumblersDomeFollowsTheSineOfThePhase)
{
    struct Case
    {
        float phase, radius;
    };

    for (const auto& c : { Case { 1.5f * pi, 25.0f }, Case { pi / 2.0f, 40.0f }, Case { 0.0f, 32.5f }, Case { pi, 32.5f } })
    {
        const float centreY = 104.0f - c.radius;
        const auto image = figureAt<ui::RumblerVisualizer> (h->rumblerModule, c.phase, 1.0f);
        expectInkAround (image, { 54.0f - c.radius, centreY - c.radius, 54.0f + c.radius, centreY }, "phase " + std::to_string (c.phase));
    }
}

// Top (54, 24) and bottom (54, 84); the middle vertex swings from x = 14 (sine -1) to 94 (sine 1) on y = 54.
TEST_F (ModulationDisplays, TheShakersMiddleVertexFollowsTheSineOfThePhase)
{
    struct Case
    {
        float phase, middleX;
    };

    for (const auto& c : { Case { pi / 2.0f, 94.0f }, Case { 1.5f * pi, 14.0f }, Case { pi / 3.0f, 88.641f } })
    {
        const auto image = figureAt<ui::ShakerVisualizer> (h->shakerModule, c.phase, 1.0f);
        expectInkAround (image, { std::min (c.middleX, 54.0f), 24.0f, std::max (c.middleX, 54.0f), 84.0f }, "phase " + std::to_string (c.phase));
        EXPECT_TRUE (hasInk (image, { (int) c.middleX - 1, 53, 2, 2 })) << c.phase;
    }
}

// Below a mix of 0.005 the module is not running: the figures stand still in their resting form, an
// upright triangle, the dome of a one-radian phase (0.776 W across) and a vertical line.
TEST_F (ModulationDisplays, BelowTheRunningMixTheFiguresStandStill)
{
    for (const float mix : { 0.0f, 0.0049f })
    {
        const auto wobbler = figureAt<ui::WobblerVisualizer> (h->wobblerModule, 0.0f, mix);
        EXPECT_TRUE (imagesEqual (wobbler, figureAt<ui::WobblerVisualizer> (h->wobblerModule, 2.5f, mix)));
        expectInkAround (wobbler, { 24.0f, 28.02f, 84.0f, 79.98f }, "resting Wobbler");

        const auto rumbler = figureAt<ui::RumblerVisualizer> (h->rumblerModule, 0.0f, mix);
        EXPECT_TRUE (imagesEqual (rumbler, figureAt<ui::RumblerVisualizer> (h->rumblerModule, 4.0f, mix)));
        const float radius = 0.5f * (50.0f + 0.9207355f * 30.0f);
        expectInkAround (rumbler, { 54.0f - radius, 104.0f - 2.0f * radius, 54.0f + radius, 104.0f - radius }, "resting Rumbler");

        const auto shaker = figureAt<ui::ShakerVisualizer> (h->shakerModule, 1.0f, mix);
        EXPECT_TRUE (imagesEqual (shaker, figureAt<ui::ShakerVisualizer> (h->shakerModule, 5.0f, mix)));
        const auto ink = inkBounds (shaker);
        EXPECT_EQ (ink.getX(), 53);
        EXPECT_EQ (ink.getRight(), 55);
        EXPECT_NEAR ((float) ink.getY(), 24.0f, 2.0f);
        EXPECT_NEAR ((float) ink.getBottom(), 84.0f, 2.0f);
    }

    // From 0.005 on they move.
    EXPECT_FALSE (imagesEqual (figureAt<ui::ShakerVisualizer> (h->shakerModule, 1.0f, 0.005f),
                               figureAt<ui::ShakerVisualizer> (h->shakerModule, 5.0f, 0.005f)));
}

// The timer copies the module's phase and repaints; without a module it keeps its phase, still
// repaints, and nothing is drawn.
TEST_F (ModulationDisplays, TheTimerCopiesThePhaseAndWithoutAModuleNothingIsDrawn)
{
    ui::WobblerVisualizer wobbler;
    ui::RumblerVisualizer rumbler;
    ui::ShakerVisualizer shaker;

    struct Display
    {
        juce::Component& component;
        std::function<void()> tick;
        std::function<float()> phase;
        std::function<void (bool)> connect;
        std::atomic<float>& mix;
        std::atomic<float>& modulePhase;
    };

    const std::vector<Display> displays {
        { wobbler, [&] { wobbler.timerCallback(); }, [&] { return wobbler.lfoPhase.load(); }, [&] (bool on) { wobbler.module = on ? &h->wobblerModule : nullptr; }, wobbler.mix, h->wobblerModule.lfoPhase },
        { rumbler, [&] { rumbler.timerCallback(); }, [&] { return rumbler.lfoPhase.load(); }, [&] (bool on) { rumbler.module = on ? &h->rumblerModule : nullptr; }, rumbler.mix, h->rumblerModule.lfoPhase },
        { shaker, [&] { shaker.timerCallback(); }, [&] { return shaker.lfoPhase.load(); }, [&] (bool on) { shaker.module = on ? &h->shakerModule : nullptr; }, shaker.mix, h->shakerModule.lfoPhase },
    };

    for (const auto& d : displays)
    {
        d.component.setSize (side, side);
        RepaintProbe repaints (d.component);

        d.connect (true);
        d.modulePhase = 1.25f;
        d.tick();
        EXPECT_EQ (d.phase(), 1.25f);
        EXPECT_FALSE (isBlank (render (d.component, side, side)));

        d.connect (false);
        d.modulePhase = 3.0f;
        d.tick();
        EXPECT_EQ (d.phase(), 1.25f);
        EXPECT_EQ (repaints.repaints(), 2);

        for (const float mix : { 0.0f, 1.0f })
        {
            d.mix = mix;
            EXPECT_TRUE (isBlank (render (d.component, side, side))) << mix;
        }
    }
}

// The figures are white, at an alpha that rises with the mix: across the Wobbler's flat figure at
// phase 0 (a horizontal line on y = 79.98) the alphas of a column add up to the line's.
TEST_F (ModulationDisplays, TheFiguresAreWhiteAtTheTraceAlpha)
{
    for (const auto& [mix, alpha] : { std::pair { 1.0f, 255 }, std::pair { 0.3f, 166 } })
    {
        const auto image = figureAt<ui::WobblerVisualizer> (h->wobblerModule, 0.0f, mix);
        int sum = 0;

        for (int y = 0; y < side; ++y)
        {
            const auto pixel = image.getPixelAt (40, y);
            sum += pixel.getAlpha();

            if (pixel.getAlpha() > 64) // white, give or take the rounding of premultiplied storage
                EXPECT_TRUE (pixel.getRed() >= 248 && pixel.getRed() == pixel.getGreen() && pixel.getGreen() == pixel.getBlue());
        }

        EXPECT_NEAR (sum, alpha, 2) << mix;
    }
}
