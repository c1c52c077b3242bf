/*
 * Sets up the process-wide environment for GUI tests and runs the JUCE message loop on their
 * behalf. temporaryHome creates its folder once per process, points HOME at it and drops
 * XDG_CONFIG_HOME, so that user paths resolve inside the folder. ensureGuiTestEnvironment
 * redirects HOME before starting JUCE. The loop helpers run the message loop in 5 ms slices, and
 * writeSnapshot saves images as PNG files.
 */
#include "support/GuiTestSupport.h"

#include "support/JuceTestEnvironment.h"

#include <cstdlib>

namespace subrava::test
{
juce::File temporaryHome()
{
    static const juce::File home = [] {
        // createTempFile only picks an unused name; createDirectory turns that name into a folder.
        auto folder = juce::File::createTempFile ("home");
        folder.createDirectory();
        ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        ::unsetenv ("XDG_CONFIG_HOME");
        return folder;
    }();

    return home;
}

void ensureGuiTestEnvironment()
{
    temporaryHome();
    ensureJuceInitialised();
}

void runDispatchLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool runDispatchLoopUntil (const std::function<bool()>& done, int timeoutMilliseconds)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    // done is checked before the first slice, so a condition that already holds returns true at
    // once, even with a zero timeout.
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;

        runDispatchLoop (5);
    }

    return true;
}

juce::File writeSnapshot (const juce::Image& image, const juce::String& name)
{
    const juce::File folder (SUBRAVA_SNAPSHOT_DIR);
    folder.createDirectory();
    auto file = folder.getChildFile (name + ".png");
    // JUCE's FileOutputStream appends to an existing file, so an old snapshot is deleted first.
    file.deleteFile();

    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;

    // If the stream cannot be opened, the path is still returned with nothing written to it.
    if (stream.openedOk())
        png.writeImageToStream (image, stream);

    return file;
}
} // namespace subrava::test
