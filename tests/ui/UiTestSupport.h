#pragma once

#include "support/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace subrava::test
{
// A fixture base that brings up JUCE's GUI support before any member component is built.
struct GuiTestEnvironmentFirst
{
    GuiTestEnvironmentFirst() { ensureGuiTestEnvironment(); }
};

// A mouse event from the main mouse at `position` (local to `component`), as JUCE would deliver it.
inline juce::MouseEvent mouseEventFor (juce::Component& component, juce::Point<float> position = {})
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             {},
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             position,
             now,
             1,
             false };
}

// A press and release of the main mouse at `position`, delivered straight to the component's handlers
// (many of which are protected in their classes).
inline void click (juce::Component& component, juce::Point<float> position)
{
    const auto event = mouseEventFor (component, position);
    component.mouseDown (event);
    component.mouseUp (event);
}

// The component and its children painted into a transparent image of its size.
inline juce::Image render (juce::Component& component)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
    juce::Graphics g (image);
    component.paintEntireComponent (g, true);
    return image;
}

// For people to look at: the component enlarged `zoom` times over a dark panel colour.
inline juce::Image presentable (juce::Component& component, float zoom = 4.0f)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, juce::roundToInt ((float) component.getWidth() * zoom)),
                       juce::jmax (1, juce::roundToInt ((float) component.getHeight() * zoom)), true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xff3a3f4a));
    g.addTransform (juce::AffineTransform::scale (zoom));
    component.paintEntireComponent (g, true);
    return image;
}

// A transparent image with `paint` run on it.
template <typename PaintFunction>
juce::Image renderWith (int width, int height, PaintFunction&& paint)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    paint (g);
    return image;
}

// A three-item menu drawn by `look`, the second item highlighted and ticked, with a separator below,
// enlarged three times: a picture of a look's menu for people.
inline juce::Image renderSampleMenu (juce::LookAndFeel& look, const juce::StringArray& items)
{
    return renderWith (600, 246, [&] (juce::Graphics& g) {
        g.addTransform (juce::AffineTransform::scale (3.0f));
        look.drawPopupMenuBackground (g, 200, 82);

        for (int i = 0; i < items.size(); ++i)
            look.drawPopupMenuItem (g, { 1, 1 + 24 * i, 198, 24 }, false, true, i == 1, i == 1, false, items[i], {},
                                    nullptr, nullptr);

        look.drawPopupMenuItem (g, { 1, 73, 198, 8 }, true, true, false, false, false, {}, {}, nullptr, nullptr);
    });
}

inline bool imagesEqual (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

inline bool isFullyTransparent (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;

    return true;
}

// Pixels inside `area` that are nearly opaque black.
inline int countDarkPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            count += c.getAlpha() > 200 && c.getBrightness() < 0.3f ? 1 : 0;
        }

    return count;
}

// Tolerant colour check for anti-aliased or interior pixels: each ARGB channel within `tolerance`.
inline ::testing::AssertionResult colourNear (juce::Colour actual, juce::Colour expected, int tolerance = 0)
{
    const auto near = [tolerance] (int a, int b) { return std::abs (a - b) <= tolerance; };

    if (near (actual.getAlpha(), expected.getAlpha()) && near (actual.getRed(), expected.getRed())
        && near (actual.getGreen(), expected.getGreen()) && near (actual.getBlue(), expected.getBlue()))
        return ::testing::AssertionSuccess();

    return ::testing::AssertionFailure() << "colour " << actual.toDisplayString (true) << ", expected "
                                         << expected.toDisplayString (true) << " (tolerance " << tolerance << ")";
}
} // namespace subrava::test
