// The committed window art must be exactly what the generator draws from the current layout table:
// the test runs subrava-artgen into <build>/art (with the window previews, for people to look at)
// and compares the decoded pixels with src/resources.

#include "Artwork.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace
{
const juce::File outputFolder (SUBRAVA_ART_OUTPUT_DIR);
const juce::File committedFolder (SUBRAVA_RESOURCE_DIR);

// Runs the generator; returns what it printed when it failed, else an empty string.
juce::String runGenerator()
{
    outputFolder.deleteRecursively();

    juce::ChildProcess generator;
    const juce::StringArray command { SUBRAVA_ARTGEN,
                                      "--resources", outputFolder.getChildFile ("resources").getFullPathName(),
                                      "--preview", outputFolder.getChildFile ("preview").getFullPathName() };

    if (! generator.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return "could not start " SUBRAVA_ARTGEN;

    const auto output = generator.readAllProcessOutput();
    generator.waitForProcessToFinish (120000);
    return generator.getExitCode() == 0 ? juce::String() : "exit code " + juce::String (generator.getExitCode()) + ": " + output;
}

struct Difference
{
    int pixels = 0;
    int largestChannelStep = 0;
};

Difference compare (const juce::Image& a, const juce::Image& b)
{
    Difference difference;
    const juce::Image::BitmapData bitmapA (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData bitmapB (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto pa = bitmapA.getPixelColour (x, y).getPixelARGB();
            const auto pb = bitmapB.getPixelColour (x, y).getPixelARGB();

            if (pa.getNativeARGB() != pb.getNativeARGB())
            {
                ++difference.pixels;
                for (auto [ca, cb] : { std::pair { pa.getAlpha(), pb.getAlpha() }, std::pair { pa.getRed(), pb.getRed() },
                                       std::pair { pa.getGreen(), pb.getGreen() }, std::pair { pa.getBlue(), pb.getBlue() } })
                    difference.largestChannelStep = std::max (difference.largestChannelStep, std::abs ((int) ca - (int) cb));
            }
        }

    return difference;
}
} // namespace

// One run of the generator (it takes a few seconds) serves both checks.
TEST (Artwork, CommittedImagesAreTheGeneratorsOutputAndPreviewsAreWritten)
{
    ASSERT_EQ (runGenerator(), "");

    for (const auto& resource : subrava::artgen::artResources)
    {
        SCOPED_TRACE (resource.fileName);
        const auto generated = juce::ImageFileFormat::loadFrom (outputFolder.getChildFile ("resources").getChildFile (resource.fileName));
        const auto committed = juce::ImageFileFormat::loadFrom (committedFolder.getChildFile (resource.fileName));

        ASSERT_TRUE (generated.isValid());
        ASSERT_TRUE (committed.isValid());
        ASSERT_EQ (committed.getBounds(), generated.getBounds());
        EXPECT_EQ (committed.hasAlphaChannel(), generated.hasAlphaChannel());

        const auto difference = compare (committed, generated);
        EXPECT_EQ (difference.pixels, 0) << "pixels differ by up to " << difference.largestChannelStep
                                         << " per channel: run scripts/art.sh and commit src/resources";
    }

    // The window on every page and with the pop-up open, with and without the layout's rectangles.
    juce::StringArray names;
    for (int page = 1; page <= 7; ++page)
        names.add ("page" + juce::String (page));
    names.add ("popup_page7");

    for (const auto& name : names)
        for (const auto* kind : { "_", "_layout_" })
            for (const auto* size : { "960x600", "1920x1200" })
            {
                const auto file = outputFolder.getChildFile ("preview").getChildFile (name + kind + size + ".png");
                SCOPED_TRACE (file.getFullPathName());
                const auto image = juce::ImageFileFormat::loadFrom (file);
                ASSERT_TRUE (image.isValid());
                EXPECT_EQ (juce::String (image.getWidth()) + "x" + juce::String (image.getHeight()), size);
            }
}
