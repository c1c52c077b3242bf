// The window as a whole: its size, children, art, layout, the pop-up hand-over and its lifetime.

#include "editor/EditorLayout.h"
#include "editor/EditorTesting.h"
#include "resources/EmbeddedResources.h"

#include <cmath>

using namespace subrava;
using namespace subrava::test;

namespace
{
// Resolved from the user documents directory on each call, so it follows whatever HOME the test
// environment set; the preset test checks it lands inside the temporary home.
juce::File presetFolder()
{
    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("QM Subrava Presets");
}

// The art as the window would draw it without its cache: each layer stretched over the window, at
// `scale` device pixels per window pixel, over `backdrop`.
juce::Image stretchedArt (int page, float scale, juce::Colour backdrop)
{
    // The canvas is the window size times `scale`, rounded, and starts cleared: scale 2 gives 1920
    // by 1200 device pixels.
    juce::Image image (juce::Image::ARGB, juce::roundToInt (960.0f * scale), juce::roundToInt (600.0f * scale), true);
    juce::Graphics g (image);
    g.fillAll (backdrop);
    // The transform comes after fillAll so the backdrop covers every device pixel while the layers
    // are drawn in window coordinates of 960 by 600.
    g.addTransform (juce::AffineTransform::scale (scale));

    // Layers are drawn in this order, each over the ones before; only the last depends on the
    // page, so page 4 ends with layer 7.
    for (auto layer : { 3, 11, 12, 2, page + 3 })
        g.drawImage (resources::image (layer), juce::Rectangle<float> (0.0f, 0.0f, 960.0f, 600.0f), juce::RectanglePlacement::stretchToFit);

    // The caller compares this pixel by pixel with paintedWindow, so both must keep the same size,
    // backdrop and transform.
    return image;
}

// Builds the same canvas as stretchedArt but calls the editor's paint directly, so only the
// window's own drawing lands in the image and none of its children.
juce::Image paintedWindow (Editor& editor, float scale, juce::Colour backdrop)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (960.0f * scale), juce::roundToInt (600.0f * scale), true);
    juce::Graphics g (image);
    g.fillAll (backdrop);
    g.addTransform (juce::AffineTransform::scale (scale));
    editor.paint (g);
    return image;
}

// Indices come out in ascending order, which lets a test compare the result with an ordered
// expected list.
std::vector<int> visibleKnobs (Editor& editor)
{
    std::vector<int> shown;

    for (int i = 0; i < Editor::numKnobs; ++i)
        if (editor.knobs[(size_t) i].isVisible())
            shown.push_back (i);

    return shown;
}

// Every child of the window except the pop-up panel, with the bounds the layout table gives it.
std::vector<std::pair<juce::Component*, layout::Bounds>> placedChildren (Editor& e)
{
    // The meters of each side overlap: the left pair spans x 33 to 60 and 48 to 75.
    std::vector<std::pair<juce::Component*, layout::Bounds>> children {
        { &e.burgerButton, { 300, 8, 30, 30 } },
        { &e.presetSaveButton, { 330, 8, 30, 30 } },
        { &e.presetComboBox, { 360, 8, 240, 30 } },
        { &e.presetPrevButton, { 624, 8, 30, 30 } },
        { &e.presetNextButton, { 666, 8, 30, 30 } },
        { e.inputMeters[0].get(), { 33, 60, 27, 252 } },
        { e.inputMeters[1].get(), { 48, 60, 27, 252 } },
        { e.outputMeters[0].get(), { 900, 60, 27, 252 } },
        { e.outputMeters[1].get(), { 915, 60, 27, 252 } },
        { &e.inputSlider, { 124, 563, 155, 10 } },
        { &e.mixSlider, { 402, 563, 155, 10 } },
        { &e.outputSlider, { 681, 563, 155, 10 } },
        { &e.inputValueLabel, { 124, 548, 155, 12 } },
        { &e.mixValueLabel, { 402, 548, 155, 12 } },
        { &e.outputValueLabel, { 681, 548, 155, 12 } },
        { &e.qualityButton, { 8, 458, 90, 25 } },
        { &e.oversampleButton, { 861, 390, 90, 25 } },
        { &e.analogButton, { 861, 458, 90, 25 } },
        { &e.bypassButton, { 861, 526, 90, 25 } },
        { &e.phaseButton, { 8, 526, 90, 25 } },
        { &e.monoFreqLabel, { 8, 390, 90, 25 } },
        { e.mainVisualizer.get(), { 325, 183, 311, 103 } },
        { e.bassStackVisualizer.get(), { 156, 227, 54, 54 } },
        { e.subEngineVisualizer.get(), { 751, 227, 54, 54 } },
        { &e.popupButtons[0], { 176, 159, 14, 14 } },
        { &e.popupButtons[1], { 771, 159, 14, 14 } },
        { &e.popupButtons[2], { 275, 332, 14, 14 } },
        { &e.popupButtons[3], { 473, 332, 14, 14 } },
        { &e.popupButtons[4], { 671, 332, 14, 14 } },
    };

    // The FX displays share the three slots' wells on every page.
    const std::array<layout::Bounds, 3> slots { { { 255, 432, 54, 54 }, { 453, 432, 54, 54 }, { 651, 432, 54, 54 } } };
    // Only modules from the wobbler up are placed here; earlier entries of this list are left out
    // of the loop.
    const auto displays = e.moduleVisualizers();

    // Slot index is (module - wobbler) % 3, so the fourth FX module after the wobbler reuses slot
    // 1, the well at x 453.
    for (int module = modules::wobbler; module < modules::count; ++module)
        children.push_back ({ displays[(size_t) module], slots[(size_t) ((module - modules::wobbler) % 3)] });

    return children;
}
} // namespace

