#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace subrava::artgen
{
struct ArtResource
{
    int number;           // the plug-in's resource number
    const char* fileName; // under src/resources
};

// The window art, by resource number (resource 0 is the font).
constexpr std::array<ArtResource, 12> artResources { {
    { 1, "popup_panel.png" },
    { 2, "side_captions.png" },
    { 3, "background.png" },
    { 4, "page_1.png" },
    { 5, "page_2.png" },
    { 6, "page_3.png" },
    { 7, "page_4.png" },
    { 8, "page_5.png" },
    { 9, "page_6.png" },
    { 10, "page_7.png" },
    { 11, "header.png" },
    { 12, "fixed_modules.png" },
} };

// Draws art resource `number` (1-12) at pixelWidth x (pixelWidth * 10 / 16). The background is
// opaque RGB; every other layer is ARGB and transparent where it draws nothing.
juce::Image drawArtResource (int number, int pixelWidth);
} // namespace subrava::artgen
