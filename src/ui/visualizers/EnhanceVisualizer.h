#pragma once

#include "ui/visualizers/VisualizerShape.h"

#include <atomic>

class QMSubravaBassBoosterAudioProcessor;

namespace subrava::dsp
{
class EnhanceModule;
}

namespace subrava::ui
{
// The Enhance display: a fixed figure, a soft step down followed by a bump.
class EnhanceVisualizer : public juce::Component,
                          public juce::Timer
{
public:
    EnhanceVisualizer();
    ~EnhanceVisualizer() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override { repaint(); }

    dsp::EnhanceModule* module = nullptr; // only tells whether the display is connected
    QMSubravaBassBoosterAudioProcessor* processor = nullptr;
    std::atomic<float> mix { 0.0f };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnhanceVisualizer)
};
} // namespace subrava::ui