using EditorWindow = EditorTest;

TEST_F (EditorWindow, OpensAt960By600NotResizableOnThePageThatPageNumHolds)
{
    harness.set (pageNumID, 3.0f);
    auto& e = openEditor();

    EXPECT_EQ (e.getWidth(), 960);
    EXPECT_EQ (e.getHeight(), 600);
    EXPECT_FALSE (e.isResizable());
    EXPECT_EQ (e.getAudioProcessor(), &harness.processor());

    // Knobs 0 to 7 show on every page; on page 3 they are joined by 32 to 43, twenty knobs in all.
    std::vector<int> expected { 0, 1, 2, 3, 4, 5, 6, 7 };
    for (int i = 32; i <= 43; ++i)
        expected.push_back (i);
    EXPECT_EQ (visibleKnobs (e), expected);

    // Asserted rather than expected, because the lines after it dereference the pop-up.
    ASSERT_NE (e.fxModulePopup, nullptr);
    EXPECT_FALSE (e.fxModulePopup->isVisible());
    EXPECT_EQ (e.fxModulePopup->getBounds(), juce::Rectangle<int> (0, 0, 960, 600));
    // The window refreshes on a 16 ms timer from the moment it opens.
    EXPECT_TRUE (e.isTimerRunning());
    EXPECT_EQ (e.getTimerInterval(), 16);
}

