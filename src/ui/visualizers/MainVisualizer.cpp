#include "ui/visualizers/MainVisualizer.h"

#include "processor/PluginProcessor.h"

#include <algorithm>
#include <cmath>

namespace subrava::ui
{
namespace
{
constexpr float lowestHz = 20.0f;
constexpr float highestHz = 20000.0f;
constexpr float log10OfLowestHz = 1.30103f;
constexpr float decades = 3.0f;
constexpr float bottomDb = -10.0f;
constexpr float topDb = 60.0f;
constexpr float curvesDifferDb = 0.1f; // mean difference above which the output gets its own curve

constexpr std::array<float, 10> gridFrequencies { 20.0f, 50.0f, 100.0f, 200.0f, 500.0f,
                                                  1000.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f };

const juce::Colour gridColour (0xFF2A2A2A);
const juce::Colour labelColour (0xFF666666);
constexpr int edgeLabelInset = 2; // pixels between an edge label and the display's edge
const juce::Colour zeroDbColour (0xFF444444);
const juce::Colour borderColour (0xFF333333);

// Copies one published spectrum under the processor's lock; each display point takes every other bin.
void copySpectrum (QMSubravaBassBoosterAudioProcessor& processor, const float* bins, const bool& ready,
                   DisplayBuffer& display)
{
    static_assert (QMSubravaBassBoosterAudioProcessor::spectrumBins == 2 * displayPoints);
    const juce::SpinLock::ScopedLockType lock (processor.spectrumLock);

    if (ready)
        for (size_t i = 0; i < display.size(); ++i)
            display[i] = bins[2 * i];
    else
        display.fill (MainVisualizer::silentDisplayDb);
}

// A value above its peak becomes the peak and is held; after the hold the peak sinks towards the
// display value, never below it.
void holdPeaks (const DisplayBuffer& display, DisplayBuffer& peaks, std::array<int, displayPoints>& holdCounters)
{
    for (size_t i = 0; i < display.size(); ++i)
    {
        if (display[i] > peaks[i])
        {
            peaks[i] = display[i];
            holdCounters[i] = MainVisualizer::holdTicks;
        }
        else if (holdCounters[i] > 0)
        {
            --holdCounters[i];
        }
        else
        {
            // A display value that is not a number keeps the peak falling.
            peaks[i] = std::max (peaks[i] - MainVisualizer::peakDecayDb, display[i]);
        }
    }
}

// "500", "2k", "10k": kilohertz without a decimal where none is needed, so that the labels of the
// last decades fit beside each other ("10.0k" and "20.0k" would run into one another).
juce::String frequencyLabel (float hz)
{
    if (hz < 1000.0f)
        return juce::String ((int) hz);

    const auto kilohertz = hz / 1000.0f;
    return (kilohertz == std::floor (kilohertz) ? juce::String ((int) kilohertz) : juce::String (kilohertz, 1)) + "k";
}

// A smooth curve through the points: a Catmull-Rom spline (tension 0.5) as cubic Bezier segments.
juce::Path splineThrough (const std::array<juce::Point<float>, displayPoints>& points)
{
    juce::Path path;
    const int n = (int) points.size();
    path.startNewSubPath (points[0]);

    for (int i = 0; i < n - 1; ++i)
    {
        const auto p0 = points[(size_t) std::max (i - 1, 0)];
        const auto p1 = points[(size_t) i];
        const auto p2 = points[(size_t) i + 1];
        const auto p3 = points[(size_t) std::min (i + 2, n - 1)];

        path.cubicTo (p1 + (p2 - p0) * (0.5f / 3.0f), p2 - (p3 - p1) * (0.5f / 3.0f), p2);
    }

    return path;
}
} // namespace

const float MainVisualizer::peakDecayDb = -20.0f * std::log10 (0.95f);

MainVisualizer::MainVisualizer()
{
    inputPeaks.fill (initialPeakDb);
    outputPeaks.fill (initialPeakDb);
    startTimer (displayTimerPeriodMs);
}

MainVisualizer::~MainVisualizer()
{
    stopTimer();
}

void MainVisualizer::timerCallback()
{
    if (processor == nullptr)
        return;

    copySpectrum (*processor, processor->inputSpectrumDb, processor->inputSpectrumReady, inputDisplay);
    copySpectrum (*processor, processor->outputSpectrumDb, processor->outputSpectrumReady, outputDisplay);
    holdPeaks (inputDisplay, inputPeaks, inputHoldCounters);
    holdPeaks (outputDisplay, outputPeaks, outputHoldCounters);
    repaint();
}

void MainVisualizer::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    const auto xOf = [w] (float hz) {
        return (std::log10 (std::clamp (hz, lowestHz, highestHz)) - log10OfLowestHz) / decades * w;
    };

    const auto yOf = [h] (float db) {
        if (! (db >= bottomDb)) // below the axis, or not a number
            return h;

        return h - h * (std::min (db, topDb) + 10.0f) / (topDb - bottomDb);
    };

    g.setColour (gridColour);

    for (int k = 0; k <= 7; ++k)
    {
        const float y = (float) k * h / 7.0f;
        g.drawLine (0.0f, y, w, y, 0.5f);
    }

    for (const float hz : gridFrequencies)
        g.drawLine (xOf (hz), 0.0f, xOf (hz), h, 0.5f);

    g.setColour (labelColour);
    g.setFont (g.getCurrentFont().withHeight (9.0f));

    for (const float hz : gridFrequencies)
    {
        juce::Rectangle<int> box ((int) (xOf (hz) - 20.0f), (int) (h - 15.0f), 40, 12);
        auto justification = juce::Justification::centred;

        // Centred on the edge lines, the 20 Hz and 20 kHz labels would lose half their text ("0" and
        // "20" would show): they stay inside instead, beside their line.
        if (box.getX() < 0)
        {
            box.setX (edgeLabelInset);
            justification = juce::Justification::centredLeft;
        }
        else if (box.getRight() > (int) w)
        {
            box.setX ((int) w - edgeLabelInset - box.getWidth());
            justification = juce::Justification::centredRight;
        }

        g.drawText (frequencyLabel (hz), box, justification, true);
    }

    g.setColour (zeroDbColour);
    g.drawLine (0.0f, h - h / 7.0f, w, h - h / 7.0f, 1.0f);

    if (processor != nullptr)
    {
        float difference = 0.0f;

        for (size_t i = 0; i < inputDisplay.size(); ++i)
            difference += std::abs (inputDisplay[i] - outputDisplay[i]);

        const bool spectraDiffer = difference / (float) displayPoints > curvesDifferDb;

        // Point i stands for i / 511 of the way from 0 Hz to half the sample rate.
        const float nyquist = (float) processor->getSampleRate() * 0.5f;

        const auto curveOf = [&] (const DisplayBuffer& peaks) {
            std::array<juce::Point<float>, displayPoints> points;

            for (size_t i = 0; i < points.size(); ++i)
                points[i] = { xOf ((float) i / (float) (displayPoints - 1) * nyquist), yOf (peaks[i]) };

            return splineThrough (points);
        };

        // The input's curve is drawn over the output's, which it covers while the two agree.
        g.setColour (juce::Colours::red.withAlpha (0.4f));
        g.strokePath (curveOf (spectraDiffer ? outputPeaks : inputPeaks), juce::PathStrokeType (1.0f));
        g.setColour (juce::Colours::white.withAlpha (0.4f));
        g.strokePath (curveOf (inputPeaks), juce::PathStrokeType (1.0f));
    }

    g.setColour (borderColour);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, h), 1.0f);
}
} // namespace subrava::ui
