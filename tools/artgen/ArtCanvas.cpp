/*
 * Implements the canvas's pixel work: a separable three-pass box blur for single-channel images,
 * and the two shadows built on it. Each shadow finds its pixel rectangle with pixelArea. It paints
 * a white silhouette into its own single-channel mask, in pixels offset to that rectangle, and
 * blurs it with a sigma of blurRadius times scale. The mask then serves as alpha while the shadow
 * colour is drawn onto the layer image.
 */
#include "ArtCanvas.h"

#include <cmath>
#include <vector>

namespace subrava::artgen
{
namespace
{
// One box blur of radius r along a line of n values `stride` apart, edges extended.
void boxBlurLine (juce::uint8* data, int n, int stride, int r, std::vector<int>& line)
{
    // line holds a copy of the source values, so the sliding sum reads unblurred inputs while data
    // is overwritten in place. Passing the same vector on every call reuses its storage.
    line.resize ((size_t) n);

    for (int i = 0; i < n; ++i)
        line[(size_t) i] = data[i * stride];

    // Indices outside 0..n-1 clamp to the nearest end, which is how the edges are extended.
    const auto at = [&] (int i) { return line[(size_t) juce::jlimit (0, n - 1, i)]; };
    const int width = 2 * r + 1;
    int sum = 0;

    // Primes the window sum for position 0 with values -r..r; those left of the start clamp to the
    // first value.
    for (int i = -r; i <= r; ++i)
        sum += at (i);

    for (int i = 0; i < n; ++i)
    {
        // Adding width / 2 before the integer division rounds to nearest: with width 3, a sum of
        // 10 gives 3 and 11 gives 4.
        data[i * stride] = (juce::uint8) ((sum + width / 2) / width);
        // Slides the window one step by adding the value that enters on the right and removing the
        // one that leaves on the left.
        sum += at (i + r + 1) - at (i - r);
    }
}
} // namespace

void blurSingleChannel (juce::Image& image, float sigma)
{
    // A zero or negative sigma leaves the image untouched.
    if (sigma <= 0.0f)
        return;

    // Three box passes of these radii give a Gaussian of about this sigma.
    const auto ideal = std::sqrt (12.0f * sigma * sigma / 3.0f + 1.0f);
    // lower is the odd box width at or just below ideal, and upper is the next odd width. numLower
    // passes use lower and the rest use upper, so the three variances add up to about sigma
    // squared. For sigma 2, ideal is about 4.12, lower is 3 and upper is 5; numLower rounds 1.5 to
    // 2, giving radii 1, 1 and 2.
    auto lower = (int) std::floor (ideal);
    if (lower % 2 == 0)
        --lower;
    const auto upper = lower + 2;
    const auto numLower = (int) std::round ((12.0f * sigma * sigma - 3.0f * (float) (lower * lower) - 12.0f * (float) lower - 9.0f)
                                            / (-4.0f * (float) lower - 4.0f));

    juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readWrite);
    std::vector<int> line;

    for (int pass = 0; pass < 3; ++pass)
    {
        // A box of odd width w has radius (w - 1) / 2, and a radius of 0 is skipped. For sigma
        // 0.5, lower is 1 for all three passes, so the image is left as it was.
        const auto r = ((pass < numLower ? lower : upper) - 1) / 2;

        if (r <= 0)
            continue;

        // Each pass blurs every row and then every column before the next pass begins.
        for (int y = 0; y < bitmap.height; ++y)
            boxBlurLine (bitmap.getLinePointer (y), bitmap.width, bitmap.pixelStride, r, line);

        // Columns step by lineStride, starting from each column's top pixel.
        for (int x = 0; x < bitmap.width; ++x)
            boxBlurLine (bitmap.getPixelPointer (x, 0), bitmap.height, bitmap.lineStride, r, line);
    }
}

// The height keeps the window's 16:10 shape, and scale maps the 960-wide window coordinates to
// pixels: 1920 gives a 1920 x 1200 image with a scale of 2.
ArtCanvas::ArtCanvas (int pixelWidth)
    : image (juce::Image::ARGB, pixelWidth, pixelWidth * 10 / 16, true),
      scale ((float) pixelWidth / 960.0f)
{
}

