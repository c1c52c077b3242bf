#pragma once

#include "ui/visualizers/VisualizerShape.h"

#include <atomic>

class QMSubravaBassBoosterAudioProcessor;

namespace subrava::dsp
{
class WobblerModule;
}

namespace subrava::ui
{
// The Wobbler's display: an open triangle whose apex rises and falls with the vibrato LFO.
class WobblerVisualizer : public juce::Component,
                          public juce::Timer
{
public:
    WobblerVisualizer();
    ~WobblerVisualizer() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override;

    // Called by the editor on each of its ticks; restarts this display's timer only when the period
    // for the oversampling choice differs from the one it runs at.
    void followOversampling (int oversampleIndex) { ui::followOversampling (*this, oversampleIndex); }

    dsp::WobblerModule* module = nullptr;
    QMSubravaBassBoosterAudioProcessor* processor = nullptr; // not used by this display
    std::atomic<float> mix { 0.0f };

    std::atomic<float> lfoPhase { 0.0f }; // the module's LFO phase in radians, copied by the timer

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WobblerVisualizer)
};
} // namespace subrava::ui
