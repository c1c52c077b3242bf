// subrava-artgen: draws the editor window's art (resources 1-12) from the editor's layout table and
// writes it as PNG, plus previews of the whole window on every page for people to look at.
//
//   subrava-artgen [--resources <folder>] [--preview <folder>] [--width <pixels>]
//
// --resources writes the twelve images under their resource file names (scripts/art.sh points it at
// src/resources); --preview writes the window previews; --width is the art's width (1920 by default,
// twice the window's).

#include "Artwork.h"
#include "Preview.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <exception>

namespace
{
using namespace subrava::artgen;

bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream) && (stream.flush(), stream.getStatus().wasOk());
}

int usage()
{
    std::fprintf (stderr, "usage: subrava-artgen [--resources <folder>] [--preview <folder>] [--width <pixels>]\n");
    return 2;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::File resourceFolder, previewFolder;
    int width = 1920;

    for (int i = 1; i < argc; ++i)
    {
        const juce::String option (argv[i]);

        if (i + 1 >= argc)
            return usage();

        const juce::String value (argv[++i]);

        if (option == "--resources")
            resourceFolder = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (option == "--preview")
            previewFolder = juce::File::getCurrentWorkingDirectory().getChildFile (value);
        else if (option == "--width" && value.containsOnly ("0123456789") && value.getIntValue() >= 160)
            width = value.getIntValue() / 16 * 16;
        else
            return usage();
    }

    if (resourceFolder == juce::File() && previewFolder == juce::File())
        return usage();

    ArtLayers layers;

    for (const auto& resource : artResources)
    {
        juce::Image image;

        try
        {
            image = drawArtResource (resource.number, width);
        }
        catch (const std::exception& e)
        {
            std::fprintf (stderr, "subrava-artgen: %s: %s\n", resource.fileName, e.what());
            return 1;
        }

        if (resourceFolder != juce::File())
        {
            const auto file = resourceFolder.getChildFile (resource.fileName);

            if (! resourceFolder.createDirectory() || ! writePng (image, file))
            {
                std::fprintf (stderr, "subrava-artgen: cannot write %s\n", file.getFullPathName().toRawUTF8());
                return 1;
            }

            // The previews show what the plug-in will decode, not the canvas before encoding.
            image = juce::ImageFileFormat::loadFrom (file);
        }

        layers[(size_t) resource.number] = image;
    }

    if (previewFolder != juce::File())
        for (const auto& file : writePreviews (layers, previewFolder))
            std::printf ("%s\n", file.getFullPathName().toRawUTF8());

    return 0;
}
