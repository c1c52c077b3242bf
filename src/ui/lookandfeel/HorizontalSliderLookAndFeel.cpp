/*
 * Paints a horizontal slider in three layers: a rounded full-width track, a filled part from the
 * left end to the slider position, then a rounded thumb with two black grip bars. Sizes follow
 * scale, and all colours come from this look's own colour table.
 */
#include "ui/lookandfeel/HorizontalSliderLookAndFeel.h"

HorizontalSliderLookAndFeel::HorizontalSliderLookAndFeel()
{
    setColour (juce::Slider::trackColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::Slider::thumbColourId, juce::Colours::white);
}

void HorizontalSliderLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height,
                                                    float sliderPos, float, float,
                                                    juce::Slider::SliderStyle style, juce::Slider&)
{
    // Any other slider style is left blank.
    if (style != juce::Slider::LinearHorizontal)
        return;

    const auto left = (float) x;
    const auto right = (float) (x + width);
    const auto trackWidth = right - left;
    const auto centreY = (float) y + 0.5f * (float) height;
    const auto trackHeight = 4.0f * scale;

    // The whole track uses trackColourId, and the filled part drawn over it uses
    // backgroundColourId.
    g.setColour (findColour (juce::Slider::trackColourId));
    g.fillRoundedRectangle (left, centreY - 0.5f * trackHeight, trackWidth, trackHeight, 0.5f * trackHeight);

    // Clamping keeps the filled width between zero and the track width when sliderPos lies outside
    // the track.
    const auto filled = juce::jlimit (left, right, sliderPos) - left;
    g.setColour (findColour (juce::Slider::backgroundColourId));
    g.fillRoundedRectangle (left, centreY - 0.5f * trackHeight, filled, trackHeight, 0.5f * trackHeight);

    // The thumb travels between the track's ends, so at either end it stays on the track.
    const auto thumbWidth = 18.75f * scale;
    const auto thumbHeight = 7.9f * scale;
    const auto proportion = trackWidth > 0.0f ? (sliderPos - left) / trackWidth : 0.0f;
    // Example: a 200-pixel track from x 0 at scale 1. sliderPos 200 gives proportion 1 and thumbX
    // 9.375 + 181.25 = 190.625, so the thumb's right edge sits at 200.
    const auto thumbX = left + 0.5f * thumbWidth + proportion * (trackWidth - thumbWidth);
    const auto thumbTop = centreY - 0.5f * thumbHeight;

    g.setColour (findColour (juce::Slider::thumbColourId));
    g.fillRoundedRectangle (thumbX - 0.5f * thumbWidth, thumbTop, thumbWidth, thumbHeight, 0.5f * thumbHeight);

    // Two bars, each one grip wide and one grip apart, centred on thumbX. At scale 1 they cover
    // thumbX-3 to thumbX-1 and thumbX+1 to thumbX+3.
    const auto grip = 2.0f * scale;
    g.setColour (juce::Colours::black);
    g.fillRect (thumbX - 1.5f * grip, thumbTop, grip, thumbHeight);
    g.fillRect (thumbX + 0.5f * grip, thumbTop, grip, thumbHeight);
}
