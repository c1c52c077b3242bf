#include "ui/visualizers/BassStackVisualizer.h"

#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/ProcessorHarness.h"
#include "ui/visualizers/VisualizerTesting.h"

#include <limits>

using namespace subrava::test;
using subrava::ui::BassStackVisualizer;

namespace
{
// In a 54 x 54 display the drawing area is 46 high: the lanes' zero lines lie at 0.25 * 46 + 4 = 15.5,
// 46 / 2 + 4 = 27 and 0.75 * 46 + 4 = 38.5.
constexpr float laneLines[3] = { 15.5f, 27.0f, 38.5f };

// Whether anything is drawn within a pixel of a lane's zero line, in the middle of the display.
bool laneDrawn (const juce::Image& image, int lane)
{
    return hasInk (image, { 20, (int) laneLines[lane] - 1, 14, 3 });
}

class BassStackDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureGuiTestEnvironment();
        display.module = &h->bassStackModule;
        display.processor = &h.processor();
    }

    ProcessorHarness h;
    BassStackVisualizer display;
};
} // namespace

// The top lane always; the octave -1 lane for "-1" and "-1 & -2", the octave -2 lane for "-2" and
// "-1 & -2"; any other choice the top lane alone. The choice selects the flat lines of the idle and
// unconnected displays the same way.
TEST_F (BassStackDisplay, TheOctaveChoiceSelectsTheLanes)
{
    struct Case
    {
        int octave;
        bool middle, bottom;
    };

    for (const auto& c : { Case { 0, true, false }, Case { 1, false, true }, Case { 2, true, true },
                           Case { 3, false, false }, Case { -1, false, false } })
    {
        for (const auto& [connected, mix] : { std::pair { true, 1.0f }, std::pair { true, 0.0f }, std::pair { false, 1.0f } })
        {
            display.module = connected ? &h->bassStackModule : nullptr;
            display.octave = c.octave;
            display.mix = mix;
            const auto image = render (display, 54, 54);
            SCOPED_TRACE (testing::Message() << "octave " << c.octave << ", mix " << mix << (connected ? "" : ", no module"));

            EXPECT_TRUE (laneDrawn (image, 0));
            EXPECT_EQ (laneDrawn (image, 1), c.middle);
            EXPECT_EQ (laneDrawn (image, 2), c.bottom);

            // Nothing else: every drawn pixel lies on a drawn lane.
            for (int y = 0; y < 54; ++y)
                if (hasInk (image, { 0, y, 54, 1 }))
                    EXPECT_TRUE (std::abs ((float) y + 0.5f - laneLines[0]) < 1.5f
                                 || (c.middle && std::abs ((float) y + 0.5f - laneLines[1]) < 1.5f)
                                 || (c.bottom && std::abs ((float) y + 0.5f - laneLines[2]) < 1.5f))
                        << "row " << y;
        }
    }
}

// Row 15 lies wholly inside the top lane's line (1 pixel thick for the flat lines, 1.5 for traces),
// so its pixels show the drawing colour itself.
TEST_F (BassStackDisplay, TracesAreWhiteByMixIdleLinesWhiteAtHalfAlphaAndUnconnectedLinesGrey)
{
    struct Case
    {
        bool connected;
        float mix;
        juce::Colour colour;
    };

    for (const auto& c : { Case { true, 1.0f, juce::Colour (0xFFFFFFFF) }, Case { true, 0.5f, juce::Colour (0xBFFFFFFF) },
                           Case { true, 0.0001f, juce::Colour (0x80FFFFFF) }, Case { true, 0.00009f, juce::Colour (0x80FFFFFF) },
                           Case { false, 1.0f, juce::Colour (0x80808080) }, Case { false, 0.0f, juce::Colour (0x80808080) } })
    {
        display.module = c.connected ? &h->bassStackModule : nullptr;
        display.mix = c.mix;
        const auto image = render (display, 54, 54);

        for (const int x : { 5, 27, 48 })
            EXPECT_EQ (image.getPixelAt (x, 15), asStored (c.colour)) << "mix " << c.mix << (c.connected ? "" : ", no module") << ", x " << x;
    }

    // Traces are stroked 1.5 thick and flat lines 1 thick: rows 14 and 16 show only the trace's edge.
    display.module = &h->bassStackModule;
    display.mix = 0.00009f;
    EXPECT_EQ (render (display, 54, 54).getPixelAt (27, 14).getAlpha(), 0);
    display.mix = 1.0f;
    EXPECT_EQ (render (display, 54, 54).getPixelAt (27, 14).getAlpha(), 64);
}

