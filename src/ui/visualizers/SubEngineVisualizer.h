#pragma once

#include "ui/visualizers/ScopeRead.h"
#include "ui/visualizers/VisualizerShape.h"

#include <atomic>

class QMSubravaBassBoosterAudioProcessor;

namespace subrava::dsp
{
class SubEngineModule;
}

namespace subrava::ui
{
// The sub engine's display: its recent output as a blob that swells around a circle, traced as two
// mirrored halves.
class SubEngineVisualizer : public juce::Component,
                            public juce::Timer
{
public:
    SubEngineVisualizer();
    ~SubEngineVisualizer() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override;

    // Called by the editor on each of its ticks; restarts this display's timer only when the period
    // for the oversampling choice differs from the one it runs at.
    void followOversampling (int oversampleIndex) { ui::followOversampling (*this, oversampleIndex); }

    dsp::SubEngineModule* module = nullptr;
    QMSubravaBassBoosterAudioProcessor* processor = nullptr;
    std::atomic<float> mix { 0.0f };

    DisplayBuffer displayBuffer {}; // written by the timer

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SubEngineVisualizer)
};
} // namespace subrava::ui
