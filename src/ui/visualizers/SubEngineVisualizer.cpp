#include "ui/visualizers/SubEngineVisualizer.h"

#include "processor/PluginProcessor.h"

#include <algorithm>
#include <cmath>

namespace subrava::ui
{
SubEngineVisualizer::SubEngineVisualizer()
{
    startTimer (displayTimerPeriodMs);
}

SubEngineVisualizer::~SubEngineVisualizer()
{
    stopTimer();
}

void SubEngineVisualizer::timerCallback()
{
    if (module != nullptr && processor != nullptr)
        readScope (module->scopeBuffer, module->scopeWriteIndex, processor->oversampleIndex.load(), displayBuffer);

    repaint();
}

void SubEngineVisualizer::paint (juce::Graphics& g)
{
    const InsetGeometry area (*this);
    const float baseRadius = 0.2f * (float) std::min (area.W, area.H);
    const float amount = mix.load();

    if (! (amount >= 0.0001f))
    {
        g.setColour (idleColour());
        g.drawEllipse (area.cx - baseRadius, area.cy - baseRadius, 2.0f * baseRadius, 2.0f * baseRadius, 1.0f);
        return;
    }

    g.setColour (traceColour (amount));

    // A value of magnitude 1 or more pushes its point out to 1.4 times the base radius; a value that is
    // not a number leaves it on the base circle.
    const auto pointAt = [&] (float value, float angle) {
        const float radius = baseRadius * (1.0f + 0.4f * std::min (std::abs (value), 1.0f));
        juce::Point<float> point (area.cx + radius * std::cos (angle), area.cy + radius * std::sin (angle));

        if (! std::isfinite (point.x) || ! std::isfinite (point.y))
            point = { area.cx + baseRadius * std::cos (angle), area.cy + baseRadius * std::sin (angle) };

        return point;
    };

    constexpr int halfPoints = displayPoints / 2;
    constexpr float step = juce::MathConstants<float>::pi / (float) halfPoints;
    constexpr float bottom = juce::MathConstants<float>::halfPi;

    // Both halves start at the bottom and climb to just short of the top, the left one clockwise with
    // the first half of the buffer, the right one mirrored with the same values in reverse.
    juce::Path left, right;

    for (int k = 0; k < halfPoints; ++k)
    {
        const auto leftPoint = pointAt (displayBuffer[(size_t) k], (float) k * step + bottom);
        const auto rightPoint = pointAt (displayBuffer[(size_t) (halfPoints - 1 - k)], bottom - (float) k * step);

        if (k == 0)
        {
            left.startNewSubPath (leftPoint);
            right.startNewSubPath (rightPoint);
        }
        else
        {
            left.lineTo (leftPoint);
            right.lineTo (rightPoint);
        }
    }

    g.strokePath (left, juce::PathStrokeType (1.5f));
    g.strokePath (right, juce::PathStrokeType (1.5f));
}
} // namespace subrava::ui
