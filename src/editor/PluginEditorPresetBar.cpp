// The preset bar: the menu behind the menu button, the preset list with its previous and next buttons,
// and the dialogs that save and load user preset files.

#include "editor/PluginEditor.h"

#include "editor/EditorButtons.h"
#include "processor/Parameters.h"

using subrava::editor::setUpPushButton;

namespace
{
// Height in pixels of each entry in the menu-button menu.
constexpr int menuItemHeight = 25;
// Filter for both the save and the load dialog.
constexpr const char* presetFilePattern = "*.sbrv";

// Ids start at 1 because JUCE's pop-up menu answers 0 when it is dismissed, which
// handleBurgerMenuResult leaves to its default case.
enum MenuItem
{
    resetItem = 1,
    savePresetItem,
    loadPresetItem,
    manualItem,
    helpItem
};

// The list's item ids: "Load Custom Preset..." and, after it, factory preset i as i + 2.
constexpr int loadCustomPresetItemId = 1;
constexpr int firstFactoryPresetItemId = 2;

#ifndef SUBRAVA_SUPPORT_PAGE
 // Used only when the build defines no SUBRAVA_SUPPORT_PAGE of its own.
 #define SUBRAVA_SUPPORT_PAGE "https://plugins.qm-audio.example/pages/contact"
#endif

// The browser is started through a shell command line that quotes the address in double quotes, where
// a "$", "`" or "\" would still act: only the plain characters of a web address pass.
bool isPlainWebAddress (const juce::String& address)
{
    // Both the scheme and the character set are checked; an address with a query or fragment, such
    // as one holding '?', '=' or '#', is refused, so nothing opens.
    return (address.startsWith ("https://") || address.startsWith ("http://"))
           && address.containsOnly ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:/_");
}
} // namespace

//==============================================================================
void QMSubravaBassBoosterAudioProcessorEditor::setupTaskbar()
{
    setUpPushButton (burgerButton, *burgerMenuButtonLookAndFeel);
    burgerButton.onClick = [this] { showBurgerMenuDropdown(); };
    addAndMakeVisible (burgerButton);

    setUpPushButton (presetSaveButton, *presetSaveButtonLookAndFeel);
    presetSaveButton.onClick = [this] { onPresetSaveClicked(); };
    addAndMakeVisible (presetSaveButton);

    presetComboBox.setLookAndFeel (presetDropdownLookAndFeel.get());
    // Cleared and filled without notification, so building the list never calls
    // onPresetDropdownChanged.
    presetComboBox.clear (juce::dontSendNotification);
    // Id 1 here must equal loadCustomPresetItemId.
    presetComboBox.addItem ("Load Custom Preset...", 1);
    presetComboBox.addSeparator();

    for (size_t i = 0; i < presetManager->factoryPresets.size(); ++i)
        presetComboBox.addItem (presetManager->factoryPresets[i].name, (int) i + 2);

    // Attached only after the items exist.
    presetComboBox.onChange = [this] { onPresetDropdownChanged(); };
    addAndMakeVisible (presetComboBox);

    setUpPushButton (presetPrevButton, *presetNavButtonLookAndFeel);
    presetPrevButton.onClick = [this] { onPresetPrevClicked(); };
    addAndMakeVisible (presetPrevButton);

    setUpPushButton (presetNextButton, *presetNavButtonLookAndFeel);
    presetNextButton.onClick = [this] { onPresetNextClicked(); };
    addAndMakeVisible (presetNextButton);
}

// When the menuAnswer hook is set, it receives the menu, options and answer in place of a shown
// menu; otherwise the menu opens asynchronously and openBurgerMenus counts how many are still
// open.
void QMSubravaBassBoosterAudioProcessorEditor::showBurgerMenuDropdown()
{
    juce::PopupMenu menu;
    menu.addItem (resetItem, "Reset");
    menu.addSeparator();
    menu.addItem (savePresetItem, "Save Preset");
    menu.addItem (loadPresetItem, "Load Preset");
    menu.addSeparator();
    menu.addItem (manualItem, "Manual");
    menu.addItem (helpItem, "Help");
    menu.setLookAndFeel (presetDropdownLookAndFeel.get());

    const auto options = juce::PopupMenu::Options().withTargetComponent (&burgerButton).withStandardItemHeight (menuItemHeight);
    // The answer reaches handleBurgerMenuResult only while the editor still exists.
    auto answer = [editor = juce::Component::SafePointer<QMSubravaBassBoosterAudioProcessorEditor> (this)] (int itemId) {
        if (auto* window = editor.getComponent())
            window->handleBurgerMenuResult (itemId);
    };

    if (menuAnswer)
    {
        menuAnswer (menu, options, std::move (answer));
        return;
    }

    // Raised before the menu opens and lowered in its callback, but only if the editor is still
    // alive at that point.
    ++openBurgerMenus;
    menu.showMenuAsync (options, [editor = juce::Component::SafePointer<QMSubravaBassBoosterAudioProcessorEditor> (this),
                                  answer = std::move (answer)] (int itemId) {
        if (auto* window = editor.getComponent())
            --window->openBurgerMenus;

        answer (itemId);
    });
}

