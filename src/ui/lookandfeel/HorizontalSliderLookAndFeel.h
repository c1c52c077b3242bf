#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Draws the horizontal sliders as a white thumb with a black grip; the track and its filled part
// come from this look's own colours (transparent by default: the art shows the track), never from
// the slider's.
class HorizontalSliderLookAndFeel : public juce::LookAndFeel_V4
{
public:
    HorizontalSliderLookAndFeel();
    ~HorizontalSliderLookAndFeel() override = default;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                           juce::Slider& slider) override;

    float scale = 1.0f; // size factor of the track and thumb

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalSliderLookAndFeel)
};
