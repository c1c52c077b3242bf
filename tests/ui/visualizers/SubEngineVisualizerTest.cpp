#include "ui/visualizers/SubEngineVisualizer.h"

#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/ProcessorHarness.h"
#include "ui/visualizers/VisualizerTesting.h"

#include <cmath>
#include <limits>

using namespace subrava::test;
using subrava::ui::SubEngineVisualizer;

namespace
{
// A 108 x 108 display: drawing area 100 x 100 around (54, 54), base radius 0.2 * 100 = 20, so the
// blob lies between radius 20 and 28.
constexpr int side = 108;
constexpr float centre = 54.0f;
constexpr float baseRadius = 20.0f;
constexpr float largestRadius = 28.0f;

// Whether anything is drawn within a pixel of the point at `radius` in the direction `angle`
// (radians clockwise from 3 o'clock, as on the screen).
bool inkAtRadius (const juce::Image& image, float radius, float angle)
{
    const auto x = (int) std::floor (centre + radius * std::cos (angle));
    const auto y = (int) std::floor (centre + radius * std::sin (angle));
    return hasInk (image, { x - 1, y - 1, 3, 3 });
}

bool pixelAtRadius (const juce::Image& image, float radius, float angle)
{
    const auto x = (int) std::floor (centre + radius * std::cos (angle));
    const auto y = (int) std::floor (centre + radius * std::sin (angle));
    return image.getPixelAt (x, y).getAlpha() > 0;
}

// Ink in each of 24 directions at `radius`, and none 3.5 pixels further in or out (the top is left
// out: the two halves stop just short of it).
void expectRing (const juce::Image& image, float radius, const char* what)
{
    for (int i = 0; i < 24; ++i)
    {
        const float angle = (float) i / 24.0f * juce::MathConstants<float>::twoPi;

        if (std::abs (angle - 1.5f * juce::MathConstants<float>::pi) < 0.1f)
            continue;

        EXPECT_TRUE (inkAtRadius (image, radius, angle)) << what << ", direction " << i;
        EXPECT_FALSE (pixelAtRadius (image, radius - 3.5f, angle)) << what << ", direction " << i;
        EXPECT_FALSE (pixelAtRadius (image, radius + 3.5f, angle)) << what << ", direction " << i;
    }
}

// Across a line that crosses row 54 upright at 3 o'clock, the alphas add up to the line's width
// times the alpha of its colour.
int alphaAcrossRightEdge (const juce::Image& image)
{
    int sum = 0;

    for (int x = (int) centre + 10; x < image.getWidth(); ++x)
        sum += image.getPixelAt (x, (int) centre).getAlpha();

    return sum;
}
} // namespace

TEST (SubEngineVisualizer, BelowTheMixThresholdItShowsTheHalfTransparentBaseCircleWhateverItHolds)
{
    ensureGuiTestEnvironment();
    SubEngineVisualizer display;
    display.displayBuffer.fill (1.0f);

    for (const float mix : { 0.0f, 0.00009f })
    {
        display.mix = mix;
        const auto image = render (display, side, side);
        expectRing (image, baseRadius, "idle");
        EXPECT_TRUE (inkAtRadius (image, baseRadius, -juce::MathConstants<float>::halfPi)); // closed at the top

        // A one-pixel outline at half alpha.
        EXPECT_NEAR (alphaAcrossRightEdge (image), 128, 3);
    }
}

TEST (SubEngineVisualizer, TheBlobSwellsFromTheBaseCircleToOnePointFourTimesItWithTheMagnitude)
{
    ensureGuiTestEnvironment();
    SubEngineVisualizer display;
    display.mix = 1.0f;

    struct Case
    {
        float value, radius;
    };

    for (const auto& c : { Case { 0.0f, baseRadius }, Case { 0.5f, 24.0f }, Case { -0.5f, 24.0f }, Case { 1.0f, largestRadius },
                           Case { -3.0f, largestRadius }, Case { std::numeric_limits<float>::infinity(), largestRadius },
                           Case { std::numeric_limits<float>::quiet_NaN(), baseRadius } })
    {
        display.displayBuffer.fill (c.value);
        expectRing (render (display, side, side), c.radius, juce::String (c.value).toRawUTF8());
    }
}

// Only the first 256 values are drawn: value k on the left half at k / 256 of the way round from the
// bottom, and on the right half mirrored.
TEST (SubEngineVisualizer, TheHalvesCarryTheFirstHalfOfTheBufferMirrored)
{
    ensureGuiTestEnvironment();
    SubEngineVisualizer display;
    display.mix = 1.0f;
    display.displayBuffer.fill (0.0f);
    std::fill (display.displayBuffer.begin() + 256, display.displayBuffer.end(), 1.0f); // never drawn
    display.displayBuffer[128] = 1.0f;                                                  // 9 and 3 o'clock

    const auto image = render (display, side, side);
    EXPECT_TRUE (inkAtRadius (image, largestRadius, juce::MathConstants<float>::pi));
    EXPECT_TRUE (inkAtRadius (image, largestRadius, 0.0f));
    EXPECT_FALSE (inkAtRadius (image, largestRadius, juce::MathConstants<float>::halfPi));
    EXPECT_TRUE (inkAtRadius (image, baseRadius, juce::MathConstants<float>::halfPi));

    // The colour follows the mix.
    display.displayBuffer.fill (0.0f);
    display.mix = 0.3f;
    EXPECT_NEAR (alphaAcrossRightEdge (render (display, side, side)), 1.5 * 166, 4); // 1.5 wide at alpha 0.65
    display.mix = 1.0f;
    EXPECT_NEAR (alphaAcrossRightEdge (render (display, side, side)), 1.5 * 255, 4);
}

// One value that is not a number puts its point on the base circle; its neighbours stay where they are.
TEST (SubEngineVisualizer, ABadValueFallsOnTheBaseCircle)
{
    ensureGuiTestEnvironment();
    SubEngineVisualizer display;
    display.mix = 1.0f;
    display.displayBuffer.fill (1.0f);
    display.displayBuffer[128] = std::numeric_limits<float>::quiet_NaN();
    const auto image = render (display, side, side);

    EXPECT_TRUE (inkAtRadius (image, baseRadius, juce::MathConstants<float>::pi));
    EXPECT_TRUE (inkAtRadius (image, largestRadius, juce::MathConstants<float>::pi + 0.2f));

    display.displayBuffer[128] = 1.0f;
    EXPECT_FALSE (inkAtRadius (render (display, side, side), baseRadius, juce::MathConstants<float>::pi));
}

TEST (SubEngineVisualizer, ReadsTheModulesRingOnEveryTickAndRepaints)
{
    ensureGuiTestEnvironment();
    ProcessorHarness h;
    h->oversampleIndex = 1;
    h->subEngineModule.scopeWriteIndex = 1024;

    for (int j = 0; j < 1024; ++j)
        h->subEngineModule.scopeBuffer[(size_t) j] = j % 2 == 0 ? 0.25f : 0.75f;

    SubEngineVisualizer display;
    display.module = &h->subEngineModule;
    display.processor = &h.processor();
    display.setSize (54, 54);
    RepaintProbe repaints (display);
    display.timerCallback();

    EXPECT_EQ (repaints.repaints(), 1);
    for (const float value : display.displayBuffer)
        ASSERT_EQ (value, 0.5f);
}
