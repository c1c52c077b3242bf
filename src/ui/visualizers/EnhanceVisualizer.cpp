/*
 * Repaints on its timer a figure that never reads the module. The stroke colour follows mix, and
 * nothing is drawn until module is set.
 */
#include "ui/visualizers/EnhanceVisualizer.h"

#include <cmath>

namespace subrava::ui
{
EnhanceVisualizer::EnhanceVisualizer()
{
    startTimer (displayTimerPeriodMs);
}

EnhanceVisualizer::~EnhanceVisualizer()
{
    stopTimer();
}

void EnhanceVisualizer::paint (juce::Graphics& g)
{
    if (module == nullptr)
        return;

    const InsetGeometry area (*this);
    const auto left = (float) InsetGeometry::inset;
    const auto width = (float) area.W;
    const auto height = (float) area.H;
    const float top = area.cy - 0.4f * height;

    g.setColour (traceColour (mix.load()));

    // A flat top, a logistic step down to the centre line, then a short run along it.
    juce::Path step;
    step.startNewSubPath (left, top);
    step.lineTo (0.12f * width + left, top);

    for (float u = 0.0f; u <= 1.0f; u += 0.02f)
        step.lineTo (0.12f * width + left + 0.16f * width * u, top + 0.4f * height / (1.0f + std::exp (-10.0f * (u - 0.5f))));

    step.lineTo (0.4f * width + left, area.cy);
    g.strokePath (step, juce::PathStrokeType (1.0f));

    // A Gaussian bump standing on the centre line.
    juce::Path bump;

    for (float u = 0.0f; u <= 1.0f; u += 0.02f)
    {
        const float c = 2.0f * (u - 0.5f);
        // The bump spans 0.45 to 0.95 of the width. At height 100 it peaks 50 above the centre
        // line and ends about 0.9 above it at both edges, where exp(-4) is about 0.018.
        const juce::Point<float> point (0.45f * width + left + 0.5f * width * u, area.cy - 0.5f * height * std::exp (-4.0f * c * c));

        // The first pass has u exactly 0, so the subpath starts there.
        if (u == 0.0f)
            bump.startNewSubPath (point);
        else
            bump.lineTo (point);
    }

    g.strokePath (bump, juce::PathStrokeType (1.0f));
}
} // namespace subrava::ui