TEST_F (EditorWindow, MakesThePresetFolderWhenItIsMissingAndLeavesAnExistingOneAlone)
{
    // Deleted first so that opening the editor is what creates the folder.
    presetFolder().deleteRecursively();
    ASSERT_FALSE (presetFolder().exists());

    openEditor();
    ASSERT_TRUE (presetFolder().isDirectory());
    EXPECT_TRUE (presetFolder().isAChildOf (temporaryHome()));

    // A file written between two openings must survive the second one, and the count of one shows
    // that reopening adds nothing else.
    const auto kept = presetFolder().getChildFile ("Mine.sbrv");
    ASSERT_TRUE (kept.replaceWithText ("<PARAMS/>"));
    editor.reset();
    openEditor();
    EXPECT_EQ (kept.loadFileAsString(), "<PARAMS/>");
    EXPECT_EQ (presetFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}

TEST_F (EditorWindow, ChildrenStackFromThePresetBarUpToTheDisplays)
{
    auto& e = openEditor();
    // 235 follows from the indices below: 16 preset-bar and strip controls, 92 knobs from 16, 92
    // hover labels from 108, 12 option controls and displays from 200, and 23 module displays from
    // 212.
    ASSERT_EQ (e.getNumChildComponents(), 235);

    const std::vector<juce::Component*> bottom { &e.burgerButton, &e.presetSaveButton, &e.presetComboBox, &e.presetPrevButton, &e.presetNextButton,
                                                 &e.popupButtons[0], &e.popupButtons[1], &e.popupButtons[2], &e.popupButtons[3], &e.popupButtons[4],
                                                 &e.inputSlider, &e.mixSlider, &e.outputSlider,
                                                 &e.inputValueLabel, &e.mixValueLabel, &e.outputValueLabel, &e.knobs[0] };

    // The last entry, knobs[0] at index 16, joins this list to the knob range checked below.
    for (size_t i = 0; i < bottom.size(); ++i)
        EXPECT_EQ (e.getChildComponent ((int) i), bottom[i]) << i;

    // Every hover label lies above every knob; the option controls, the pop-up and the meters follow.
    for (int i = 0; i < Editor::numKnobs; ++i)
    {
        EXPECT_EQ (e.getChildComponent (16 + i), &e.knobs[(size_t) i]);
        EXPECT_EQ (e.getChildComponent (108 + i), e.hoverLabels[(size_t) i].get());
    }

    const std::vector<juce::Component*> middle { &e.qualityButton, &e.oversampleButton, &e.analogButton, &e.bypassButton, &e.monoFreqLabel,
                                                 &e.phaseButton, e.fxModulePopup.get(), e.inputMeters[0].get(), e.outputMeters[0].get(),
                                                 e.inputMeters[1].get(), e.outputMeters[1].get(), e.mainVisualizer.get() };

    for (size_t i = 0; i < middle.size(); ++i)
        EXPECT_EQ (e.getChildComponent (200 + (int) i), middle[i]) << i;

    // The 23 module displays last, in module order.
    const auto displays = e.moduleVisualizers();
    for (int module = 0; module < modules::count; ++module)
        EXPECT_EQ (e.getChildComponent (212 + module), displays[(size_t) module]) << module;
}

TEST_F (EditorWindow, EveryChildSitsWhereTheLayoutPutsItAndStaysThereOnAnotherLayout)
{
    auto& e = openEditor();

    // The second pass runs after resized() has been called again, so the layout must give the same
    // bounds when repeated.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const auto& [child, bounds] : placedChildren (e))
        {
            ASSERT_NE (child, nullptr);
            EXPECT_EQ (child->getBounds(), bounds.toRectangle()) << child->getName() << " " << bounds.x << " " << bounds.y;
        }

        e.resized();
    }

    // The hidden slider that carries the mono frequency is never placed or shown.
    EXPECT_EQ (e.monoFreqSlider.getParentComponent(), nullptr);
    // Empty bounds together with no parent show the slider is kept only as a value holder and is
    // never laid out.
    EXPECT_TRUE (e.monoFreqSlider.getBounds().isEmpty());
}

TEST_F (EditorWindow, EveryControlIsWhatThePointerFindsAtItsCentre)
{
    // Nothing transparent lies over a knob, a button or a gear: the hover labels sit beside the knobs.
    for (int page = 1; page <= numPages; ++page)
    {
        // Each page gets a freshly opened editor, so the page shown comes from pageNum at
        // construction.
        harness.set (pageNumID, (float) page);
        auto& e = openEditor();
        e.setVisible (true);

        // Only visible knobs are checked; getComponentAt skips hidden children, so knobs of other
        // pages would not be found.
        for (int i = 0; i < Editor::numKnobs; ++i)
            if (e.knobs[(size_t) i].isVisible())
                EXPECT_EQ (e.getComponentAt (e.knobs[(size_t) i].getBounds().getCentre()), &e.knobs[(size_t) i]) << page << " " << i;

        for (juce::Component* control : std::initializer_list<juce::Component*> {
                 &e.popupButtons[0], &e.popupButtons[1], &e.popupButtons[2], &e.popupButtons[3], &e.popupButtons[4], &e.burgerButton,
                 &e.presetSaveButton, &e.presetPrevButton, &e.presetNextButton, &e.qualityButton, &e.oversampleButton, &e.analogButton,
                 &e.bypassButton, &e.phaseButton, &e.monoFreqLabel, &e.inputSlider, &e.mixSlider, &e.outputSlider })
            EXPECT_EQ (e.getComponentAt (control->getBounds().getCentre()), control) << page;
    }
}

// The page order 1, 4, 7, 4 returns to page 4 after another page, so art composed earlier must not
// linger when the page changes back.
TEST_F (EditorWindow, PaintCopiesTheComposedArtOfThePageAsTheStretchedLayersWouldDrawIt)
{
    auto& e = openEditor();

    // Scale 2 stands for a high-density screen: the art is composed at that density, not enlarged.
    for (const auto scale : { 1.0f, 2.0f })
        for (const auto page : { 1, 4, 7, 4 })
        {
            SCOPED_TRACE (juce::String (page) + " at " + juce::String (scale));
            // The page changes on the same editor without reopening it, so paint must follow the
            // parameter by itself.
            harness.set (pageNumID, (float) page);

            // A transparent and an opaque backdrop together show the art blends over what lies
            // beneath it just as the stretched layers do.
            for (const auto backdrop : { juce::Colours::transparentBlack, juce::Colour (0xff20a040) })
                EXPECT_TRUE (imagesEqual (paintedWindow (e, scale, backdrop), stretchedArt (page, scale, backdrop)));
        }
}

