/*
 * Draws an open triangle, two sides without a base, whose apex follows the Wobbler module's LFO
 * phase. Each timer tick copies the module's phase into lfoPhase and repaints; paint reads that
 * copy and mix. The timer starts at 16 ms, and followOversampling may change its period later.
 */
#include "ui/visualizers/WobblerVisualizer.h"

#include "dsp/Wobbler.h"

#include <cmath>

namespace subrava::ui
{
WobblerVisualizer::WobblerVisualizer()
{
    startTimer (displayTimerPeriodMs);
}

WobblerVisualizer::~WobblerVisualizer()
{
    stopTimer();
}

void WobblerVisualizer::timerCallback()
{
    // The copy lets paint read lfoPhase without touching the module; the relaxed load needs only
    // the phase itself.
    if (module != nullptr)
        lfoPhase.store (module->lfoPhase.load (std::memory_order_relaxed));

    repaint();
}

void WobblerVisualizer::paint (juce::Graphics& g)
{
    if (module == nullptr)
        return;

    const InsetGeometry area (*this);
    const float side = 0.6f * (float) area.W;
    // The height of an equilateral triangle is √3/2 of its side; for W 100 the side is 60 and the
    // height about 52, centred on cy.
    const float height = 0.8660254f * side;
    const float baseY = area.cy + height / 2.0f;
    const float topY = area.cy - height / 2.0f;

    // The module holds its phase while its mix keeps it switched off; the figure then stands upright.
    const float amount = mix.load();
    const bool frozen = amount < 0.005f;
    // At phase 0, cos is 1 and the apex sits on the base, folding the figure flat; at phase π it
    // reaches the top.
    const float apexY = frozen ? topY : topY + (std::cos (lfoPhase.load()) + 1.0f) / 2.0f * height;

    juce::Path figure;
    figure.startNewSubPath (area.cx - side / 2.0f, baseY);
    figure.lineTo (area.cx, apexY);
    figure.lineTo (area.cx + side / 2.0f, baseY);

    g.setColour (traceColour (amount));
    g.strokePath (figure, juce::PathStrokeType (1.0f));
}
} // namespace subrava::ui
