#include "ui/visualizers/RumblerVisualizer.h"

#include "dsp/Rumbler.h"

#include <cmath>

namespace subrava::ui
{
RumblerVisualizer::RumblerVisualizer()
{
    startTimer (displayTimerPeriodMs);
}

RumblerVisualizer::~RumblerVisualizer()
{
    stopTimer();
}

void RumblerVisualizer::timerCallback()
{
    if (module != nullptr)
        lfoPhase.store (module->lfoPhase.load (std::memory_order_relaxed));

    repaint();
}

void RumblerVisualizer::paint (juce::Graphics& g)
{
    if (module == nullptr)
        return;

    const InsetGeometry area (*this);
    const auto width = (float) area.W;

    // While the module is switched off the dome keeps the size of a phase of one radian.
    const float amount = mix.load();
    const float swell = amount < 0.005f ? 0.9207355f : (std::sin (lfoPhase.load()) + 1.0f) / 2.0f;
    const float radius = (0.5f * width + swell * 0.3f * width) / 2.0f;
    const float bottom = (float) (area.H + InsetGeometry::inset);

    // The upper half of a circle that touches the bottom of the drawing area, from 9 to 3 o'clock.
    juce::Path figure;
    figure.addCentredArc (area.cx, bottom - radius, radius, radius, 0.0f, 1.5f * juce::MathConstants<float>::pi,
                          2.5f * juce::MathConstants<float>::pi, true);

    g.setColour (traceColour (amount));
    g.strokePath (figure, juce::PathStrokeType (1.0f));
}
} // namespace subrava::ui
