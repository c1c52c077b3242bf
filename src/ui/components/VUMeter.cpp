#include "ui/components/VUMeter.h"

#include <cmath>

namespace
{
// Segments lit by a linear level: -60 dB to 0 dB after a +3.27 dB offset, spread over the 21 segments.
int segmentsFor (float value)
{
    // Also catches NaN, which would otherwise reach the integer conversion below.
    if (! (value > 0.0f))
        return 0;

    const auto db = juce::jmax (20.0f * std::log10 (value), -100.0f) + 3.27f;

    if (db <= -60.0f)
        return 0;

    if (db >= 0.0f)
        return VUMeter::numSegments;

    return (int) std::floor ((db + 60.0f) / 60.0f * (float) VUMeter::numSegments + 0.5f);
}

// The segments fade towards the bottom: 5 % less opacity per segment below the 20th.
float segmentAlpha (int index)
{
    return index < 19 ? 1.0f - 0.05f * (float) (19 - index) : 1.0f;
}
} // namespace

VUMeter::VUMeter()
{
    setInterceptsMouseClicks (false, false);
    startTimer (timerIntervalMs);
}

VUMeter::~VUMeter()
{
    stopTimer();
}

void VUMeter::setVisible (bool shouldBeVisible)
{
    juce::Component::setVisible (shouldBeVisible);

    if (shouldBeVisible)
        startTimer (timerIntervalMs);
    else
        stopTimer();
}

void VUMeter::resized()
{
    repaint();
}

void VUMeter::timerCallback()
{
    const auto ticksLeft = holdCounter.load();

    if (ticksLeft < 1)
        peak.store (juce::jmax (level.load(), 0.95f * peak.load()));
    else
        holdCounter.store (ticksLeft - 1);

    repaint();
}

void VUMeter::paint (juce::Graphics& g)
{
    const auto lit = segmentsFor (level.load());
    const auto peakSegment = juce::jlimit (0, numSegments - 1, segmentsFor (peak.load()));

    const auto segmentWidth = 10.15f * scale;
    const auto segmentHeight = 5.95f * scale;
    const auto height = (float) getHeight();
    const auto gap = (height - (float) numSegments * segmentHeight) / (float) numSegments;
    const auto step = segmentHeight + gap;

    for (int i = 0; i < numSegments; ++i)
    {
        // The peak segment shows only at or above the lit bar.
        const auto on = i < lit || (i == peakSegment && peakSegment >= lit);
        const auto colour = ! on ? juce::Colours::black
                                 : (i == numSegments - 1 ? juce::Colour (0xffff0021) : juce::Colours::white);

        g.setColour (colour.withAlpha (segmentAlpha (i)));
        g.fillRect (0.0f, height - (float) (i + 1) * step, segmentWidth, segmentHeight);
    }
}
