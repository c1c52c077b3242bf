/*
 * Draws a fixed figure of two sine waves across the inset area and repaints it on each 16 ms tick.
 * The module pointer only decides whether anything is drawn, and mix sets the trace's opacity.
 */
#include "ui/visualizers/PhasedVisualizer.h"

#include <cmath>

namespace subrava::ui
{
PhasedVisualizer::PhasedVisualizer()
{
    startTimer (displayTimerPeriodMs);
}

PhasedVisualizer::~PhasedVisualizer()
{
    stopTimer();
}

void PhasedVisualizer::paint (juce::Graphics& g)
{
    // An unconnected display draws nothing, not even an idle line.
    if (module == nullptr)
        return;

    const InsetGeometry area (*this);
    const auto left = (float) InsetGeometry::inset;
    const auto width = (float) area.W;
    // At 0.35 of the height each crest stays inside the area: for H 100 the wave spans cy - 35 to
    // cy + 35.
    const float amplitude = 0.35f * (float) area.H;

    g.setColour (traceColour (mix.load()));

    // Two periods across the width; both waves start on the centre line and first go down.
    for (const float offset : { 0.0f, phaseOffset })
    {
        juce::Path wave;

        for (float t = 0.0f; t <= 1.0f; t += 0.01f)
        {
            // The term 2 · 2π · t gives two periods over t from 0 to 1; at t 0.25 the sine is back
            // at 0, on the centre line.
            const juce::Point<float> point (left + t * width, area.cy + amplitude * std::sin (2.0f * (t * 6.2831855f) + offset));

            if (t == 0.0f)
                wave.startNewSubPath (point);
            else
                wave.lineTo (point);
        }

        g.strokePath (wave, juce::PathStrokeType (1.0f));
    }
}
} // namespace subrava::ui
