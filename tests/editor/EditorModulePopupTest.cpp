// The module pop-up inside the window: opened by the gear buttons on every page and slot, closed again
// with the window's controls and the page of now, and the window deleted while it is open.

#include "editor/EditorLayout.h"
#include "editor/EditorTesting.h"

using namespace subrava;
using namespace subrava::test;

namespace
{
// The title the panel shows for gear button `button` on page `page`.
juce::String titleFor (int button, int page)
{
    if (button == 0)
        return moduleTitle (modules::bassStack);

    if (button == 1)
        return moduleTitle (modules::subEngine);

    return FxModulePopup::getModuleNameForIndex ((page - 1) * 3 + button - 2);
}

// Every child of the window but the panel and the spectrum (which stays, behind the panel).
std::vector<juce::Component*> hiddenByThePanel (Editor& e)
{
    std::vector<juce::Component*> result;

    for (auto* child : e.getChildren())
        if (child != e.fxModulePopup.get() && child != e.mainVisualizer.get())
            result.push_back (child);

    return result;
}

void expectPageShown (Editor& e, int page)
{
    SCOPED_TRACE ("page " + juce::String (page));

    for (int i = 0; i < Editor::numKnobs; ++i)
    {
        EXPECT_EQ (e.knobs[(size_t) i].isVisible(), knobOnPage (i, page)) << i;
        EXPECT_EQ (e.hoverLabels[(size_t) i]->isVisible(), knobOnPage (i, page)) << i;
    }

    const auto displays = e.moduleVisualizers();
    for (int module = 0; module < modules::count; ++module)
        EXPECT_EQ (displays[(size_t) module]->isVisible(), ! isFxModule (module) || pageOfModule (module) == page) << module;

    for (auto& button : e.popupButtons)
        EXPECT_TRUE (button.isVisible());

    for (juce::Component* control : std::initializer_list<juce::Component*> {
             &e.inputSlider, &e.mixSlider, &e.outputSlider, &e.inputValueLabel, &e.mixValueLabel, &e.outputValueLabel,
             &e.phaseButton, &e.qualityButton, &e.oversampleButton, &e.analogButton, &e.bypassButton, &e.monoFreqLabel,
             &e.burgerButton, &e.presetSaveButton, &e.presetComboBox, &e.presetPrevButton, &e.presetNextButton,
             e.inputMeters[0].get(), e.inputMeters[1].get(), e.outputMeters[0].get(), e.outputMeters[1].get() })
        EXPECT_TRUE (control->isVisible());
}
} // namespace

using EditorModulePopup = EditorTest;

TEST_F (EditorModulePopup, EveryGearOnEveryPageOpensItsModuleAndCloseBringsBackThePageOfNow)
{
    auto& e = openEditor();
    e.setVisible (true);
    auto& popup = *e.fxModulePopup;

    for (int page = 1; page <= numPages; ++page)
    {
        for (int button = 0; button < Editor::numPopupButtons; ++button)
        {
            SCOPED_TRACE ("page " + juce::String (page) + " button " + juce::String (button));
            harness.set (pageNumID, (float) page);
            e.updatePageVisibility();

            clickButton (e.popupButtons[(size_t) button]);

            ASSERT_TRUE (popup.isPanelOpen());
            EXPECT_TRUE (popup.isVisible());
            EXPECT_EQ (popup.getCurrentSlot(), layout::popupSlotOf (static_cast<layout::Plate> (button)));
            EXPECT_EQ (popup.getTitleLabel().getText(), titleFor (button, page));
            EXPECT_EQ (e.getChildren().getLast(), &popup);

            for (auto* child : hiddenByThePanel (e))
                EXPECT_FALSE (child->isVisible()) << child->getName();

            EXPECT_TRUE (e.mainVisualizer->isVisible());

            // The host turns the page while the panel is open: closing shows the page of now.
            const auto nextPage = page % numPages + 1;
            harness.set (pageNumID, (float) nextPage);
            clickButton (popup.getCloseButton());

            EXPECT_FALSE (popup.isPanelOpen());
            EXPECT_FALSE (popup.isVisible());
            EXPECT_EQ (popup.getNumRows(), 0);
            expectPageShown (e, nextPage);
        }
    }
}

