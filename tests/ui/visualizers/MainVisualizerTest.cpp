#include "ui/visualizers/MainVisualizer.h"

#include <gtest/gtest.h>

#include "support/GuiTestSupport.h"
#include "support/ProcessorHarness.h"
#include "ui/visualizers/VisualizerTesting.h"

#include <cmath>
#include <functional>

using namespace subrava::test;
using subrava::ui::MainVisualizer;

namespace
{
// The spectrum display's size in the window.
constexpr int width = 311;
constexpr int height = 103;

using Spectrum = std::function<float (int bin)>;

void publish (QMSubravaBassBoosterAudioProcessor& p, const Spectrum& input, const Spectrum& output)
{
    const juce::SpinLock::ScopedLockType lock (p.spectrumLock);

    for (int k = 0; k < QMSubravaBassBoosterAudioProcessor::spectrumBins; ++k)
    {
        p.inputSpectrumDb[k] = input (k);
        p.outputSpectrumDb[k] = output (k);
    }

    p.inputSpectrumReady = true;
    p.outputSpectrumReady = true;
}

Spectrum flat (float db)
{
    return [db] (int) { return db; };
}

class SpectrumDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ensureGuiTestEnvironment();
        display.processor = &h.processor();
    }

    void ticks (int n)
    {
        for (int i = 0; i < n; ++i)
            display.timerCallback();
    }

    ProcessorHarness h;
    MainVisualizer display;
};

// The curves as they should be drawn over the rest of the display: each point i at the frequency
// i / 511 of half the sample rate on a log axis from 20 Hz to 20 kHz, its level on a linear axis from
// -10 dB (bottom) to 60 dB (top), joined by a Catmull-Rom spline of tension 0.5 as cubic Beziers.
juce::Path expectedCurve (const subrava::ui::DisplayBuffer& peaks, double sampleRate, float w, float h)
{
    std::vector<juce::Point<float>> p;

    for (int i = 0; i < 512; ++i)
    {
        const float hz = (float) i / 511.0f * ((float) sampleRate * 0.5f);
        const float x = (std::log10 (juce::jlimit (20.0f, 20000.0f, hz)) - 1.30103f) / 3.0f * w;
        const float v = peaks[(size_t) i];
        const float y = v < -10.0f ? h : h - h * (std::min (v, 60.0f) + 10.0f) / 70.0f;
        p.emplace_back (x, y);
    }

    juce::Path path;
    path.startNewSubPath (p[0]);

    for (size_t i = 0; i + 1 < p.size(); ++i)
    {
        const auto p0 = p[i == 0 ? 0 : i - 1];
        const auto p1 = p[i];
        const auto p2 = p[i + 1];
        const auto p3 = p[std::min (i + 2, p.size() - 1)];
        path.cubicTo (p1 + (p2 - p0) * (0.5f / 3.0f), p2 - (p3 - p1) * (0.5f / 3.0f), p2);
    }

    return path;
}

// The unconnected display's picture (grid, labels, 0 dB line, border), then the red curve, the white
// curve over it, and the border again on top.
juce::Image expectedPicture (const subrava::ui::DisplayBuffer& redPeaks, const subrava::ui::DisplayBuffer& whitePeaks,
                             double sampleRate)
{
    MainVisualizer unconnected;
    auto image = render (unconnected, width, height);
    juce::Graphics g (image);
    g.setColour (juce::Colour (0x66FF0000));
    g.strokePath (expectedCurve (redPeaks, sampleRate, (float) width, (float) height), juce::PathStrokeType (1.0f));
    g.setColour (juce::Colour (0x66FFFFFF));
    g.strokePath (expectedCurve (whitePeaks, sampleRate, (float) width, (float) height), juce::PathStrokeType (1.0f));
    g.setColour (juce::Colour (0xFF333333));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);
    return image;
}
} // namespace

