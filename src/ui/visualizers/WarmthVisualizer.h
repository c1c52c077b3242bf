#pragma once

#include "ui/visualizers/VisualizerShape.h"

#include <atomic>

class QMSubravaBassBoosterAudioProcessor;

namespace subrava::dsp
{
class WarmthModule;
}

namespace subrava::ui
{
// The Warmth display: a fixed figure, a sine with softly flattened crests.
class WarmthVisualizer : public juce::Component,
                         public juce::Timer
{
public:
    WarmthVisualizer();
    ~WarmthVisualizer() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override { repaint(); }

    dsp::WarmthModule* module = nullptr; // only tells whether the display is connected
    QMSubravaBassBoosterAudioProcessor* processor = nullptr;
    std::atomic<float> mix { 0.0f };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WarmthVisualizer)
};
} // namespace subrava::ui
