// Pictures of the whole window on every page for people to look at (<build>/snapshots), with settings
// away from their defaults and a bass line played through the processor, so that the meters, the
// spectrum and the module displays show something.

#include "editor/EditorTesting.h"

#include <cmath>

using namespace subrava;
using namespace subrava::test;

namespace
{
// A bass line of a few notes with some upper harmonics, block by block.
class BassLine
{
public:
    void fill (juce::AudioBuffer<float>& block)
    {
        constexpr double notes[] { 55.0, 55.0, 73.42, 82.41 };

        for (int i = 0; i < block.getNumSamples(); ++i, ++sample)
        {
            const auto frequency = notes[(sample / 12000) % 4];
            phase = std::fmod (phase + juce::MathConstants<double>::twoPi * frequency / 48000.0, juce::MathConstants<double>::twoPi);
            const auto envelope = 1.0 - 0.6 * (double) (sample % 12000) / 12000.0;
            const auto value = (float) (envelope * (0.45 * std::sin (phase) + 0.15 * std::sin (2.0 * phase) + 0.08 * std::sin (5.0 * phase)));

            for (int c = 0; c < block.getNumChannels(); ++c)
                block.setSample (c, i, value);
        }
    }

private:
    double phase = 0.0;
    juce::int64 sample = 0;
};
} // namespace

class EditorSnapshots : public EditorTest
{
protected:
    // Plays `blocks` blocks of the bass line with the window's timers running in between, as they would,
    // then lets the displays catch up.
    void playBassLine (int blocks)
    {
        juce::AudioBuffer<float> block (2, 512);

        for (int i = 0; i < blocks; ++i)
        {
            bass.fill (block);
            harness.process (block);

            if (i % 4 == 3)
                runDispatchLoop (10);
        }

        runDispatchLoop (40);
    }

    BassLine bass;
};

TEST_F (EditorSnapshots, WindowOnEveryPage)
{
    const std::pair<const char*, float> settings[] {
        { "input", 3.5f },
        { "mix", 85.0f },
        { "output", -2.25f },
        { "monoFreq", 95.0f },
        { "quality", 0.0f },
        { "phase", 1.0f },
        { "oversample", 1.0f },
        { "analog", 1.0f },
        { "bassStackMix", 70.0f },
        { "bassStackOct", 2.0f },
        { "bassStackIn", -3.5f },
        { "subEngineMix", 60.0f },
        { "subEngineSpd", 200.0f },
        { "wobblerMix", 65.0f },
        { "wobblerRate", 2.5f },
        { "rumblerMix", 45.0f },
        { "rumblerRate", 6.0f },
        { "shakerMix", 80.0f },
        { "shakerRate", 1.2f },
        { "warmthPre", 35.0f },
        { "phasedAngle", -180.0f },
        { "toneLvl", 60.0f },
        { "bitCrushBit", 8.0f },
        { "tapeMix", 50.0f },
        { "widthAmt", 75.0f },
        { "loPassFreq", 12000.0f },
        { "fetCompThrs", -60.0f },
        { "optoCompPeak", 72.0f },
        { "limitThrs", -6.0f },
    };

    for (const auto& [id, value] : settings)
        harness.set (id, value);

    harness.settle();
    auto& e = openEditor();
    e.setVisible (true);

    for (int page = 1; page <= numPages; ++page)
    {
        harness.set (pageNumID, (float) page);
        e.updatePageVisibility();
        playBassLine (48); // half a second

        const auto picture = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f);
        EXPECT_EQ (picture.getBounds(), juce::Rectangle<int> (0, 0, 960, 600));
        EXPECT_TRUE (writeSnapshot (picture, "window_page_" + juce::String (page)).existsAsFile());

        // The same with every label of the page showing, as if each knob were hovered, at twice the size.
        for (auto& label : e.hoverLabels)
            if (label->isVisible())
                label->setAlpha (1.0f);

        writeSnapshot (e.createComponentSnapshot (e.getLocalBounds(), true, 2.0f), "window_page_" + juce::String (page) + "_labels_2x");
        e.updatePageVisibility();
    }

    // Typing into the read-outs: the text editors over the panel and over the white box.
    for (auto* label : { &e.inputValueLabel, &e.monoFreqLabel })
    {
        label->showEditor();
        writeSnapshot (e.createComponentSnapshot (e.getLocalBounds(), true, 2.0f),
                       label == &e.monoFreqLabel ? "window_typing_mono_freq_2x" : "window_typing_input_2x");
        label->hideEditor (true);
    }
}

// The window with the module pop-up open on page 7, opened through its gear buttons: the FET Comp
// (slot 0, the fullest panel) and the Limit (slot 2), over the window's art and spectrum.
TEST_F (EditorSnapshots, WindowWithTheModulePanelOpen)
{
    for (const auto& [id, value] : std::initializer_list<std::pair<const juce::String*, float>> {
             { &pageNumID, 7.0f }, { &fetCompAttID, 2.5f }, { &fetCompRatioID, 2.0f }, { &fetCompMonoSplitID, 1.0f }, { &limitMonoSplitID, 1.0f }, { &mixID, 85.0f } })
        harness.set (*id, value);

    auto& e = openEditor();
    e.setVisible (true);

    for (const auto& [button, name] : { std::pair { 2, "window_page_7_popup_slot_0_fet_comp" },
                                        std::pair { 4, "window_page_7_popup_slot_2_limit" } })
    {
        clickButton (e.popupButtons[(size_t) button]);
        ASSERT_TRUE (e.fxModulePopup->isPanelOpen());
        playBassLine (24);

        const auto picture = e.createComponentSnapshot (e.getLocalBounds(), true, 1.0f);
        EXPECT_TRUE (writeSnapshot (picture, name).existsAsFile());
        writeSnapshot (e.createComponentSnapshot (e.getLocalBounds(), true, 2.0f), juce::String (name) + "_2x");

        // The window's own controls are hidden under the panel.
        EXPECT_FALSE (e.knobs[0].isVisible());
        clickButton (e.fxModulePopup->getCloseButton());
    }
}
