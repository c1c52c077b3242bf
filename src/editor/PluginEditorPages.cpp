// The page the window shows, and the module pop-up's hand-over: the gear buttons that open it, what the
// open panel hides and what its close shows again, for the page of now.

#include "editor/PluginEditor.h"

#include "editor/EditorButtons.h"
#include "editor/EditorLayout.h"
#include "processor/Parameters.h"

namespace layout = subrava::layout;
using subrava::editor::setUpPushButton;

//==============================================================================
int QMSubravaBassBoosterAudioProcessorEditor::currentPage() const
{
    // With no parameter under pageNumID the raw pointer is null, and page 0 is used.
    const auto* page = valueTreeState.getRawParameterValue (pageNumID);
    const auto value = page != nullptr ? page->load() : 0.0f;

    // Truncated toward zero; anything that is no page number (NaN included) shows no FX module.
    return value > -1.0f && value < (float) (subrava::numPages + 1) ? (int) value : 0;
}

// Only knobs bound to one page are switched here, each shown exactly when its page is the current
// one; knobs placed on every page keep whatever visibility they already have, which lets the
// pop-up hand-over hide and show them on its own.
void QMSubravaBassBoosterAudioProcessorEditor::updateSlidersVisibility()
{
    const auto page = currentPage();

    for (int i = 0; i < numKnobs; ++i)
    {
        const auto knobPage = subrava::knobPlacement (i).page;

        if (knobPage != subrava::everyPage)
            knobs[(size_t) i].setVisible (knobPage == page);
    }
}

// Each label follows its slider, so this must run after updateSlidersVisibility. A label whose
// slider is visible is shown at alpha 0, so it is present but transparent until something raises
// its alpha.
void QMSubravaBassBoosterAudioProcessorEditor::updateHoverLabelsVisibility()
{
    for (auto& label : hoverLabels)
    {
        // A label with no slider is left exactly as it is.
        if (label->slider == nullptr)
            continue;

        if (label->slider->isVisible())
        {
            label->setVisible (true);
            label->setAlpha (0.0f);
        }
        else
        {
            label->setVisible (false);
        }
    }
}

// Displays of non-FX modules always show; an FX module's display shows only on that module's page.
// Null entries are skipped.
void QMSubravaBassBoosterAudioProcessorEditor::updateVisualizersVisibility()
{
    const auto page = currentPage();
    const auto displays = moduleVisualizers();

    for (int module = 0; module < subrava::modules::count; ++module)
        if (auto* display = displays[(size_t) module])
            display->setVisible (! subrava::isFxModule (module) || subrava::pageOfModule (module) == page);
}

// Records pageShown so that a following followPage sees no change, then sets sliders before
// labels, because labels read their slider's visibility.
void QMSubravaBassBoosterAudioProcessorEditor::updatePageVisibility()
{
    pageShown = currentPage();
    updateSlidersVisibility();
    updateHoverLabelsVisibility();
    updateVisualizersVisibility();
}

// Does nothing while the page parameter still equals pageShown, so repeated calls without a page
// change cost only the parameter read.
void QMSubravaBassBoosterAudioProcessorEditor::followPage()
{
    const auto page = currentPage();

    if (page == pageShown)
        return;

    // Updated in both branches, so a change handed to the open pop-up is not acted on again by the
    // next call.
    pageShown = page;

    // The open pop-up covers the page; its close applies the page to the knobs, labels and displays.
    if (fxModulePopup != nullptr && fxModulePopup->isPanelOpen())
        fxModulePopup->followPage();
    else
        updatePageVisibility();

    // The art behind the controls is the page's own.
    repaint();
}

void QMSubravaBassBoosterAudioProcessorEditor::postPageRefresh()
{
    // Runs later on the message thread; the SafePointer turns the call into nothing if the editor
    // is deleted before it runs.
    juce::MessageManager::callAsync ([editor = juce::Component::SafePointer<QMSubravaBassBoosterAudioProcessorEditor> (this)] {
        if (auto* window = editor.getComponent())
        {
            window->updatePageVisibility();
            // The layout is redone as well as the visibility.
            window->resized();
        }
    });
}

//==============================================================================
void QMSubravaBassBoosterAudioProcessorEditor::setupPopupButtons()
{
    // Button i is cast to layout::Plate, so the array's order must follow Plate's order; each
    // button opens the pop-up at that plate's slot.
    for (size_t i = 0; i < popupButtons.size(); ++i)
    {
        auto& button = popupButtons[i];
        const auto slot = layout::popupSlotOf (static_cast<layout::Plate> (i));

        setUpPushButton (button, invisibleButtonLAF);
        // The slot is captured by value, and the pop-up is checked at click time because it may be
        // null.
        button.onClick = [this, slot] {
            if (fxModulePopup != nullptr)
                fxModulePopup->showPopupWindow (slot);
        };
        addAndMakeVisible (button);
    }
}

// Sets the same visibility on the fixed controls listed here and on every meter that exists; null
// meters are skipped.
void QMSubravaBassBoosterAudioProcessorEditor::setGlobalControlsVisible (bool shouldBeVisible)
{
    for (juce::Component* control : std::initializer_list<juce::Component*> {
             &inputSlider, &mixSlider, &outputSlider, &inputValueLabel, &mixValueLabel, &outputValueLabel, &phaseButton,
             &qualityButton, &oversampleButton, &analogButton, &bypassButton, &monoFreqLabel, &burgerButton,
             &presetSaveButton, &presetComboBox, &presetPrevButton, &presetNextButton })
        control->setVisible (shouldBeVisible);

    for (auto* meters : { &inputMeters, &outputMeters })
        for (auto& meter : *meters)
            if (meter != nullptr)
                meter->setVisible (shouldBeVisible);
}

// Hides everything on the window, knobs placed on every page included, leaving it to
// showWindowControlsAfterPopup to bring it all back.
void QMSubravaBassBoosterAudioProcessorEditor::hideWindowControlsForPopup()
{
    for (auto& knob : knobs)
        knob.setVisible (false);

    for (auto& label : hoverLabels)
        label->setVisible (false);

    setGlobalControlsVisible (false);

    for (auto* display : moduleVisualizers())
        if (display != nullptr)
            display->setVisible (false);

    for (auto& button : popupButtons)
        button.setVisible (false);
}

void QMSubravaBassBoosterAudioProcessorEditor::showWindowControlsAfterPopup()
{
    setGlobalControlsVisible (true);

    updateVisualizersVisibility();

    // updatePageVisibility never touches knobs placed on every page, so they are shown again here
    // explicitly.
    for (int i = 0; i < numKnobs; ++i)
        if (subrava::knobPlacement (i).page == subrava::everyPage)
            knobs[(size_t) i].setVisible (true);

    for (auto& button : popupButtons)
        button.setVisible (true);

    // The read-outs were left alone while hidden: a value that changed meanwhile shows now.
    updateLabelFromParameter (inputValueLabel, inputID);
    updateLabelFromParameter (mixValueLabel, mixID);
    updateLabelFromParameter (outputValueLabel, outputID);

    // Runs last, so the page-bound knobs and then their labels follow the current page, and
    // pageShown matches it.
    updatePageVisibility();
}
