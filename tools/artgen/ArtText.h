#pragma once

#include <juce_graphics/juce_graphics.h>

namespace subrava::artgen
{
// The DM Sans faces the art is set in: the plug-in's regular face (resource 0) and the tool's own
// Medium, SemiBold and Bold faces (tools/artgen/fonts, Open Font License).
enum class Weight
{
    regular,
    medium,
    semiBold,
    bold
};

// A text style given the way a designer specifies it: the height of a capital letter in window
// pixels and the letter spacing as a fraction of that height.
struct TextStyle
{
    Weight weight = Weight::medium;
    float capHeight = 6.0f;
    float tracking = 0.0f;
};

juce::Font fontFor (const TextStyle& style);

// The outline of a line of text with its baseline at y = 0, starting at x = 0.
juce::Path textOutline (const juce::String& text, const TextStyle& style);

// Fills text centred on centre: horizontally by its ink, vertically by its capital height (so
// captions line up whatever their letters), with the baseline on the pixel grid of pixelScale.
void drawText (juce::Graphics& g, const juce::String& text, const TextStyle& style, juce::Point<float> centre,
               float pixelScale);

// Fills text with its ink starting at left, vertically centred as drawText does.
void drawTextFromLeft (juce::Graphics& g, const juce::String& text, const TextStyle& style, float left,
                       float centreY, float pixelScale);

// The width of text's ink.
float textWidth (const juce::String& text, const TextStyle& style);
} // namespace subrava::artgen