juce::Rectangle<int> ArtCanvas::pixelArea (const juce::Path& shape, float margin) const
{
    // The margin is in window pixels and is added before scaling. The result is clipped to the
    // image, so a shape lying wholly off the canvas gives an empty rectangle.
    return shape.getBounds()
        .expanded (margin)
        .transformedBy (juce::AffineTransform::scale (scale))
        .getSmallestIntegerContainer()
        .getIntersection (image.getBounds());
}

void ArtCanvas::dropShadow (const juce::Path& shape, juce::Colour colour, float blurRadius,
                            juce::Point<float> offset, float spread)
{
    auto moved = shape;
    moved.applyTransform (juce::AffineTransform::translation (offset));

    // The margin leaves room for three blur radii beyond the silhouette, where the blurred edge
    // fades out, plus the spread and two more pixels.
    const auto area = pixelArea (moved, 3.0f * blurRadius + spread + 2.0f);
    if (area.isEmpty())
        return;

    juce::Image mask (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);
    {
        juce::Graphics g (mask);
        // This maps window coordinates into the mask so that the mask's origin lines up with
        // area's top-left pixel.
        g.addTransform (juce::AffineTransform::scale (scale).translated ((float) -area.getX(), (float) -area.getY()));
        g.setColour (juce::Colours::white);
        g.fillPath (moved);

        // Stroking the outline at width 2 x spread adds spread on each side of the edge, so the
        // silhouette grows by spread.
        if (spread > 0.0f)
            g.strokePath (moved, juce::PathStrokeType (2.0f * spread, juce::PathStrokeType::curved));
    }

    blurSingleChannel (mask, blurRadius * scale);

    juce::Graphics g (image);
    g.setColour (colour);
    // With the last argument true, the mask's values act as alpha for the current colour, so the
    // shadow is tinted by colour and scaled by its alpha.
    g.drawImageAt (mask, area.getX(), area.getY(), true);
}

void ArtCanvas::innerShadow (const juce::Path& shape, juce::Colour colour, float blurRadius, juce::Point<float> offset)
{
    const auto area = pixelArea (shape, 1.0f);
    if (area.isEmpty())
        return;

    // The mask reaches past the shape by the blur's reach plus the whole offset, in pixels, so the
    // blurred band just inside the shape's edge is not cut off by the mask's border.
    const auto margin = (int) std::ceil ((3.0f * blurRadius + std::abs (offset.x) + std::abs (offset.y)) * scale) + 2;
    const auto maskArea = area.expanded (margin);

    // The outside of the moved shape, blurred, then kept only inside the shape itself.
    juce::Image mask (juce::Image::SingleChannel, maskArea.getWidth(), maskArea.getHeight(), true);
    {
        juce::Graphics g (mask);
        // The offset is applied before scaling, so it is in window pixels, and the shape lands in
        // mask coordinates moved by that offset.
        g.addTransform (juce::AffineTransform::translation (offset)
                            .scaled (scale)
                            .translated ((float) -maskArea.getX(), (float) -maskArea.getY()));
        g.setColour (juce::Colours::white);
        g.fillPath (shape);
    }
    {
        // Inverting makes everything outside the moved shape white. With an offset of (0, 1.5),
        // that leaves a white band inside the original shape along its top edge.
        juce::Image::BitmapData bitmap (mask, juce::Image::BitmapData::readWrite);
        for (int y = 0; y < bitmap.height; ++y)
            for (int x = 0; x < bitmap.width; ++x)
            {
                auto* p = bitmap.getPixelPointer (x, y);
                *p = (juce::uint8) (255 - *p);
            }
    }

    blurSingleChannel (mask, blurRadius * scale);

    juce::Graphics g (image);
    g.saveState();
    // Clipping to the unmoved shape keeps only the part of the blurred outside that falls within
    // the shape. saveState and restoreState keep the clip from reaching later drawing through g.
    g.reduceClipRegion (shape, juce::AffineTransform::scale (scale));
    g.setColour (colour);
    g.drawImageAt (mask, maskArea.getX(), maskArea.getY(), true);
    g.restoreState();
}
} // namespace subrava::artgen
