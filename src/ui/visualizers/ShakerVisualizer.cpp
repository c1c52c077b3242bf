#include "ui/visualizers/ShakerVisualizer.h"

#include "dsp/Shaker.h"

#include <cmath>

namespace subrava::ui
{
ShakerVisualizer::ShakerVisualizer()
{
    startTimer (displayTimerPeriodMs);
}

ShakerVisualizer::~ShakerVisualizer()
{
    stopTimer();
}

void ShakerVisualizer::timerCallback()
{
    if (module != nullptr)
        lfoPhase.store (module->lfoPhase.load (std::memory_order_relaxed));

    repaint();
}

void ShakerVisualizer::paint (juce::Graphics& g)
{
    if (module == nullptr)
        return;

    const InsetGeometry area (*this);
    const auto width = (float) area.W;
    const auto height = (float) area.H;

    // While the module is switched off the middle vertex rests on the centre and the triangle folds
    // into a vertical line.
    const float amount = mix.load();
    const float swing = amount < 0.005f ? 0.5f : (std::sin (lfoPhase.load()) + 1.0f) / 2.0f;

    juce::Path figure;
    figure.startNewSubPath (area.cx, area.cy - 0.3f * height);
    figure.lineTo (area.cx - 0.4f * width + swing * 0.8f * width, area.cy);
    figure.lineTo (area.cx, area.cy + 0.3f * height);
    figure.closeSubPath();

    g.setColour (traceColour (amount));
    g.strokePath (figure, juce::PathStrokeType (1.0f));
}
} // namespace subrava::ui
