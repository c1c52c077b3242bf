#include "ui/visualizers/EnhanceVisualizer.h"
#include "ui/visualizers/PhasedVisualizer.h"
#include "ui/visualizers/WarmthVisualizer.h"

#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/ProcessorHarness.h"
#include "ui/visualizers/VisualizerTesting.h"

using namespace subrava::test;
namespace ui = subrava::ui;

namespace
{
// All figures are drawn in a 108 x 108 display: drawing area 100 x 100 from (4, 4), centre (54, 54).
constexpr int side = 108;

class FigureDisplays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureGuiTestEnvironment();
        enhance.module = &h->enhanceModule;
        phased.module = &h->phasedModule;
        warmth.module = &h->warmthModule;
    }

    ProcessorHarness h;
    ui::EnhanceVisualizer enhance;
    ui::PhasedVisualizer phased;
    ui::WarmthVisualizer warmth;
};
} // namespace

// A flat top at y = 14 from x = 4 to 16, a logistic step down to about the centre line by x = 32, a run
// to (44, 54); then, apart, a bump from x = 49 to 99 peaking at (74, 4).
TEST_F (FigureDisplays, EnhanceDrawsAStepDownAndABump)
{
    const auto image = render (enhance, side, side);

    EXPECT_TRUE (hasInk (image, { 8, 13, 1, 2 }));   // the flat top
    EXPECT_FALSE (hasInk (image, { 8, 16, 1, 38 })); // nothing under it
    EXPECT_TRUE (hasInk (image, { 38, 53, 1, 2 }));  // the run along the centre line
    EXPECT_FALSE (hasInk (image, { 46, 0, 2, 50 })); // the gap between step and bump
    EXPECT_TRUE (hasInk (image, { 73, 3, 2, 2 }));   // the bump's peak
    EXPECT_TRUE (hasInk (image, { 98, 52, 2, 2 }));  // its foot

    const auto ink = inkBounds (image);
    EXPECT_EQ (ink.getX(), 4);
    EXPECT_EQ (ink.getY(), 3);
    EXPECT_EQ (ink.getRight(), 100);
    EXPECT_EQ (ink.getBottom(), 55);
}

// Two periods of amplitude 35 that start on the centre line and first go down; the second wave
// coincides with the first while nothing shifts it.
TEST_F (FigureDisplays, PhasedDrawsTwoSineWavesThatCoincideWhileTheOffsetIsZero)
{
    const auto image = render (phased, side, side);

    EXPECT_TRUE (hasInk (image, { 16, 88, 1, 2 }));  // t = 1/8: the first trough, y = 89
    EXPECT_FALSE (hasInk (image, { 16, 17, 1, 4 })); // no crest there
    EXPECT_TRUE (hasInk (image, { 41, 18, 1, 2 }));  // t = 3/8: the first crest, y = 19

    // The steep ends are cut square to the curve, so they reach half a pixel past x = 4 and 104.
    const auto ink = inkBounds (image);
    EXPECT_EQ (ink.getX(), 3);
    EXPECT_EQ (ink.getRight(), 105);
    EXPECT_NEAR (ink.getY(), 18, 1);
    EXPECT_NEAR (ink.getBottom(), 90, 1);

    // A shift of half a period would show the mirrored wave too.
    phased.phaseOffset = juce::MathConstants<float>::pi;
    EXPECT_TRUE (hasInk (render (phased, side, side), { 16, 18, 1, 2 }));
}

// Amplitude 40, crests flattened to sin 1 of it: y from 54 - 33.66 to 54 + 33.66, stroked 2 wide.
TEST_F (FigureDisplays, WarmthDrawsASineWithSoftlyFlattenedCrests)
{
    const auto image = render (warmth, side, side);

    const auto ink = inkBounds (image);
    EXPECT_EQ (ink.getX(), 3);
    EXPECT_EQ (ink.getRight(), 105);
    EXPECT_EQ (ink.getY(), 19);
    EXPECT_EQ (ink.getBottom(), 89);

    // The first crest is at t = 1/8 (x = 16.5) and goes up: the stroke covers row 20 wholly, in white at
    // half alpha (the display never gets a mix).
    EXPECT_EQ (image.getPixelAt (16, 20), asStored (juce::Colour (0x80FFFFFF)));
    EXPECT_FALSE (hasInk (image, { 16, 50, 1, 50 }));
}

TEST_F (FigureDisplays, TheFiguresStayTheSameFromTickToTickAndNeedAModule)
{
    for (auto* display : std::initializer_list<juce::Component*> { &enhance, &phased, &warmth })
    {
        auto& timer = dynamic_cast<juce::Timer&> (*display);
        display->setSize (side, side);
        RepaintProbe repaints (*display);

        const auto first = render (*display, side, side);
        EXPECT_FALSE (isBlank (first));
        timer.timerCallback();
        EXPECT_TRUE (imagesEqual (render (*display, side, side), first));
        EXPECT_EQ (repaints.repaints(), 1);
    }

    enhance.module = nullptr;
    phased.module = nullptr;
    warmth.module = nullptr;

    for (auto* display : std::initializer_list<juce::Component*> { &enhance, &phased, &warmth })
    {
        RepaintProbe repaints (*display);
        dynamic_cast<juce::Timer&> (*display).timerCallback();
        EXPECT_EQ (repaints.repaints(), 1);
        EXPECT_TRUE (isBlank (render (*display, side, side)));
    }
}