TEST_F (SpectrumDisplay, EachPointTakesEveryOtherBinAndAPeakFromTheFirstTick)
{
    publish (
        h.processor(), [] (int k) { return -99.0f + 0.1f * (float) k; }, [] (int k) { return 50.0f - 0.1f * (float) k; });
    ticks (1);

    for (size_t i = 0; i < 512; ++i)
    {
        ASSERT_EQ (display.inputDisplay[i], -99.0f + 0.1f * (float) (2 * i)) << i;
        ASSERT_EQ (display.outputDisplay[i], 50.0f - 0.1f * (float) (2 * i)) << i;
        ASSERT_EQ (display.inputPeaks[i], display.inputDisplay[i]) << i;
        ASSERT_EQ (display.outputPeaks[i], display.outputDisplay[i]) << i;
        ASSERT_EQ (display.inputHoldCounters[i], 30);
    }
}

// Before a side's first spectrum its display reads -60 dB; the peaks start at -100 dB.
TEST_F (SpectrumDisplay, BeforeTheFirstSpectrumTheDisplayShowsMinusSixtyDecibels)
{
    for (const float peak : display.inputPeaks)
        ASSERT_EQ (peak, -100.0f);

    {
        const juce::SpinLock::ScopedLockType lock (h->spectrumLock);
        std::fill (std::begin (h->outputSpectrumDb), std::end (h->outputSpectrumDb), -20.0f);
        h->outputSpectrumReady = true;
    }

    ticks (1);

    for (size_t i = 0; i < 512; ++i)
    {
        ASSERT_EQ (display.inputDisplay[i], -60.0f);
        ASSERT_EQ (display.inputPeaks[i], -60.0f);
        ASSERT_EQ (display.outputDisplay[i], -20.0f);
    }
}

// A new peak is held for 30 ticks; from the 31st it falls by a factor of 0.95 in level per tick
// (about 0.45 dB), never below the display and never up, until it meets the display and stays there.
TEST_F (SpectrumDisplay, AHeldPeakFallsInLevelAfterThirtyTicksDownToTheDisplay)
{
    publish (h.processor(), flat (-40.0f), flat (30.0f));
    ticks (1);
    publish (h.processor(), flat (-50.0f), flat (10.0f));

    for (int tick = 1; tick <= 30; ++tick)
    {
        ticks (1);
        ASSERT_EQ (display.inputPeaks[7], -40.0f) << tick;
        ASSERT_EQ (display.outputPeaks[7], 30.0f) << tick;
    }

    const double stepDb = 20.0 * std::log10 (0.95);
    float inputPeak = -40.0f, outputPeak = 30.0f;
    int ticksToFloor = 0;

    while (display.inputPeaks[7] > -50.0f && ticksToFloor < 100)
    {
        ticks (1);
        ++ticksToFloor;

        if (display.inputPeaks[7] > -50.0f)
            EXPECT_NEAR (display.inputPeaks[7], inputPeak + stepDb, 1.0e-4);

        // The output's peak falls the same way, towards its own display.
        EXPECT_NEAR (display.outputPeaks[7], std::max (outputPeak + stepDb, 10.0), 1.0e-4);
        EXPECT_NEAR (std::pow (10.0, (display.outputPeaks[7] - outputPeak) / 20.0), 0.95, 1.0e-5);

        EXPECT_GE (display.inputPeaks[7], -50.0f);
        inputPeak = display.inputPeaks[7];
        outputPeak = display.outputPeaks[7];
    }

    // 10 dB at 0.4455 dB per tick: 23 ticks, the last one landing on the display.
    EXPECT_EQ (ticksToFloor, 23);
    EXPECT_EQ (display.inputPeaks[7], -50.0f);
    ticks (200);
    EXPECT_EQ (display.inputPeaks[7], -50.0f);
    EXPECT_EQ (display.outputPeaks[7], 10.0f);
}