TEST_F (EditorWindow, TheOpenPanelHidesEverythingButTheSpectrumAndClosingShowsThePageOfNow)
{
    harness.set (pageNumID, 3.0f);
    auto& e = openEditor();
    // Called directly rather than through a gear button, so no panel opens; only the hand-over of
    // visibility is tested.
    e.hideWindowControlsForPopup();

    for (int i = 0; i < e.getNumChildComponents(); ++i)
    {
        auto* child = e.getChildComponent (i);
        // The spectrum display is the only child left visible.
        EXPECT_EQ (child->isVisible(), child == e.mainVisualizer.get()) << i;
    }

    // The host turns the page while the panel is open; the window follows when it closes.
    setFromHostThread (pageNumID, 6.0f);
    setFromHostThread (inputID, -7.25f);
    // Visibility is rebuilt from pageNum as it is now, 6, not from the page 3 the window showed
    // before hiding.
    e.showWindowControlsAfterPopup();

    const auto displays = e.moduleVisualizers();
    for (int module = 0; module < modules::count; ++module)
        EXPECT_EQ (displays[(size_t) module]->isVisible(), ! isFxModule (module) || pageOfModule (module) == 6) << module;

    for (int i = 0; i < Editor::numKnobs; ++i)
    {
        EXPECT_EQ (e.knobs[(size_t) i].isVisible(), knobOnPage (i, 6)) << i;
        EXPECT_EQ (e.hoverLabels[(size_t) i]->isVisible(), knobOnPage (i, 6)) << i;

        // Labels of the page are visible but fully transparent until hovered.
        if (knobOnPage (i, 6))
            EXPECT_EQ (e.hoverLabels[(size_t) i]->getAlpha(), 0.0f) << i;
    }

    for (juce::Component* control : std::initializer_list<juce::Component*> {
             &e.inputSlider, &e.mixSlider, &e.outputSlider, &e.inputValueLabel, &e.mixValueLabel, &e.outputValueLabel, &e.phaseButton,
             &e.qualityButton, &e.oversampleButton, &e.analogButton, &e.bypassButton, &e.monoFreqLabel, &e.burgerButton,
             &e.presetSaveButton, &e.presetComboBox, &e.presetPrevButton, &e.presetNextButton, e.inputMeters[0].get(),
             e.inputMeters[1].get(), e.outputMeters[0].get(), e.outputMeters[1].get(), &e.popupButtons[0], &e.popupButtons[4] })
        EXPECT_TRUE (control->isVisible());

    // A read-out covered by the panel when its value changed tells the value of now once it shows.
    EXPECT_EQ (e.inputValueLabel.getText(), "-7.25 dB");
}

TEST_F (EditorWindow, OpensAndClosesFiftyTimesWhileTheProcessorKeepsProcessing)
{
    for (int round = 0; round < 50; ++round)
    {
        // Pages cycle from 1 to numPages and back, so every page is opened several times.
        harness.set (pageNumID, (float) (1 + round % numPages));
        auto& e = openEditor();
        e.timerCallback();
        // Every tenth round runs the message loop for 40 ms, the others for only 2, so most
        // closings happen with timers and messages still pending.
        runDispatchLoop (round % 10 == 0 ? 40 : 2);

        // Some rounds close with work still posted: a page refresh that must find the window gone.
        if (round % 2 == 1)
            e.postPageRefresh();

        editor.reset();
    }

    // Drains whatever the closed windows left posted before the processor is used again.
    runDispatchLoop (20);

    auto input = sine (2, 48000, 55.0, 48000.0, 0.5f);
    harness.set (bassStackMixID, 100.0f);
    // Rendering in blocks of 512 after all the openings checks the processor still gives finite,
    // audible output with the bass stack fully mixed in.
    const auto output = harness.render (input, 512);
    EXPECT_TRUE (allFinite (output));
    EXPECT_GT (peak (output), 0.1f);
}
