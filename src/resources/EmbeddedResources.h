#pragma once

#include <juce_graphics/juce_graphics.h>

// The font and images compiled into the plug-in, by number:
//   0 the regular DM Sans face, 1 the pop-up panel, 2 the side captions, 3 the background,
//   4-10 the overlays of pages 1-7, 11 the header, 12 the bass stack and sub engine overlay.
// Images are 16:10 like the window; every overlay is transparent where it draws nothing.
namespace subrava::resources
{
constexpr int fontResource = 0;
constexpr int popupPanelResource = 1;
constexpr int sideCaptionsResource = 2;
constexpr int backgroundResource = 3;
constexpr int firstPageResource = 4; // page p is firstPageResource + p - 1
constexpr int headerResource = 11;
constexpr int fixedModulesResource = 12;
constexpr int numResources = 13;

struct Resource
{
    const void* data = nullptr;
    int size = 0;
};

// An empty resource for a number outside 0-12.
Resource get (int number) noexcept;

// The image of resource 1-12 from JUCE's image cache (decoded once); invalid when it cannot be decoded.
juce::Image image (int number);

// A new typeface made from resource 0.
juce::Typeface::Ptr dmSansTypeface();
} // namespace subrava::resources
