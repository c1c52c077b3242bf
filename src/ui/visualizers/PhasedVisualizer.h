#pragma once

#include "ui/visualizers/VisualizerShape.h"

#include <atomic>

class QMSubravaBassBoosterAudioProcessor;

namespace subrava::dsp
{
class PhasedModule;
}

namespace subrava::ui
{
// The Phased display: a fixed figure of two sine waves, the second shifted by `phaseOffset`.
class PhasedVisualizer : public juce::Component,
                         public juce::Timer
{
public:
    PhasedVisualizer();
    ~PhasedVisualizer() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override { repaint(); }

    dsp::PhasedModule* module = nullptr; // only tells whether the display is connected
    QMSubravaBassBoosterAudioProcessor* processor = nullptr;
    std::atomic<float> mix { 0.0f };

    float phaseOffset = 0.0f; // radians; nothing feeds it yet, so the two waves coincide

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PhasedVisualizer)
};
} // namespace subrava::ui