TEST_F (SpectrumDisplay, AValueEqualToTheHeldPeakDoesNotRestartTheHold)
{
    publish (h.processor(), flat (-40.0f), flat (-40.0f));
    ticks (1);
    publish (h.processor(), flat (-50.0f), flat (-50.0f));
    ticks (14);
    publish (h.processor(), flat (-40.0f), flat (-50.0f)); // the input meets its peak
    ticks (1);
    publish (h.processor(), flat (-50.0f), flat (-50.0f));
    ticks (15);

    EXPECT_EQ (display.inputPeaks[0], -40.0f);
    EXPECT_EQ (display.outputPeaks[0], -40.0f);
    ticks (1);
    EXPECT_LT (display.inputPeaks[0], -40.0f);
    EXPECT_LT (display.outputPeaks[0], -40.0f);
    EXPECT_EQ (display.inputPeaks[0], display.outputPeaks[0]);
}

// A silent spectrum's peaks sink to the silence and stay there; they never climb towards 0 dB.
TEST_F (SpectrumDisplay, ASilentSpectrumsPeaksSinkAndNeverRise)
{
    ticks (1); // no spectrum yet: -60 dB, now the peaks
    publish (h.processor(), flat (-100.0f), flat (-100.0f));
    float previous = -60.0f;

    for (int tick = 0; tick < 500; ++tick)
    {
        ticks (1);

        for (const auto* peaks : { &display.inputPeaks, &display.outputPeaks })
            for (const float peak : *peaks)
            {
                ASSERT_LE (peak, previous) << tick;
                ASSERT_GE (peak, -100.0f) << tick;
            }

        previous = display.inputPeaks[0];
    }

    for (const float peak : display.outputPeaks)
        EXPECT_EQ (peak, -100.0f);
}

// Without a processor the timer does nothing, not even a repaint, and the picture is the bare
// grid, the labels, the 0 dB line and the border.
TEST_F (SpectrumDisplay, WithoutAProcessorOnlyTheFrameIsDrawnAndTheTimerDoesNothing)
{
    MainVisualizer unconnected;
    unconnected.setSize (width, height);
    RepaintProbe repaints (unconnected);
    unconnected.timerCallback();
    EXPECT_EQ (repaints.repaints(), 0);

    display.setSize (width, height);
    RepaintProbe connectedRepaints (display);
    display.timerCallback();
    EXPECT_EQ (connectedRepaints.repaints(), 1);

    const auto image = render (unconnected, width, height, juce::Colours::black);
    const auto border = juce::Colour (0xFF333333);

    for (const auto& [x, y] : { std::pair { 0, 0 }, std::pair { 150, 0 }, std::pair { 0, 50 }, std::pair { width - 1, 50 },
                                std::pair { 150, height - 1 }, std::pair { width - 1, height - 1 } })
        EXPECT_EQ (image.getPixelAt (x, y), border) << x << ", " << y;

    // The 100 Hz line: x = (2 - 1.30103) / 3 * 311 = 72.46, half a pixel wide in 0xFF2A2A2A.
    EXPECT_NEAR (image.getPixelAt (72, 50).getRed(), 0x2A / 2, 2);
    EXPECT_EQ (image.getPixelAt (70, 50), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (75, 50), juce::Colours::black);

    // No curve: nothing red.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getRed(), image.getPixelAt (x, y).getGreen()) << x << ", " << y;
}