void QMSubravaBassBoosterAudioProcessorEditor::handleBurgerMenuResult (int itemId)
{
    switch (itemId)
    {
        case resetItem:
            resetToDefaultPreset();
            break;
        case savePresetItem:
            onPresetSaveClicked();
            break;
        case loadPresetItem:
            loadCustomPreset();
            break;
        case manualItem:
        case helpItem:
            // Manual and Help open the same address, and only when it passes isPlainWebAddress;
            // otherwise the choice does nothing.
            if (isPlainWebAddress (supportPageAddress()))
                juce::URL (supportPageAddress()).launchInDefaultBrowser();
            break;
        default:
            break; // dismissed
    }
}

juce::String QMSubravaBassBoosterAudioProcessorEditor::supportPageAddress()
{
    return SUBRAVA_SUPPORT_PAGE;
}

// Refreshes page, labels and button texts at once rather than through postPageRefresh.
void QMSubravaBassBoosterAudioProcessorEditor::resetToDefaultPreset()
{
    presetManager->loadDefaultPreset();
    updatePageVisibility();
    // Set without notification, so the list does not load anything in turn.
    presetComboBox.setText ("Default", juce::dontSendNotification);

    // Only labels attached to a slider have their text refreshed.
    for (auto& label : hoverLabels)
        if (label->slider != nullptr)
            label->updateText();

    updateLabelFromParameter (inputValueLabel, inputID);
    updateLabelFromParameter (mixValueLabel, mixID);
    updateLabelFromParameter (outputValueLabel, outputID);
    updateButtonText (qualityButton, qualityID);
    updateButtonText (oversampleButton, oversampleID);
    updateButtonText (analogButton, analogID);
    updateBypassButtonText();
    updateMonoFreqLabelFromParameter();
    repaint();
}

void QMSubravaBassBoosterAudioProcessorEditor::showCurrentPresetName()
{
    // Without notification, so showing the name never calls onPresetDropdownChanged.
    presetComboBox.setText (presetManager->currentPresetName, juce::dontSendNotification);
}

//==============================================================================
void QMSubravaBassBoosterAudioProcessorEditor::onPresetSaveClicked()
{
    // JUCE's own dialog asks before replacing the file chosen in it.
    openFileDialog ({ "Save Preset", presetManager->presetFolder, presetFilePattern,
                      juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                          | juce::FileBrowserComponent::warnAboutOverwriting },
                    [this] (const juce::File& chosen) { saveChosenPresetFile (chosen); });
}

void QMSubravaBassBoosterAudioProcessorEditor::saveChosenPresetFile (const juce::File& chosen)
{
    // An empty File is the dialog's answer when cancelled; the list simply shows the current name
    // again.
    if (chosen == juce::File())
    {
        showCurrentPresetName();
        return;
    }

    // For example, the user picks a new name, and that name with the extension added already
    // exists; the dialog warned about neither, so the question below is asked.
    const auto target = PresetManager::withPresetExtension (chosen);

    // The dialog asked about the name chosen in it, not about the one with the extension appended.
    if (target != chosen && target.existsAsFile())
    {
        // The target is captured by value; declining leaves the file untouched and only restores
        // the list text.
        askToOverwrite (target, [this, target] (bool replace) {
            if (replace)
                saveToPresetFile (target);
            else
                showCurrentPresetName();
        });
        return;
    }

    saveToPresetFile (target);
}

void QMSubravaBassBoosterAudioProcessorEditor::saveToPresetFile (const juce::File& file)
{
    presetManager->saveUserPreset (file);
    showCurrentPresetName();
}

void QMSubravaBassBoosterAudioProcessorEditor::loadCustomPreset()
{
    // Open mode, with only files selectable; the chosen file goes to loadChosenPresetFile.
    openFileDialog ({ "Load Preset", presetManager->presetFolder, presetFilePattern,
                      juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles },
                    [this] (const juce::File& chosen) { loadChosenPresetFile (chosen); });
}

void QMSubravaBassBoosterAudioProcessorEditor::loadChosenPresetFile (const juce::File& chosen)
{
    // Whatever the outcome, the list shows the current name again, so that "Load Custom Preset..."
    // can be picked once more.
    if (! presetManager->canLoadUserPreset (chosen))
    {
        showCurrentPresetName();
        return;
    }

    // After a successful load, postPageRefresh makes the page, knobs and layout follow the loaded
    // values.
    presetManager->loadUserPreset (chosen);
    showCurrentPresetName();
    postPageRefresh();
}

