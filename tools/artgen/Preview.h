#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace subrava::artgen
{
// The art layers by resource number; entry 0 (the font) stays empty.
using ArtLayers = std::array<juce::Image, 13>;

// The window as the editor paints it at pixelWidth x (pixelWidth * 10 / 16): background, header,
// fixed modules, side captions and the page's overlay, each stretched to the window, and with
// withPopup the pop-up panel's art over the whole window.
juce::Image composeWindow (const ArtLayers& layers, int page, int pixelWidth, bool withPopup);

// Writes, into folder, for each page and at 960 x 600 and 1920 x 1200: the window with the
// control rectangles of the layout drawn over it semi-transparently (page<p>_layout_<size>.png),
// and the window with its controls drawn roughly as their looks draw them (page<p>_<size>.png);
// the same two for the pop-up open over page 7 (popup_page7_...). Returns the files written.
juce::Array<juce::File> writePreviews (const ArtLayers& layers, const juce::File& folder);
} // namespace subrava::artgen
