#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

// A vertical 21-segment level meter with a peak segment. The editor's refresh timer stores the level
// and raises the peak with its hold; the meter's own timer counts the hold down, lets the peak fall
// back and repaints, and stops while the meter is hidden.
class VUMeter : public juce::Component,
                public juce::Timer
{
public:
    VUMeter();
    ~VUMeter() override;

    void setVisible (bool shouldBeVisible) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    void timerCallback() override;

    std::atomic<float> level { 0.0f };  // linear RMS, 1.0 = full scale
    std::atomic<float> peak { 0.0f };   // held peak, linear
    std::atomic<int> holdCounter { 0 }; // ticks for which the peak stays put
    float scale = 1.0f;                 // size factor of the segments

    static constexpr int numSegments = 21;
    static constexpr int timerIntervalMs = 16;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VUMeter)
};
