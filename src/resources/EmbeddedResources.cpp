/*
 * Maps the fixed resource numbers to the arrays compiled in as BinaryData. get returns an empty
 * resource for numbers outside 0-12. image decodes numbers 1-12 through JUCE's image cache.
 * dmSansTypeface builds a typeface from number 0.
 */
#include "resources/EmbeddedResources.h"

#include "BinaryData.h"

namespace subrava::resources
{
Resource get (int number) noexcept
{
    // The cases must stay in step with the numbering constants in the header.
    switch (number)
    {
        case 0:
            return { BinaryData::DMSans_400Regular_ttf, BinaryData::DMSans_400Regular_ttfSize };
        case 1:
            return { BinaryData::popup_panel_png, BinaryData::popup_panel_pngSize };
        case 2:
            return { BinaryData::side_captions_png, BinaryData::side_captions_pngSize };
        case 3:
            return { BinaryData::background_png, BinaryData::background_pngSize };
        case 4:
            return { BinaryData::page_1_png, BinaryData::page_1_pngSize };
        case 5:
            return { BinaryData::page_2_png, BinaryData::page_2_pngSize };
        case 6:
            return { BinaryData::page_3_png, BinaryData::page_3_pngSize };
        case 7:
            return { BinaryData::page_4_png, BinaryData::page_4_pngSize };
        case 8:
            return { BinaryData::page_5_png, BinaryData::page_5_pngSize };
        case 9:
            return { BinaryData::page_6_png, BinaryData::page_6_pngSize };
        case 10:
            return { BinaryData::page_7_png, BinaryData::page_7_pngSize };
        case 11:
            return { BinaryData::header_png, BinaryData::header_pngSize };
        case 12:
            return { BinaryData::fixed_modules_png, BinaryData::fixed_modules_pngSize };
        default:
            return {};
    }
}

juce::Image image (int number)
{
    const auto resource = get (number);

    // Number 0 is the font, not an image, so it yields an invalid image, as does any unknown
    // number.
    if (number == fontResource || resource.data == nullptr)
        return {};

    // The cache decodes the data once; later calls for the same data return the cached image.
    return juce::ImageCache::getFromMemory (resource.data, resource.size);
}

juce::Typeface::Ptr dmSansTypeface()
{
    const auto font = get (fontResource);
    // Each call creates a new typeface from the same font data.
    return juce::Typeface::createSystemTypefaceFor (font.data, (size_t) font.size);
}
} // namespace subrava::resources
