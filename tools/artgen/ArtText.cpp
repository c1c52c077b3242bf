/*
 * Turns designer-style text styles into JUCE fonts and draws single lines of text as filled
 * outlines placed by their ink. capHeightRatio measures a face's capital height per unit of font
 * height, and fontFor divides the style's capital height by it. textOutline, textWidth and both
 * draw functions all lay text out through fontFor, so measuring and drawing agree.
 */
#include "ArtText.h"

#include "ArtGenFonts.h"
#include "resources/EmbeddedResources.h"

#include <array>

namespace subrava::artgen
{
namespace
{
juce::Typeface::Ptr typefaceFor (Weight weight)
{
    // The array is built on first use. Its order must match Weight's enumerators, because the
    // weight's value is the index.
    static const std::array<juce::Typeface::Ptr, 4> typefaces {
        resources::dmSansTypeface(),
        juce::Typeface::createSystemTypefaceFor (ArtGenFonts::DMSans_500Medium_ttf, (size_t) ArtGenFonts::DMSans_500Medium_ttfSize),
        juce::Typeface::createSystemTypefaceFor (ArtGenFonts::DMSans_600SemiBold_ttf, (size_t) ArtGenFonts::DMSans_600SemiBold_ttfSize),
        juce::Typeface::createSystemTypefaceFor (ArtGenFonts::DMSans_700Bold_ttf, (size_t) ArtGenFonts::DMSans_700Bold_ttfSize),
    };

    return typefaces[(size_t) weight];
}

// Capital height per unit of JUCE font height, measured on the face's own "H".
float capHeightRatio (Weight weight)
{
    // Measures at a large reference height; the ratio does not depend on it.
    const auto font = juce::Font (typefaceFor (weight)).withHeight (100.0f);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, "H", 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath (outline);
    // For example, an "H" outline 70 tall at height 100 gives a ratio of 0.7.
    return outline.getBounds().getHeight() / 100.0f;
}
} // namespace

juce::Font fontFor (const TextStyle& style)
{
    // A capHeight of 7 with a ratio of 0.7 needs a font height of 10.
    const auto height = style.capHeight / capHeightRatio (style.weight);
    // JUCE's extra kerning is a fraction of the font height; the style's tracking one of the cap height.
    return juce::Font (typefaceFor (style.weight))
        .withHeight (height)
        .withExtraKerningFactor (style.tracking * style.capHeight / height);
}

juce::Path textOutline (const juce::String& text, const TextStyle& style)
{
    juce::GlyphArrangement glyphs;
    // addLineOfText puts the baseline at the y given, here 0.
    glyphs.addLineOfText (fontFor (style), text, 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath (outline);
    return outline;
}

float textWidth (const juce::String& text, const TextStyle& style)
{
    // Uses ink bounds, not the advance width, so side bearings and trailing letter spacing don't
    // count.
    return textOutline (text, style).getBounds().getWidth();
}

void drawTextFromLeft (juce::Graphics& g, const juce::String& text, const TextStyle& style, float left,
                       float centreY, float pixelScale)
{
    const auto outline = textOutline (text, style);
    // Capitals span from baseline - capHeight up to the baseline, so the baseline sits half a
    // capital below centreY, rounded to whole device pixels. With centreY 100.1, capHeight 5.4 and
    // scale 2, 102.8 becomes 205.6 pixels, which rounds to 206, giving a baseline of 103.
    const auto baseline = std::round ((centreY + 0.5f * style.capHeight) * pixelScale) / pixelScale;
    // Subtracting the ink's left bound makes the first glyph's ink, not its origin, start at left,
    // also on the pixel grid.
    const auto x = std::round ((left - outline.getBounds().getX()) * pixelScale) / pixelScale;
    g.fillPath (outline, juce::AffineTransform::translation (x, baseline));
}

void drawText (juce::Graphics& g, const juce::String& text, const TextStyle& style, juce::Point<float> centre,
               float pixelScale)
{
    // Centres the text by starting its ink half its width to the left of centre.
    drawTextFromLeft (g, text, style, centre.x - 0.5f * textWidth (text, style), centre.y, pixelScale);
}
} // namespace subrava::artgen
