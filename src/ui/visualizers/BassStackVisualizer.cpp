/*
 * Shows a scope trace for each of three lanes. The timer copies the module's three scope rings
 * into displayBuffers while connected, then repaints. paint draws each shown lane as a clamped
 * trace around its zero line, or as a flat line when unconnected or when mix is near zero. octave
 * decides which lower lanes appear.
 */
#include "ui/visualizers/BassStackVisualizer.h"

#include "processor/PluginProcessor.h"

#include <algorithm>
#include <cmath>

namespace subrava::ui
{
BassStackVisualizer::BassStackVisualizer()
{
    startTimer (displayTimerPeriodMs);
}

BassStackVisualizer::~BassStackVisualizer()
{
    stopTimer();
}

void BassStackVisualizer::timerCallback()
{
    // Both pointers must be set; otherwise the last buffers stay and only a repaint happens.
    // module->scopeBuffers needs at least three rings.
    if (module != nullptr && processor != nullptr)
    {
        const int oversampleIndex = processor->oversampleIndex.load();

        for (size_t ring = 0; ring < displayBuffers.size(); ++ring)
            readScope (module->scopeBuffers[ring], module->scopeWriteIndex, oversampleIndex, displayBuffers[ring]);
    }

    repaint();
}

void BassStackVisualizer::paint (juce::Graphics& g)
{
    const InsetGeometry area (*this);
    const auto left = (float) InsetGeometry::inset;
    const auto width = (float) area.W;
    const auto height = (float) area.H;

    struct Lane
    {
        float zeroLine;
        const DisplayBuffer& values;
        bool shown;
    };

    const int choice = octave.load();
    // Example: octave 1 shows the top and bottom lanes; octave 2 shows all three.
    const std::array<Lane, 3> lanes { {
        { 0.25f * height + left, displayBuffers[0], true },
        { area.cy, displayBuffers[1], choice == 0 || choice == 2 },
        { 0.75f * height + left, displayBuffers[2], choice == 1 || choice == 2 },
    } };

    const float amount = mix.load();
    // A mix below 0.0001 counts as off and gives flat lines, grey at half alpha when no module is
    // connected.
    const bool tracing = module != nullptr && amount >= 0.0001f;

    if (! tracing)
    {
        g.setColour (module == nullptr ? juce::Colours::grey.withAlpha ((juce::uint8) 128) : idleColour());

        for (const auto& lane : lanes)
            if (lane.shown)
                g.drawLine (left, lane.zeroLine, left + width, lane.zeroLine, 1.0f);

        return;
    }

    g.setColour (traceColour (amount));
    const float swing = 0.15f * height;

    for (const auto& lane : lanes)
    {
        if (! lane.shown)
            continue;

        const auto y = [&] (float value) {
            // Example: height 100 gives a swing of 15, so a value of 0.5 sits 7.5 pixels above the
            // zero line, and anything beyond 1 stops at 15.
            const float position = lane.zeroLine - swing * std::clamp (value, -1.0f, 1.0f);
            // std::clamp passes a NaN through unchanged, so non-finite samples fall back to the
            // zero line.
            return std::isfinite (position) ? position : lane.zeroLine;
        };

        juce::Path trace;
        trace.startNewSubPath (left, y (lane.values[0]));

        for (int k = 1; k < displayPoints; ++k)
            trace.lineTo (left + width * (float) k / (float) displayPoints, y (lane.values[(size_t) k]));

        g.strokePath (trace, juce::PathStrokeType (1.5f));
    }
}
} // namespace subrava::ui
