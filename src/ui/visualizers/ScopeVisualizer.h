#pragma once

#include "ui/visualizers/VisualizerShape.h"

#include <atomic>

class QMSubravaBassBoosterAudioProcessor;

namespace subrava::ui
{
// The display of a module that processes no audio: its scope ring stays silent, so it shows the flat
// idle line. One body for all of them; each module's display is this template for its module type
// (BalanceVisualizer and the others, one unit each, instantiated there).
template <typename Module>
class ScopeVisualizer : public juce::Component,
                        public juce::Timer
{
public:
    ScopeVisualizer() { startTimer (displayTimerPeriodMs); }
    ~ScopeVisualizer() override { stopTimer(); }

    void paint (juce::Graphics& g) override
    {
        const InsetGeometry area (*this);
        const auto left = (float) InsetGeometry::inset;

        g.setColour (idleColour());
        g.drawLine (left, area.cy, left + (float) area.W, area.cy, 1.0f);
    }

    void resized() override {}

    void timerCallback() override { repaint(); }

    Module* module = nullptr;
    QMSubravaBassBoosterAudioProcessor* processor = nullptr;
    std::atomic<float> mix { 0.0f }; // the idle line does not depend on it

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScopeVisualizer)
};
} // namespace subrava::ui