void QMSubravaBassBoosterAudioProcessorEditor::openFileDialog (const FileDialog& dialog, std::function<void (const juce::File&)> answer)
{
    // The answer runs only while this window exists: a dialog still open when the window goes is
    // deleted with it, before it can answer.
    auto guardedAnswer = [editor = juce::Component::SafePointer<QMSubravaBassBoosterAudioProcessorEditor> (this),
                          answer = std::move (answer)] (const juce::File& file) {
        if (editor != nullptr)
            answer (file);
    };

    // When the fileDialogAnswer hook is set, it answers in place of a real dialog.
    if (fileDialogAnswer)
    {
        fileDialogAnswer (dialog, std::move (guardedAnswer));
        return;
    }

    // The chooser lives in a member because launchAsync returns at once and the chooser must
    // outlive it; a new dialog replaces the previous chooser.
    fileChooser = std::make_unique<juce::FileChooser> (dialog.title, dialog.startLocation, dialog.pattern);
    fileChooser->launchAsync (dialog.flags, [guardedAnswer = std::move (guardedAnswer)] (const juce::FileChooser& chooser) {
        // JUCE gives an empty File when the dialog is cancelled, which the callers treat as no
        // choice.
        guardedAnswer (chooser.getResult());
    });
}

void QMSubravaBassBoosterAudioProcessorEditor::askToOverwrite (const juce::File& file, std::function<void (bool)> answer)
{
    auto guardedAnswer = [editor = juce::Component::SafePointer<QMSubravaBassBoosterAudioProcessorEditor> (this),
                          answer = std::move (answer)] (bool replace) {
        if (editor != nullptr)
            answer (replace);
    };

    // When the overwriteAnswer hook is set, it answers in place of the alert window.
    if (overwriteAnswer)
    {
        overwriteAnswer (file, std::move (guardedAnswer));
        return;
    }

    overwriteQuestion = std::make_unique<juce::AlertWindow> ("Save Preset",
                                                             "\"" + file.getFileName() + "\" already exists. Do you want to replace it?",
                                                             juce::MessageBoxIconType::QuestionIcon, this);
    // Return gives 1 (Replace) and Escape gives 0 (Cancel); only 1 counts as a yes.
    overwriteQuestion->addButton ("Replace", 1, juce::KeyPress (juce::KeyPress::returnKey));
    overwriteQuestion->addButton ("Cancel", 0, juce::KeyPress (juce::KeyPress::escapeKey));

    // The window owns the question; deleted with the window, it still answers (0), which the guard
    // then drops. Answered, it is no longer needed and goes.
    auto onClose = [editor = juce::Component::SafePointer<QMSubravaBassBoosterAudioProcessorEditor> (this),
                    guardedAnswer = std::move (guardedAnswer)] (int result) {
        if (auto* window = editor.getComponent())
            window->overwriteQuestion.reset();

        guardedAnswer (result == 1);
    };

    // deleteWhenDismissed is false because the overwriteQuestion member owns the window.
    overwriteQuestion->enterModalState (true, juce::ModalCallbackFunction::create (std::move (onClose)), false);
}

//==============================================================================
void QMSubravaBassBoosterAudioProcessorEditor::onPresetDropdownChanged()
{
    // Id 0, which the list reports when its shown text matches no item, falls through both
    // branches and loads nothing.
    const auto id = presetComboBox.getSelectedId();

    if (id == loadCustomPresetItemId)
    {
        loadCustomPreset();
        return;
    }

    if (id >= firstFactoryPresetItemId)
    {
        // Id minus 2 gives the factory index: id 5 loads preset 3.
        presetManager->loadFactoryPreset (id - firstFactoryPresetItemId);
        showCurrentPresetName();
        postPageRefresh();
    }
}

// From the first factory preset (index 0), or from an index of -1, this goes to the default
// preset; from index 3 it loads preset 2.
void QMSubravaBassBoosterAudioProcessorEditor::onPresetPrevClicked()
{
    const auto index = presetManager->currentPresetIndex;

    if (index <= 0)
        presetManager->loadDefaultPreset();
    else
        presetManager->loadFactoryPreset (index - 1);

    showCurrentPresetName();
    postPageRefresh();
}

// The list wraps through the default: with 4 presets, index 3 goes to the default, index 1 to
// preset 2, and index -1 to preset 0.
void QMSubravaBassBoosterAudioProcessorEditor::onPresetNextClicked()
{
    const auto index = presetManager->currentPresetIndex;
    const auto count = (int) presetManager->factoryPresets.size();

    if (index == -1)
    {
        // With no factory presets, index -1 loads nothing, but the name and page are still
        // refreshed.
        if (count > 0)
            presetManager->loadFactoryPreset (0);
    }
    else if (index >= count - 1)
    {
        presetManager->loadDefaultPreset();
    }
    else
    {
        presetManager->loadFactoryPreset (index + 1);
    }

    showCurrentPresetName();
    postPageRefresh();
}