// Each label is centred in a box 40 x 12 whose left edge is 20 pixels left of its line and whose top
// is 15 pixels above the bottom; the boxes of the 20 Hz and 20 kHz lines, on the edges, stay 2 pixels
// inside the display instead, with their text towards the edge. Where the text (0xFF666666) covers most of a pixel it is brighter than
// anything else: the lines are at most 0xFF444444, and no line covers a pixel wholly with it (the 0 dB
// line lies across pixel rows), except where it crosses a grid line, inside a box.
TEST_F (SpectrumDisplay, TheFrequencyLabelsSitInTheirBoxes)
{
    MainVisualizer unconnected;
    const auto image = render (unconnected, width, height, juce::Colours::black);

    std::vector<juce::Rectangle<int>> boxes;

    for (const float hz : { 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f })
    {
        const float x = (std::log10 (hz) - 1.30103f) / 3.0f * (float) width;
        boxes.emplace_back (juce::jlimit (2, width - 42, (int) (x - 20.0f)), (int) ((float) height - 15.0f), 40, 12);
    }

    std::vector<int> brightPixels (boxes.size(), 0);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            if (image.getPixelAt (x, y).getRed() < 0x40)
                continue;

            bool inABox = false;

            for (size_t b = 0; b < boxes.size(); ++b)
                if (boxes[b].contains (x, y))
                    inABox = true, ++brightPixels[b];

            EXPECT_TRUE (inABox) << x << ", " << y;
        }

    for (size_t b = 0; b < boxes.size(); ++b)
        EXPECT_GT (brightPixels[b], 1) << "label " << b;

    // The whole text of the edge labels shows: "20" by the left edge, "20k" by the right one.
    const auto inkInColumns = [&image] (int from, int to) {
        int count = 0;
        for (int y = height - 15; y < height - 3; ++y)
            for (int x = from; x < to; ++x)
                count += image.getPixelAt (x, y).getRed() >= 0x40 ? 1 : 0;
        return count;
    };

    EXPECT_GT (inkInColumns (2, 8), 0);
    EXPECT_EQ (inkInColumns (0, 2), 0);
    EXPECT_GT (inkInColumns (width - 8, width - 2), 0);
    EXPECT_EQ (inkInColumns (width - 2, width), 0);
}

// The red curve shows the output's peaks once the spectra differ by more than 0.1 dB on average,
// otherwise the input's, under the white curve of the input's peaks.
TEST_F (SpectrumDisplay, TheCurvesFollowThePeaksAndTheRedOneSwitchesAboveATenthOfADecibel)
{
    h->setRateAndBufferSizeDetails (48000.0, 512);
    const auto shaped = [] (int k) { return 35.0f * std::exp (-std::pow ((float) k - 60.0f, 2.0f) / 800.0f) - 5.0f + (float) (k % 7); };

    struct Case
    {
        float differenceAtOnePoint; // point 256 (bin 512) only, so the mean difference is this / 512
        bool redShowsOutput;
    };

    std::vector<juce::Image> pictures;

    for (const auto& c : { Case { 51.2f, false }, Case { 56.32f, true }, Case { 0.0f, false } })
    {
        publish (h.processor(), shaped, [&] (int k) { return shaped (k) + (k == 512 ? c.differenceAtOnePoint : 0.0f); });
        MainVisualizer fresh;
        fresh.processor = &h.processor();
        fresh.timerCallback();

        pictures.push_back (expectedPicture (c.redShowsOutput ? fresh.outputPeaks : fresh.inputPeaks, fresh.inputPeaks, 48000.0));
        EXPECT_TRUE (imagesEqual (render (fresh, width, height), pictures.back())) << c.differenceAtOnePoint;
    }

    // Where the red curve follows the output, its spike at point 256 shows.
    EXPECT_FALSE (imagesEqual (pictures[0], pictures[1]));
    EXPECT_TRUE (imagesEqual (pictures[0], pictures[2]));
}

// The frequency axis follows the sample rate; before the host sets one, every point sits at 20 Hz.
TEST_F (SpectrumDisplay, TheFrequencyAxisFollowsTheSampleRate)
{
    publish (
        h.processor(), [] (int k) { return 50.0f - 0.05f * (float) k; }, [] (int k) { return 40.0f - 0.05f * (float) k; });
    ticks (1);

    for (const double rate : { 0.0, 44100.0, 96000.0 })
    {
        h->setRateAndBufferSizeDetails (rate, 512);
        const auto expected = expectedPicture (display.outputPeaks, display.inputPeaks, rate);
        EXPECT_TRUE (imagesEqual (render (display, width, height), expected)) << rate;
    }
}
