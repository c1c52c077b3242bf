#pragma once

#include "ui/visualizers/ScopeRead.h"
#include "ui/visualizers/VisualizerShape.h"

#include <array>
#include <atomic>

class QMSubravaBassBoosterAudioProcessor;

namespace subrava::dsp
{
class BassStackModule;
}

namespace subrava::ui
{
// The bass stack's display: three lanes, the input on top, the octave-down layer in the middle and the
// two-octaves-down layer at the bottom; the octave lanes shown follow the octave choice.
class BassStackVisualizer : public juce::Component,
                            public juce::Timer
{
public:
    BassStackVisualizer();
    ~BassStackVisualizer() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override;

    // Called by the editor on each of its ticks; restarts this display's timer only when the period
    // for the oversampling choice differs from the one it runs at.
    void followOversampling (int oversampleIndex) { ui::followOversampling (*this, oversampleIndex); }

    dsp::BassStackModule* module = nullptr;
    QMSubravaBassBoosterAudioProcessor* processor = nullptr;
    std::atomic<int> octave { 0 }; // the octave choice: 0 for -1, 1 for -2, 2 for both
    std::atomic<float> mix { 0.0f };

    // Written by the timer: [0] the input, [1] one octave down, [2] two octaves down.
    std::array<DisplayBuffer, 3> displayBuffers {};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BassStackVisualizer)
};
} // namespace subrava::ui