// A page turned by the host while the panel is open: a panel on an FX slot opens again on the module now
// in that slot, as its gear would open it; one on the bass stack or the sub engine stays as it is. The
// window's controls stay hidden under it, and closing shows the page of now.
TEST_F (EditorModulePopup, APageTurnedByTheHostWhileOpenTakesThePanelToTheModuleNowInItsSlot)
{
    auto& e = openEditor();
    e.setVisible (true);
    auto& popup = *e.fxModulePopup;

    clickButton (e.popupButtons[3]); // page 1, slot 1: Rumbler
    ASSERT_EQ (popup.getTitleLabel().getText(), "Rumbler");

    setFromHostThread (pageNumID, 5.0f);
    EXPECT_TRUE (popup.isPanelOpen());
    EXPECT_EQ (popup.getCurrentSlot(), 1);
    EXPECT_EQ (popup.getTitleLabel().getText(), "Even Sat");
    ASSERT_GT (popup.getNumRows(), 0);

    for (int row = 0; row < popup.getNumRows(); ++row)
        EXPECT_TRUE (popup.getValueLabel (row)->paramID.startsWith ("evenSat")) << popup.getValueLabel (row)->paramID;

    for (auto* child : hiddenByThePanel (e))
        EXPECT_FALSE (child->isVisible()) << child->getName();

    EXPECT_EQ (e.getChildren().getLast(), &popup);

    clickButton (popup.getCloseButton());
    expectPageShown (e, 5);

    // The fixed modules do not change with the page.
    clickButton (e.popupButtons[0]);
    setFromHostThread (pageNumID, 2.0f);
    EXPECT_EQ (popup.getTitleLabel().getText(), "BASS STACK");
    EXPECT_EQ (popup.getCurrentSlot(), -1);

    clickButton (popup.getCloseButton());
    expectPageShown (e, 2);
}

// The gear buttons take the pointer over the whole of their icons, on every page, before the panel has
// been open and after it has closed again.
TEST_F (EditorModulePopup, TheWindowFindsEachGearButtonAllOverItsIcon)
{
    for (int page = 1; page <= numPages; ++page)
    {
        harness.set (pageNumID, (float) page);
        auto& e = openEditor();
        e.setVisible (true);

        for (int pass = 0; pass < 2; ++pass)
        {
            for (int button = 0; button < Editor::numPopupButtons; ++button)
            {
                auto& gear = e.popupButtons[(size_t) button];
                const auto icon = layout::popupButtonBounds (static_cast<layout::Plate> (button)).toRectangle();
                ASSERT_EQ (gear.getBounds(), icon);

                int missed = 0;
                for (int y = icon.getY(); y < icon.getBottom(); ++y)
                    for (int x = icon.getX(); x < icon.getRight(); ++x)
                        missed += e.getComponentAt (juce::Point<int> (x, y)) != &gear ? 1 : 0;

                EXPECT_EQ (missed, 0) << "page " << page << " button " << button << " pass " << pass;
            }

            clickButton (e.popupButtons[(size_t) (page % Editor::numPopupButtons)]);
            clickButton (e.fxModulePopup->getCloseButton());
        }
    }
}

// Under AddressSanitizer this finds a row, an attachment or a readout timer that outlives the window.
TEST_F (EditorModulePopup, DeletingTheWindowWhileThePanelIsOpenLeavesNothingRunning)
{
    for (const auto& [page, button] : { std::pair { 7, 2 }, std::pair { 4, 4 }, std::pair { 1, 0 }, std::pair { 2, 1 } })
    {
        SCOPED_TRACE ("page " + juce::String (page) + " button " + juce::String (button));
        harness.set (pageNumID, (float) page);
        auto& e = openEditor();
        e.setVisible (true);
        clickButton (e.popupButtons[(size_t) button]);
        runDispatchLoop (40);

        auto& popup = *e.fxModulePopup;
        std::vector<juce::Component::SafePointer<juce::Component>> rows;

        for (int row = 0; row < popup.getNumRows(); ++row)
        {
            ASSERT_TRUE (popup.getValueLabel (row)->isTimerRunning()) << row;
            rows.emplace_back (popup.getValueLabel (row));
            rows.emplace_back (popup.getRowControl (row));
            rows.emplace_back (popup.getNameLabel (row));
        }

        juce::Component::SafePointer<juce::Component> panel (&popup);
        editor.reset();

        EXPECT_EQ (panel.getComponent(), nullptr);
        for (auto& row : rows)
            EXPECT_EQ (row.getComponent(), nullptr);

        // The rows' parameters move afterwards, from the host's thread and from this one.
        for (const auto* id : { &fetCompAttID, &fetCompRlsID, &fetCompRatioID, &fetCompMonoSplitID, &tapeHissID, &subEngineWaveID })
        {
            setFromHostThread (*id, parameters().getParameter (*id)->getNormalisableRange().end);
            harness.set (*id, parameters().getParameter (*id)->getNormalisableRange().start);
        }

        runDispatchLoop (40);
    }
}
