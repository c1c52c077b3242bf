#pragma once

#include "ui/visualizers/VisualizerShape.h"

#include <atomic>

class QMSubravaBassBoosterAudioProcessor;

namespace subrava::dsp
{
class ShakerModule;
}

namespace subrava::ui
{
// The Shaker's display: a closed triangle whose middle vertex swings left and right with the pan LFO.
class ShakerVisualizer : public juce::Component,
                         public juce::Timer
{
public:
    ShakerVisualizer();
    ~ShakerVisualizer() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override;

    // Called by the editor on each of its ticks; restarts this display's timer only when the period
    // for the oversampling choice differs from the one it runs at.
    void followOversampling (int oversampleIndex) { ui::followOversampling (*this, oversampleIndex); }

    dsp::ShakerModule* module = nullptr;
    QMSubravaBassBoosterAudioProcessor* processor = nullptr; // not used by this display
    std::atomic<float> mix { 0.0f };

    std::atomic<float> lfoPhase { 0.0f }; // the module's LFO phase in radians, copied by the timer

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShakerVisualizer)
};
} // namespace subrava::ui
