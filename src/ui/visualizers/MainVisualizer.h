#pragma once

#include "ui/visualizers/ScopeRead.h"
#include "ui/visualizers/VisualizerShape.h"

#include <array>

class QMSubravaBassBoosterAudioProcessor;

namespace subrava::ui
{
// The spectrum display: peak-held spectra of the input (white) and of the output (red, shown while the
// two differ) on a log frequency axis from 20 Hz to 20 kHz and a level axis from -10 to +60 dB, over a
// fixed grid. It draws edge to edge, without the module displays' inset.
class MainVisualizer : public juce::Component,
                       public juce::Timer
{
public:
    MainVisualizer();
    ~MainVisualizer() override;

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void timerCallback() override;

    static constexpr float silentDisplayDb = -60.0f; // shown until a side's first spectrum arrives
    static constexpr float initialPeakDb = -100.0f;
    static constexpr int holdTicks = 30; // about half a second at 16 ms

    // After its hold a peak falls by this much per tick: a factor of 0.95 in magnitude.
    static const float peakDecayDb;

    QMSubravaBassBoosterAudioProcessor* processor = nullptr;

    // Written by the timer, in dB per display point.
    DisplayBuffer inputDisplay {};
    DisplayBuffer outputDisplay {};
    DisplayBuffer inputPeaks;
    DisplayBuffer outputPeaks;
    std::array<int, displayPoints> inputHoldCounters {};
    std::array<int, displayPoints> outputHoldCounters {};

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainVisualizer)
};
} // namespace subrava::ui
