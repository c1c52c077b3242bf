#pragma once

#include "ui/UiTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Helpers for the display tests: painting into images, looking at the ink, counting repaints.
namespace subrava::test
{
// The window's backdrop behind the displays, for pictures meant for people.
inline const juce::Colour darkBackground { 0xFF141518 };

// Sizes the component and paints it into a new image (transparent unless a background is given).
inline juce::Image render (juce::Component& component, int width, int height,
                           juce::Colour background = juce::Colours::transparentBlack)
{
    component.setSize (width, height);
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);

    if (! background.isTransparent())
        g.fillAll (background);

    component.paint (g);
    return image;
}

// A colour as an ARGB image gives it back after storing it premultiplied.
inline juce::Colour asStored (juce::Colour colour)
{
    juce::Image pixel (juce::Image::ARGB, 1, 1, true);
    pixel.setPixelAt (0, 0, colour);
    return pixel.getPixelAt (0, 0);
}

// The smallest rectangle holding every pixel that is not fully transparent (empty when none is).
inline juce::Rectangle<int> inkBounds (const juce::Image& image)
{
    juce::Rectangle<int> bounds;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
                bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                          : bounds.getUnion (juce::Rectangle<int> (x, y, 1, 1));

    return bounds;
}

inline bool hasInk (const juce::Image& image, juce::Rectangle<int> area)
{
    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            if (image.getBounds().contains (x, y) && image.getPixelAt (x, y).getAlpha() > 0)
                return true;

    return false;
}

inline bool isBlank (const juce::Image& image) { return ! hasInk (image, image.getBounds()); }

// Counts the repaints a component asks for. Repaint requests reach an installed cached image only
// while the component is visible, so the probe makes it visible.
class RepaintProbe
{
public:
    explicit RepaintProbe (juce::Component& component)
    {
        component.setVisible (true);
        component.setCachedComponentImage (new Counter (count));
        *count = 0; // installing it asked for one
    }

    int repaints() const { return *count; }

private:
    struct Counter : juce::CachedComponentImage
    {
        explicit Counter (std::shared_ptr<int> c) : counted (std::move (c)) {}

        void paint (juce::Graphics&) override {}
        bool invalidateAll() override
        {
            ++*counted;
            return false;
        }
        bool invalidate (const juce::Rectangle<int>&) override
        {
            ++*counted;
            return false;
        }
        void releaseResources() override {}

        std::shared_ptr<int> counted;
    };

    std::shared_ptr<int> count = std::make_shared<int> (0);
};
} // namespace subrava::test
