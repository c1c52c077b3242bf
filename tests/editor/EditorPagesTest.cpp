// Pages, the module displays' wiring and the window's refresh timer.

#include "editor/EditorLayout.h"
#include "editor/EditorTesting.h"

using namespace subrava;
using namespace subrava::test;

namespace
{
// Whether the window shows exactly what page `page` holds: its knobs, their labels (transparent until
// hovered) and the displays of its modules, besides the bass stack's and the sub engine's.
void expectPage (Editor& e, int page)
{
    SCOPED_TRACE ("page " + juce::String (page));

    for (int i = 0; i < Editor::numKnobs; ++i)
    {
        const auto shown = knobOnPage (i, page);
        EXPECT_EQ (e.knobs[(size_t) i].isVisible(), shown) << i;
        EXPECT_EQ (e.hoverLabels[(size_t) i]->isVisible(), shown) << i;

        if (shown)
            EXPECT_EQ (e.hoverLabels[(size_t) i]->getAlpha(), 0.0f) << i;
    }

    const auto displays = e.moduleVisualizers();

    for (int module = 0; module < modules::count; ++module)
        EXPECT_EQ (displays[(size_t) module]->isVisible(), ! isFxModule (module) || pageOfModule (module) == page) << module;

    EXPECT_TRUE (e.mainVisualizer->isVisible());
}

// The parameters that the knob under the pointer at `point` moves when turned to one end of its range;
// empty when no knob lies there or no knob's parameter moved.
juce::String parameterMovedByKnobAt (Editor& e, ProcessorHarness& harness, juce::Point<int> point)
{
    auto* knob = dynamic_cast<HoverSlider*> (e.getComponentAt (point));

    if (knob == nullptr)
        return {};

    std::vector<float> before;

    for (int i = 0; i < Editor::numKnobs; ++i)
        before.push_back (harness.get (knobRow (i)->key));

    knob->setValue (knob->getValue() < knob->getMaximum() ? knob->getMaximum() : knob->getMinimum(), juce::sendNotificationSync);
    juce::String moved;

    for (int i = 0; i < Editor::numKnobs; ++i)
        if (harness.get (knobRow (i)->key) != before[(size_t) i])
            moved += juce::String (knobRow (i)->key);

    return moved;
}
} // namespace

using EditorPages = EditorTest;

TEST_F (EditorPages, EachPageShowsExactlyItsKnobsLabelsAndDisplays)
{
    for (int page = 1; page <= numPages; ++page)
    {
        harness.set (pageNumID, (float) page);
        expectPage (openEditor(), page);
    }

    // The same after a refresh of an open window, and with a hover label opaque at the time.
    auto& e = openEditor();
    e.hoverLabels[30]->setAlpha (1.0f);
    harness.set (pageNumID, 3.0f);
    e.updatePageVisibility();
    expectPage (e, 3);
}

// The host is the only one that turns the page while the window is open: from its own thread (automation)
// or the message thread (a generic parameter list), the knobs, labels and displays follow at once, and
// the knob under the pointer in each FX slot moves the parameter of the module the page's art names.
TEST_F (EditorPages, AHostPageChangeFromAnyThreadTakesTheWindowToTheNewPage)
{
    auto& e = openEditor();
    e.setVisible (true); // as the host's window shows it: only then does it find what lies under a point
    expectPage (e, 1);

    const auto ownControlOfSlot = [] (int slot) {
        const auto bounds = layout::knobBounds (8 + 4 * slot + 3);
        return juce::Point<int> ((int) bounds.getCentreX(), (int) bounds.getCentreY());
    };

    struct Step
    {
        int page;
        bool fromHostThread;
        juce::String slotParameters[3];
    };

    const Step steps[] {
        { 4, true, { "bitCrushBit", "degradeSR", "tapeAmt" } },
        { 2, false, { "enhanceFreq", "phasedAngle", "warmthPre" } },
        { 7, true, { "fetCompThrs", "optoCompPeak", "limitThrs" } },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE ("page " + juce::String (step.page));

        if (step.fromHostThread)
        {
            setFromHostThread (pageNumID, (float) step.page);
        }
        else
        {
            harness.set (pageNumID, (float) step.page);
            runDispatchLoop (20);
        }

        expectPage (e, step.page);

        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ (parameterMovedByKnobAt (e, harness, ownControlOfSlot (slot)), step.slotParameters[slot]) << slot;
    }

    // The bass stack's knobs stay where they are on every page.
    const auto octave = layout::knobBounds (3);
    EXPECT_EQ (parameterMovedByKnobAt (e, harness, { (int) octave.getCentreX(), (int) octave.getCentreY() }), "bassStackOct");
}

