#include <gtest/gtest.h>

#include "resources/EmbeddedResources.h"
#include "support/GuiTestSupport.h"
#include "support/ProcessorHarness.h"
#include "ui/visualizers/VisualizerTesting.h"
#include "ui/visualizers/WiredDisplays.h"

#include <cmath>

using namespace subrava::test;

namespace
{
// A bass line for the engine to work on: a 110 Hz tone with a few harmonics, some air above it.
juce::AudioBuffer<float> bassLine (int samples, double rate)
{
    juce::AudioBuffer<float> buffer (2, samples);
    juce::Random random (3);

    for (int i = 0; i < samples; ++i)
    {
        const double t = (double) i / rate;
        const double phase = juce::MathConstants<double>::twoPi * 110.0 * t;
        const auto value = (float) (0.45 * std::sin (phase) + 0.2 * std::sin (2.0 * phase) + 0.1 * std::sin (3.0 * phase)
                                    + 0.05 * std::sin (juce::MathConstants<double>::twoPi * 2500.0 * t))
                           + 0.02f * (random.nextFloat() - 0.5f);
        buffer.setSample (0, i, value);
        buffer.setSample (1, i, value);
    }

    return buffer;
}

// The window's background art at the window's size, as the displays sit on it.
juce::Image windowBackdrop()
{
    juce::Image backdrop (juce::Image::ARGB, 960, 600, true);
    juce::Graphics g (backdrop);
    g.fillAll (darkBackground);
    const auto art = subrava::resources::image (subrava::resources::backgroundResource);

    if (art.isValid())
        g.drawImage (art, backdrop.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);

    return backdrop;
}
} // namespace

// Pictures of every display at its size in the window, over the window's art, with a bass line running
// through the engine; for people to look at. Each display draws something over its well.
TEST (VisualizerSnapshots, EveryDisplayOverItsWellWithABassLineRunning)
{
    ensureGuiTestEnvironment();
    ProcessorHarness h;
    h.prepare (48000.0, 512);
    h.set (bassStackOctID, 2.0f);

    for (const auto* id : { &bassStackMixID, &subEngineMixID, &wobblerMixID, &rumblerMixID, &shakerMixID })
        h.set (*id, 70.0f);

    h.settle();
    h.render (bassLine (50000, 48000.0), 512); // stops the LFOs part of the way round

    WiredDisplays displays (h.processor());
    displays.feed();
    displays.tick();

    const auto backdrop = windowBackdrop();
    juce::Image window = backdrop.createCopy();
    juce::Image sheet (juce::Image::ARGB, 6 * 64 * 3, 4 * 64 * 3 + 120 * 3, true);
    juce::Graphics sheetGraphics (sheet);
    sheetGraphics.fillAll (darkBackground);
    sheetGraphics.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    int cell = 0;

    for (const auto& entry : displays.all())
    {
        const auto well = backdrop.getClippedImage (entry.bounds).createCopy();
        auto picture = well.createCopy();
        {
            juce::Graphics g (picture);
            entry.component->paint (g);
        }

        EXPECT_FALSE (imagesEqual (picture, well)) << entry.name;
        writeSnapshot (picture, juce::String ("visualizer_") + entry.name);

        if (entry.page <= 1)
        {
            juce::Graphics g (window);
            g.drawImageAt (picture, entry.bounds.getX(), entry.bounds.getY());
        }

        // Three times enlarged, pixel for pixel, on one sheet: the spectrum on top, then the modules.
        const auto target = entry.component == &displays.main
                                ? juce::Rectangle<int> (0, 0, 311 * 3, 103 * 3)
                                : juce::Rectangle<int> ((cell % 6) * 64 * 3, 120 * 3 + (cell / 6) * 64 * 3, 54 * 3, 54 * 3);

        if (entry.component != &displays.main)
            ++cell;

        sheetGraphics.drawImage (picture, target.toFloat());
    }

    writeSnapshot (window, "visualizers_page_1_in_window");
    writeSnapshot (sheet, "visualizers_enlarged");
}
