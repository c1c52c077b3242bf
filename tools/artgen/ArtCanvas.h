#pragma once

#include <juce_graphics/juce_graphics.h>

namespace subrava::artgen
{
// One layer of window art, drawn at a multiple of the window's size. Everything is drawn in window
// coordinates (960 x 600); the canvas scales it to its pixels, so the art follows the layout table
// whatever resolution it is stored at.
class ArtCanvas
{
public:
    // A transparent canvas of pixelWidth x (pixelWidth * 10 / 16) pixels.
    explicit ArtCanvas (int pixelWidth);

    juce::Image& getImage() noexcept { return image; }
    float getScale() const noexcept { return scale; }

    // Runs draw (juce::Graphics&) with a context in window coordinates.
    template <typename DrawFunction>
    void draw (DrawFunction&& drawFunction)
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        drawFunction (g);
    }

    // A soft shadow cast by shape: its blurred silhouette, moved by offset and grown by spread
    // (window pixels), under whatever is drawn next.
    void dropShadow (const juce::Path& shape, juce::Colour colour, float blurRadius,
                     juce::Point<float> offset = {}, float spread = 0.0f);

    // Shadow inside shape, as if shape were a hole lit from the direction opposite to offset.
    void innerShadow (const juce::Path& shape, juce::Colour colour, float blurRadius, juce::Point<float> offset);

    // A window coordinate rounded to the canvas's pixel grid.
    float snap (float windowCoordinate) const noexcept { return std::round (windowCoordinate * scale) / scale; }

private:
    juce::Rectangle<int> pixelArea (const juce::Path& shape, float margin) const;

    juce::Image image;
    float scale;
};

// Gaussian-like blur of a single-channel image (three box passes), edges extended.
void blurSingleChannel (juce::Image& image, float sigma);
} // namespace subrava::artgen