TEST_F (EditorPages, APostedRefreshDoesNothingOnceTheWindowIsGone)
{
    auto& e = openEditor();
    harness.set (pageNumID, 5.0f);
    e.postPageRefresh();
    editor.reset();

    runDispatchLoop (30);

    // A new window opens on the page all the same.
    expectPage (openEditor(), 5);
}

TEST_F (EditorPages, EachDisplayShowsItsOwnModuleOfThisProcessor)
{
    auto& e = openEditor();
    auto& p = harness.processor();

    EXPECT_EQ (e.mainVisualizer->processor, &p);
    EXPECT_EQ (e.bassStackVisualizer->module, &p.bassStackModule);
    EXPECT_EQ (e.subEngineVisualizer->module, &p.subEngineModule);
    EXPECT_EQ (e.wobblerVisualizer->module, &p.wobblerModule);
    EXPECT_EQ (e.rumblerVisualizer->module, &p.rumblerModule);
    EXPECT_EQ (e.shakerVisualizer->module, &p.shakerModule);
    EXPECT_EQ (e.enhanceVisualizer->module, &p.enhanceModule);
    EXPECT_EQ (e.phasedVisualizer->module, &p.phasedModule);
    EXPECT_EQ (e.warmthVisualizer->module, &p.warmthModule);
    EXPECT_EQ (e.balanceVisualizer->module, &p.balanceModule);
    EXPECT_EQ (e.toneVisualizer->module, &p.toneModule);
    EXPECT_EQ (e.exciteVisualizer->module, &p.exciteModule);
    EXPECT_EQ (e.bitcrushVisualizer->module, &p.bitcrushModule);
    EXPECT_EQ (e.degradeVisualizer->module, &p.degradeModule);
    EXPECT_EQ (e.tapeVisualizer->module, &p.tapeModule);
    EXPECT_EQ (e.oddSatVisualizer->module, &p.oddSatModule);
    EXPECT_EQ (e.evenSatVisualizer->module, &p.evenSatModule);
    EXPECT_EQ (e.widthVisualizer->module, &p.widthModule);
    EXPECT_EQ (e.loPassVisualizer->module, &p.loPassModule);
    EXPECT_EQ (e.loShelfVisualizer->module, &p.loShelfModule);
    EXPECT_EQ (e.loBandVisualizer->module, &p.loBandModule);
    EXPECT_EQ (e.fetCompVisualizer->module, &p.fetCompModule);
    EXPECT_EQ (e.optoCompVisualizer->module, &p.optoCompModule);
    EXPECT_EQ (e.limitVisualizer->module, &p.limitModule);

    EXPECT_EQ (e.bassStackVisualizer->processor, &p);
    EXPECT_EQ (e.wobblerVisualizer->processor, &p);
    EXPECT_EQ (e.phasedVisualizer->processor, &p);
    EXPECT_EQ (e.limitVisualizer->processor, &p);

    // Page 1: the spectrum, the bass stack, the sub engine, Wobbler, Rumbler and Shaker.
    std::vector<juce::Component*> visible;
    for (int i = 0; i < e.getNumChildComponents(); ++i)
        if (auto* child = e.getChildComponent (i); child->isVisible() && child->getBounds().getWidth() >= 54 && child->getHeight() >= 54)
            visible.push_back (child);

    const std::vector<juce::Component*> expected { e.mainVisualizer.get(), e.bassStackVisualizer.get(), e.subEngineVisualizer.get(),
                                                   e.wobblerVisualizer.get(), e.rumblerVisualizer.get(), e.shakerVisualizer.get() };
    EXPECT_EQ (visible, expected);
}