// With a drawing area 100 high the zero lines lie at 29, 54 and 79 and a full-scale value reaches
// 15 pixels from its line; values beyond full scale are clamped, and a value that is not a number
// sits on the zero line.
TEST_F (BassStackDisplay, ValuesSwingFifteenHundredthsOfTheHeightAndAreClampedOrDropToTheZeroLine)
{
    display.octave = 2;
    display.mix = 1.0f;

    struct Case
    {
        float value;
        float offset; // from each lane's zero line, in pixels, downwards
    };

    for (const auto& c : { Case { 0.0f, 0.0f }, Case { 1.0f, -15.0f }, Case { -1.0f, 15.0f }, Case { 0.5f, -7.5f },
                           Case { 7.0f, -15.0f }, Case { std::numeric_limits<float>::infinity(), -15.0f },
                           Case { -std::numeric_limits<float>::infinity(), 15.0f }, Case { std::numeric_limits<float>::quiet_NaN(), 0.0f } })
    {
        for (auto& buffer : display.displayBuffers)
            buffer.fill (c.value);

        const auto image = render (display, 108, 108);

        for (const float zeroLine : { 29.0f, 54.0f, 79.0f })
        {
            const float y = zeroLine + c.offset;
            // The 1.5 pixel trace covers y - 0.75 to y + 0.75; nothing lies 2.5 pixels away from it.
            EXPECT_TRUE (hasInk (image, { 50, (int) std::floor (y - 0.5f), 1, 2 })) << c.value << " at " << y;
            EXPECT_FALSE (hasInk (image, { 50, (int) std::floor (y - 3.0f), 1, 1 })) << c.value << " at " << y;
            EXPECT_FALSE (hasInk (image, { 50, (int) std::floor (y + 2.5f), 1, 1 })) << c.value << " at " << y;
        }
    }

    // A single bad point drops to its zero line and leaves the rest of the trace as it was.
    for (auto& buffer : display.displayBuffers)
        buffer.fill (0.5f);

    display.displayBuffers[1][300] = 0.0f;
    const auto withZero = render (display, 108, 108);
    display.displayBuffers[1][300] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE (imagesEqual (render (display, 108, 108), withZero));
}

// The trace runs from x = 4 to just short of W + 4: point k at 4 + W k / 512.
TEST_F (BassStackDisplay, TheTracePlacesPointKAtFourPlusWTimesKOver512)
{
    display.octave = 3;
    display.mix = 1.0f;
    display.displayBuffers[0].fill (0.0f);
    display.displayBuffers[0][256] = 1.0f; // a spike in the middle: x = 4 + 100 * 256 / 512 = 54
    const auto image = render (display, 108, 108);

    // The spike's tip, 15 pixels above the top lane's line at y = 29, is at x = 54.
    EXPECT_TRUE (hasInk (image, { 53, 14, 2, 1 }));
    EXPECT_FALSE (hasInk (image, { 0, 14, 52, 1 }));
    EXPECT_FALSE (hasInk (image, { 57, 14, 51, 1 }));

    const auto bounds = inkBounds (image);
    EXPECT_EQ (bounds.getX(), 4);
    EXPECT_EQ (bounds.getRight(), 104); // the last point is at 4 + 100 * 511 / 512 = 103.8
}

TEST_F (BassStackDisplay, ReadsItsThreeRingsOnEveryTickAndRepaints)
{
    h->oversampleIndex = 0;
    h->bassStackModule.scopeWriteIndex = 512;

    for (int ring = 0; ring < 3; ++ring)
        for (int j = 0; j < 512; ++j)
            h->bassStackModule.scopeBuffers[(size_t) ring][(size_t) j] = 0.1f * (float) (ring + 1);

    display.setSize (54, 54);
    RepaintProbe repaints (display);

    display.timerCallback();

    EXPECT_EQ (repaints.repaints(), 1);
    for (int ring = 0; ring < 3; ++ring)
        EXPECT_EQ (display.displayBuffers[(size_t) ring][100], 0.1f * (float) (ring + 1));
}
