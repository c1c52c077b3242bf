/*
 * Draws two periods of a sine, passed through a crest-flattening shape, across the inset area. It
 * repaints every 16 ms, draws nothing while no module is connected, and takes its opacity from
 * mix.
 */
#include "ui/visualizers/WarmthVisualizer.h"

#include <cmath>

namespace subrava::ui
{
WarmthVisualizer::WarmthVisualizer()
{
    startTimer (displayTimerPeriodMs);
}

WarmthVisualizer::~WarmthVisualizer()
{
    stopTimer();
}

void WarmthVisualizer::paint (juce::Graphics& g)
{
    if (module == nullptr)
        return;

    const InsetGeometry area (*this);
    const auto left = (float) InsetGeometry::inset;
    const auto width = (float) area.W;
    // The shape peaks at sin 1, about 0.84, so the crests reach roughly 0.34 of the height from
    // cy.
    const float amplitude = 0.4f * (float) area.H;

    // sin (s |s|) / |s| leaves small values almost as they are and rounds the crests off to sin 1.
    const auto shape = [] (float s) {
        const float magnitude = std::abs (s);
        // Below 1e-10 the result is s to within rounding, and this branch avoids dividing by zero
        // at s 0.
        return magnitude < 1.0e-10f ? s : std::sin (s * magnitude) / magnitude;
    };

    juce::Path wave;

    for (float t = 0.0f; t <= 1.0f; t += 0.005f)
    {
        // The minus sign puts positive values above the centre line, so this wave first rises.
        const juce::Point<float> point (left + t * width, area.cy - amplitude * shape (std::sin (2.0f * (t * 6.2831855f))));

        if (t == 0.0f)
            wave.startNewSubPath (point);
        else
            wave.lineTo (point);
    }

    g.setColour (traceColour (mix.load()));
    g.strokePath (wave, juce::PathStrokeType (2.0f));
}
} // namespace subrava::ui