TEST_F (EditorPages, TheTimerFeedsTheMetersWithTheirLevelsAndRaisesOnlyAHigherPeak)
{
    auto& e = openEditor();
    auto& p = harness.processor();
    e.stopTimer();

    for (auto* meter : { e.inputMeters[0].get(), e.inputMeters[1].get(), e.outputMeters[0].get(), e.outputMeters[1].get() })
    {
        meter->stopTimer();
        meter->peak.store (0.5f);
        meter->holdCounter.store (7);
    }

    // Input left above its peak, input right equal to it, output left below, output right above.
    p.inputLevels[0].store (0.6f);
    p.inputLevels[1].store (0.5f);
    p.outputLevels[0].store (0.25f);
    p.outputLevels[1].store (0.9f);
    e.timerCallback();

    struct Expected
    {
        VUMeter* meter;
        float level, peak;
        int hold;
    };

    for (const auto& x : { Expected { e.inputMeters[0].get(), 0.6f, 0.6f, 30 }, Expected { e.inputMeters[1].get(), 0.5f, 0.5f, 7 },
                           Expected { e.outputMeters[0].get(), 0.25f, 0.5f, 7 }, Expected { e.outputMeters[1].get(), 0.9f, 0.9f, 30 } })
    {
        EXPECT_EQ (x.meter->level.load(), x.level);
        EXPECT_EQ (x.meter->peak.load(), x.peak);
        EXPECT_EQ (x.meter->holdCounter.load(), x.hold);
    }
}

TEST_F (EditorPages, TheTimerGivesTheProcessedDisplaysTheirMixOctaveAndRefreshPeriod)
{
    harness.set (bassStackMixID, 37.5f);
    harness.set (bassStackOctID, 2.0f);
    harness.set (subEngineMixID, 80.0f);
    harness.set (wobblerMixID, 12.0f);
    harness.set (rumblerMixID, 100.0f);
    harness.set (shakerMixID, 50.0f);
    auto& e = openEditor();
    e.stopTimer();

    const std::vector<juce::Timer*> processed { e.bassStackVisualizer.get(), e.subEngineVisualizer.get(), e.wobblerVisualizer.get(),
                                                e.rumblerVisualizer.get(), e.shakerVisualizer.get() };

    e.timerCallback();
    EXPECT_EQ (e.bassStackVisualizer->mix.load(), 0.375f);
    EXPECT_EQ (e.bassStackVisualizer->octave.load(), 2);
    EXPECT_EQ (e.subEngineVisualizer->mix.load(), 0.8f);
    EXPECT_EQ (e.wobblerVisualizer->mix.load(), 0.12f);
    EXPECT_EQ (e.rumblerVisualizer->mix.load(), 1.0f);
    EXPECT_EQ (e.shakerVisualizer->mix.load(), 0.5f);

    for (auto* timer : processed)
        EXPECT_EQ (timer->getTimerInterval(), 8);

    // With oversampling on, the visible displays slow to 16 ms at the next tick; the hidden ones of
    // another page are left as they are.
    harness.set (pageNumID, 2.0f);
    e.updatePageVisibility();
    harness.set (oversampleID, 1.0f);
    harness.set (wobblerMixID, 90.0f);
    e.timerCallback();

    EXPECT_EQ (e.bassStackVisualizer->getTimerInterval(), 16);
    EXPECT_EQ (e.subEngineVisualizer->getTimerInterval(), 16);
    EXPECT_EQ (e.wobblerVisualizer->getTimerInterval(), 8);
    EXPECT_EQ (e.wobblerVisualizer->mix.load(), 0.12f);

    harness.set (pageNumID, 1.0f);
    e.updatePageVisibility();
    e.timerCallback();
    EXPECT_EQ (e.wobblerVisualizer->getTimerInterval(), 16);
    EXPECT_EQ (e.wobblerVisualizer->mix.load(), 0.9f);

    harness.set (oversampleID, 0.0f);
    e.timerCallback();

    for (auto* timer : processed)
        EXPECT_EQ (timer->getTimerInterval(), 8);
}
