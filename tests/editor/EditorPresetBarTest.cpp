// The preset bar: its menu, the save and load dialogs with the preset files they write and read, the
// preset list, previous and next, and the support page. The menu, the dialogs and the overwrite question
// are answered through the window's stand-ins, so no real dialog opens.

#include "editor/EditorLayout.h"
#include "editor/EditorTesting.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

using namespace subrava;
using namespace subrava::test;

namespace
{
// The In knob of a module: shown exactly while the window shows the module's page.
juce::Component& inKnobOf (Editor& e, int module)
{
    // The knob sits at the index the layout gives for the module's In column, so its visibility
    // tells which page the window shows.
    return e.knobs[(size_t) layout::knobIndex (module, layout::Column::in)];
}

// Reads the raw bytes instead of text so that line ends and byte counts are compared exactly as
// they lie on disk.
juce::String contentsOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes.toString();
}

// The preset file of a parameter tree as it must be written, byte for byte.
juce::String presetFileText (const juce::ValueTree& state)
{
    // The expected text has CRLF line ends and a blank line after the declaration; every preset
    // comparison in this fixture rests on this exact form.
    juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMS>\r\n";

    // Each child of the tree becomes one PARAM line, indented two spaces, in tree order, with id
    // and value as strings; a tree without children gives just the opening and closing root.
    for (const auto& child : state)
        text << "  <PARAM id=\"" << child["id"].toString() << "\" value=\"" << child["value"].toString() << "\"/>\r\n";

    return text + "</PARAMS>\r\n";
}

// One popup item reduced to the fields the menu test checks, so a whole menu compares with a
// single EXPECT_EQ; in the expectations a separator has id 0 and empty text.
struct MenuEntry
{
    int id;
    juce::String text;
    bool isSeparator;

    bool operator== (const MenuEntry& other) const { return id == other.id && text == other.text && isSeparator == other.isSeparator; }
};

// Found by googletest through argument-dependent lookup, so a failing menu comparison prints ids
// and texts rather than raw bytes.
void PrintTo (const MenuEntry& e, std::ostream* os) { *os << e.id << " \"" << e.text << "\"" << (e.isSeparator ? " separator" : ""); }
} // namespace

class EditorPresetBar : public EditorTest
{
protected:
    EditorPresetBar()
    {
        // A name not yet present under the temporary home, so each test starts with an empty
        // folder of its own.
        folder = temporaryHome().getNonexistentChildFile ("presets", {});
        folder.createDirectory();
    }

    // The window goes first and posted callbacks are drained while the folder still exists; only
    // then is the folder deleted.
    ~EditorPresetBar() override
    {
        editor.reset();
        runDispatchLoop (5);
        folder.deleteRecursively();
    }

    // The window with every question answered here: the menu with `menuChoice`, a file dialog with
    // `nextChoice` (the empty file for Cancel), the overwrite question with `replace`.
    Editor& openAnsweredEditor()
    {
        auto& e = openEditor();
        // Records the items, item height and target, then answers at once with menuChoice, so the
        // click completes the whole menu action before it returns.
        e.menuAnswer = [this] (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> answer) {
            menuEntries.clear();

            for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
                menuEntries.push_back ({ it.getItem().itemID, it.getItem().text, it.getItem().isSeparator });

            menuItemHeight = options.getStandardItemHeight();
            menuTarget = options.getTargetComponent();
            answer (menuChoice);
        };
        // Answers at once with nextChoice; an empty File is how a cancelled dialog is answered.
        e.fileDialogAnswer = [this] (const Editor::FileDialog& dialog, std::function<void (const juce::File&)> answer) {
            dialogs.push_back (dialog);
            pendingFileAnswer = answer;
            answer (nextChoice);
        };
        // Each file the question was asked about is kept in order, so tests can count the
        // questions and see which file each concerned.
        e.overwriteAnswer = [this] (const juce::File& file, std::function<void (bool)> answer) {
            questions.push_back (file);
            answer (replace);
        };
        return e;
    }

    void chooseFromMenu (int item)
    {
        // Set before the click because the menu answer reads it during the click.
        menuChoice = item;
        clickButton (editor->burgerButton);
    }

    void saveAs (const juce::File& file)
    {
        nextChoice = file;
        clickButton (editor->presetSaveButton);
    }

    void load (const juce::File& file)
    {
        // Item 3 is Load Preset, which opens the file dialog answered with nextChoice.
        nextChoice = file;
        chooseFromMenu (3);
    }

    // Every ranged parameter's current value in its own units, in the processor's parameter order;
    // comparing two such vectors checks all parameters at once.
    std::vector<float> values()
    {
        std::vector<float> result;

        for (auto* parameter : harness->getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                result.push_back (ranged->convertFrom0to1 (ranged->getValue()));

        return result;
    }

    // The combo's shown text, which names the current preset even while no item is selected.
    juce::String listText() const { return editor->presetComboBox.getText(); }

    // Ten settings away from their defaults, on page 4.
    void setSomeValues()
    {
        // The page is among the values, so a save and load round trip must also restore the page.
        for (const auto& [id, value] : std::initializer_list<std::pair<const juce::String*, float>> {
                 { &inputID, 4.5f }, { &mixID, 35.0f }, { &monoFreqID, 87.0f }, { &oversampleID, 2.0f }, { &bypassID, 1.0f }, { &bassStackOctID, 1.0f }, { &wobblerRateID, 3.25f }, { &tapeHissID, 40.0f }, { &limitThrsID, -9.0f }, { &pageNumID, 4.0f } })
            harness.set (*id, value);
    }

    juce::File folder;
    // 0 answers the menu as dismissed.
    int menuChoice = 0;
    // Empty until a test sets it, which answers the dialog as cancelled.
    juce::File nextChoice;
    // false answers the overwrite question with No.
    bool replace = false;
    std::vector<MenuEntry> menuEntries;
    int menuItemHeight = 0;
    juce::Component* menuTarget = nullptr;
    std::vector<Editor::FileDialog> dialogs;
    std::function<void (const juce::File&)> pendingFileAnswer;
    std::vector<juce::File> questions;
};

TEST_F (EditorPresetBar, TheMenuOffersItsFiveItemsAtTheMenuButtonAndDismissingDoesNothing)
{
    auto& e = openAnsweredEditor();
    harness.set (mixID, 40.0f);
    const auto before = values();

    // A choice of 0 is a dismissed menu: no value, dialog or list text may change.
    chooseFromMenu (0);

    // Reset, then Save and Load, then Manual and Help, each group set off by a separator.
    const std::vector<MenuEntry> expected { { 1, "Reset", false }, { 0, {}, true }, { 2, "Save Preset", false }, { 3, "Load Preset", false }, { 0, {}, true }, { 4, "Manual", false }, { 5, "Help", false } };
    EXPECT_EQ (menuEntries, expected);
    EXPECT_EQ (menuItemHeight, 25);
    EXPECT_EQ (menuTarget, &e.burgerButton);

    EXPECT_EQ (values(), before);
    EXPECT_TRUE (dialogs.empty());
    EXPECT_EQ (listText(), "");

    // Numbers the menu never gives change nothing either.
    for (int item : { -1, 6, 1000 })
        e.handleBurgerMenuResult (item);

    EXPECT_EQ (values(), before);
}

TEST_F (EditorPresetBar, TheListHoldsLoadCustomPresetASeparatorAndNoFactoryPresets)
{
    auto& e = openAnsweredEditor();
    auto& box = e.presetComboBox;

    // The single item has id 1; a selected id of 0 means nothing is selected, which lets the box
    // show a preset name as plain text.
    EXPECT_EQ (box.getNumItems(), 1);
    EXPECT_EQ (box.getItemId (0), 1);
    EXPECT_EQ (box.getItemText (0), "Load Custom Preset...");
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_EQ (&box.getLookAndFeel(), e.presetDropdownLookAndFeel.get());

    // The root menu holds the load item and a separator after it, and nothing else.
    juce::PopupMenu::MenuItemIterator it (*box.getRootMenu());
    ASSERT_TRUE (it.next());
    EXPECT_EQ (it.getItem().text, "Load Custom Preset...");
    ASSERT_TRUE (it.next());
    EXPECT_TRUE (it.getItem().isSeparator);
    EXPECT_FALSE (it.next());
}

// The extension is matched without regard to case, so "Deep.SBRV" is kept as chosen, while a dot
// inside a name, as in "Low.mix", does not count as one; the list shows the name with the
// extension removed.
TEST_F (EditorPresetBar, SavingWritesTheChosenNameWithTheExtensionAppendedOnlyWhenMissing)
{
    struct Case
    {
        const char* chosen;
        const char* written;
        const char* shown;
    };

    const Case cases[] = {
        { "Deep", "Deep.sbrv", "Deep" },
        { "Bass v1.2", "Bass v1.2.sbrv", "Bass v1.2" },
        { "Deep.SBRV", "Deep.SBRV", "Deep" },
        { "Low.mix", "Low.mix.sbrv", "Low.mix" },
    };

    auto& e = openAnsweredEditor();
    harness.set (mixID, 50.0f);
    const auto subfolder = folder.getChildFile ("sub");
    // A subfolder, so the test can tell that later dialogs start where the last save went rather
    // than in the fixture's folder.
    ASSERT_TRUE (subfolder.createDirectory().wasOk());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.chosen);
        const auto target = subfolder.getChildFile (c.written);
        // Deleted first so that existsAsFile proves this very save wrote the file.
        target.deleteFile();
        saveAs (subfolder.getChildFile (c.chosen));

        ASSERT_TRUE (target.existsAsFile());
        EXPECT_EQ (contentsOf (target), presetFileText (parameters().copyState()));
        // The size in UTF-8 bytes must match too, so no extra bytes may follow the text.
        EXPECT_EQ (target.getSize(), (juce::int64) presetFileText (parameters().copyState()).getNumBytesAsUTF8());
        EXPECT_EQ (listText(), c.shown);
        // -1 means the current preset is not one of the factory list.
        EXPECT_EQ (e.presetManager->currentPresetIndex, -1);
    }

    // A mix of 50 is written as "50.0".
    EXPECT_TRUE (contentsOf (subfolder.getChildFile ("Deep.sbrv")).contains ("\r\n  <PARAM id=\"mix\" value=\"50.0\"/>\r\n"));
    EXPECT_TRUE (questions.empty());

    // Both dialogs open in the folder of the file saved last; the menu's Save Preset opens the same
    // dialog as the save button, and JUCE's own dialog is asked to warn before replacing a file.
    nextChoice = juce::File();
    // With nextChoice empty, both this save dialog and the following load dialog are cancelled;
    // only what they were opened with is checked.
    chooseFromMenu (2);
    e.loadCustomPreset();
    // One dialog per saved case, plus the save and load dialogs opened just above.
    ASSERT_EQ (dialogs.size(), std::size (cases) + 2);

    const auto& save = dialogs[dialogs.size() - 2];
    const auto& open = dialogs.back();
    EXPECT_EQ (save.title, "Save Preset");
    EXPECT_EQ (save.pattern, "*.sbrv");
    EXPECT_EQ (save.flags, juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                               | juce::FileBrowserComponent::warnAboutOverwriting);
    EXPECT_EQ (open.title, "Load Preset");
    EXPECT_EQ (open.pattern, "*.sbrv");
    EXPECT_EQ (open.flags, juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles);

    // Before any save has set a folder, the first dialog starts in a fixed folder under the user's
    // documents.
    EXPECT_EQ (dialogs.front().startLocation, juce::File::getSpecialLocation (juce::File::userDocumentsDirectory).getChildFile ("QM Subrava Presets"));
    EXPECT_EQ (save.startLocation, subfolder);
    EXPECT_EQ (open.startLocation, subfolder);
}

TEST_F (EditorPresetBar, AFileThatTheAppendedExtensionWouldReplaceIsOverwrittenOnlyAfterAYes)
{
    auto& e = openAnsweredEditor();
    const auto existing = folder.getChildFile ("Deep.sbrv");
    // Arbitrary text, so any rewrite of the file shows in its contents.
    ASSERT_TRUE (existing.replaceWithText ("my precious preset", false, false, nullptr));
    saveAs (folder.getChildFile ("Other"));
    ASSERT_EQ (listText(), "Other");
    harness.set (mixID, 25.0f);

    // "No": the old file stays byte for byte, and the list still names the preset of before.
    replace = false;
    // The dialog saw only "Deep", so its own overwrite warning could not cover Deep.sbrv; the
    // window asks itself.
    saveAs (folder.getChildFile ("Deep"));

    ASSERT_EQ (questions.size(), 1u);
    EXPECT_EQ (questions[0], existing);
    EXPECT_EQ (contentsOf (existing), "my precious preset");
    EXPECT_EQ (e.presetManager->currentPresetName, "Other");
    EXPECT_EQ (listText(), "Other");
    // Only Deep.sbrv and Other.sbrv: a refused save leaves no file of its own behind.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 2);

    // "Yes": replaced.
    replace = true;
    saveAs (folder.getChildFile ("Deep"));

    EXPECT_EQ (questions.size(), 2u);
    EXPECT_EQ (contentsOf (existing), presetFileText (parameters().copyState()));
    EXPECT_EQ (listText(), "Deep");

    // A file chosen under its full name was already asked about by the dialog itself; a new name is
    // not asked about at all.
    saveAs (existing);
    saveAs (folder.getChildFile ("Fresh"));
    // Still two questions: neither the full-name save nor the new name asked again.
    EXPECT_EQ (questions.size(), 2u);
    EXPECT_TRUE (folder.getChildFile ("Fresh.sbrv").existsAsFile());
}

TEST_F (EditorPresetBar, ACancelledOrFailedSaveChangesNothingAndLeavesNoTemporaryFile)
{
    auto& e = openAnsweredEditor();
    saveAs (folder.getChildFile ("Kept"));
    const auto kept = contentsOf (folder.getChildFile ("Kept.sbrv"));
    harness.set (mixID, 12.0f);

    // Cancelled.
    saveAs (juce::File());
    EXPECT_EQ (listText(), "Kept");

    // A "folder" that is a regular file.
    const auto notAFolder = folder.getChildFile ("plain.txt");
    ASSERT_TRUE (notAFolder.replaceWithText ("not a folder", false, false, nullptr));
    // The parent of this path is a regular file, so the save must fail without touching anything.
    saveAs (notAFolder.getChildFile ("Deep"));

    EXPECT_EQ (e.presetManager->currentPresetName, "Kept");
    // A failed save does not move the preset folder to the failed path's parent.
    EXPECT_EQ (e.presetManager->presetFolder, folder);
    EXPECT_EQ (listText(), "Kept");
    EXPECT_EQ (contentsOf (notAFolder), "not a folder");
    EXPECT_EQ (contentsOf (folder.getChildFile ("Kept.sbrv")), kept);

    juce::StringArray left;
    // Recursive, so a temporary file left in any subfolder would also show up.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
        left.add (entry.getFile().getRelativePathFrom (folder));

    // Sorted so the expected string does not depend on the order the file system lists entries in.
    left.sort (false);
    EXPECT_EQ (left.joinIntoString (" | "), "Kept.sbrv | plain.txt");
}

TEST_F (EditorPresetBar, SaveResetLoadGivesBackEveryValueAndThePage)
{
    auto& e = openAnsweredEditor();
    setSomeValues();
    const auto saved = values();
    saveAs (folder.getChildFile ("Round"));

    // Item 1 is Reset: the list shows Default and the page returns to 1, where Wobbler's In knob
    // is visible.
    chooseFromMenu (1);
    EXPECT_EQ (listText(), "Default");
    EXPECT_NE (values(), saved);
    EXPECT_TRUE (inKnobOf (e, modules::wobbler).isVisible());

    // Loads directly, with no dialog in between.
    e.loadChosenPresetFile (folder.getChildFile ("Round.sbrv"));

    EXPECT_EQ (values(), saved);
    EXPECT_EQ (listText(), "Round");
    EXPECT_EQ (e.presetManager->presetFolder, folder);

    // The page follows once the message loop has run.
    runDispatchLoop (20);
    // Page 4 holds Bit Crush instead of Wobbler.
    EXPECT_FALSE (inKnobOf (e, modules::wobbler).isVisible());
    EXPECT_TRUE (inKnobOf (e, modules::bitCrush).isVisible());
}

TEST_F (EditorPresetBar, RefusedLoadsChangeNothingAndTheListCanBePickedAgain)
{
    auto& e = openAnsweredEditor();
    saveAs (folder.getChildFile ("Good"));
    const auto good = contentsOf (folder.getChildFile ("Good.sbrv"));
    harness.set (mixID, 33.0f);
    harness.set (pageNumID, 2.0f);
    const auto before = values();

    // Writes `text` under `name` in the fixture folder and returns that file.
    const auto write = [this] (const char* name, const juce::String& text) {
        const auto file = folder.getChildFile (name);
        file.replaceWithText (text, false, false, nullptr);
        return file;
    };

    // A folder whose name carries the preset extension, to be refused like a missing file.
    const auto folderNamedLikeAPreset = folder.getChildFile ("x.sbrv");
    ASSERT_TRUE (folderNamedLikeAPreset.createDirectory().wasOk());

    const std::pair<const char*, juce::File> refused[] = {
        { "another extension", write ("Good.txt", good) },
        { "another root", write ("Root.sbrv", "<PRESET><PARAM id=\"mix\" value=\"1\"/></PRESET>") },
        { "not XML", write ("Words.sbrv", "just some words") },
        { "a folder", folderNamedLikeAPreset },
        { "missing", folder.getChildFile ("Missing.sbrv") },
        { "a NaN value", write ("NaN.sbrv", "<PARAMS><PARAM id=\"mix\" value=\"nan\"/></PARAMS>") },
        { "cancelled", juce::File() },
    };

    for (const auto& [what, file] : refused)
    {
        SCOPED_TRACE (what);

        // Picked from the list, as a user would, each time anew.
        nextChoice = file;
        const auto dialogsBefore = dialogs.size();
        // Picking item 1 opens the load dialog synchronously, answered with the refused file.
        e.presetComboBox.setSelectedId (1, juce::sendNotificationSync);
        EXPECT_EQ (dialogs.size(), dialogsBefore + 1);

        // Lets any posted page refresh run before the checks, so a page change would show.
        runDispatchLoop (10);
        EXPECT_EQ (values(), before);
        EXPECT_EQ (e.presetManager->currentPresetName, "Good");
        EXPECT_EQ (listText(), "Good");
        // The selection returns to none, so picking the same item next time notifies again.
        EXPECT_EQ (e.presetComboBox.getSelectedId(), 0);

        // Nor the page: the window still shows the one the host set.
        EXPECT_TRUE (inKnobOf (e, modules::enhance).isVisible());
    }

    // The root in lower case loads.
    load (write ("Lower.sbrv", "<params><PARAM id=\"mix\" value=\"20\"/></params>"));
    EXPECT_FLOAT_EQ (valueOf (mixID), 20.0f);
    EXPECT_EQ (listText(), "Lower");
}

TEST_F (EditorPresetBar, PreviousAndNextWithTheEmptyFactoryList)
{
    auto& e = openAnsweredEditor();
    setSomeValues();
    saveAs (folder.getChildFile ("Mine"));
    const auto mine = values();

    // Next from a user preset (or Default) has nothing to go to: it only shows the name.
    clickButton (e.presetNextButton);
    EXPECT_EQ (values(), mine);
    EXPECT_EQ (listText(), "Mine");

    // Previous always goes to Default: every parameter, the page too.
    clickButton (e.presetPrevButton);
    EXPECT_EQ (listText(), "Default");
    EXPECT_FLOAT_EQ (valueOf (mixID), 100.0f);
    EXPECT_FLOAT_EQ (valueOf (pageNumID), 1.0f);
    runDispatchLoop (20);
    EXPECT_TRUE (inKnobOf (e, modules::wobbler).isVisible());

    const auto defaults = values();
    clickButton (e.presetNextButton);
    EXPECT_EQ (values(), defaults);
    EXPECT_EQ (listText(), "Default");
    clickButton (e.presetPrevButton);
    EXPECT_EQ (values(), defaults);
}

TEST_F (EditorPresetBar, PreviousAndNextStepThroughThreeFactoryPresetsAndDefault)
{
    // sizeof counts the terminating zero, which is dropped when the data size is stored below.
    static const char one[] = "<PARAMS><PARAM id=\"mix\" value=\"10\"/><PARAM id=\"pageNum\" value=\"2\"/></PARAMS>";
    static const char two[] = "<PARAMS><PARAM id=\"mix\" value=\"20\"/><PARAM id=\"pageNum\" value=\"3\"/></PARAMS>";
    static const char three[] = "<PARAMS><PARAM id=\"mix\" value=\"30\"/><PARAM id=\"pageNum\" value=\"4\"/></PARAMS>";

    auto& e = openAnsweredEditor();
    auto& presets = e.presetManager->factoryPresets;
    int id = 2;

    for (const auto& [name, text, size] : { std::tuple { "One", one, sizeof (one) }, std::tuple { "Two", two, sizeof (two) },
                                            std::tuple { "Three", three, sizeof (three) } })
    {
        // Each entry holds a name, the XML text and its length without the terminating zero.
        presets.push_back ({ name, text, (int) size - 1 });
        // Item ids start at 2 because id 1 is the load item; the preset at index i thus has id i +
        // 2.
        e.presetComboBox.addItem (name, id++);
    }

    struct Step
    {
        juce::Button* button;
        const char* shown;
        float mix;
        int selectedId;
    };

    // Next steps One, Two, Three, then wraps to Default (id 0, mix 100) and on to One; Previous
    // from One goes to Default and stays there when pressed again.
    const Step steps[] = {
        { &e.presetNextButton, "One", 10.0f, 2 },
        { &e.presetNextButton, "Two", 20.0f, 3 },
        { &e.presetNextButton, "Three", 30.0f, 4 },
        { &e.presetNextButton, "Default", 100.0f, 0 },
        { &e.presetNextButton, "One", 10.0f, 2 },
        { &e.presetPrevButton, "Default", 100.0f, 0 },
        { &e.presetPrevButton, "Default", 100.0f, 0 },
    };

    for (size_t i = 0; i < std::size (steps); ++i)
    {
        SCOPED_TRACE (i);
        clickButton (*steps[i].button);
        EXPECT_EQ (listText(), steps[i].shown);
        EXPECT_FLOAT_EQ (valueOf (mixID), steps[i].mix);
        EXPECT_EQ (e.presetComboBox.getSelectedId(), steps[i].selectedId);
    }

    // Picked from the list; Previous from the third goes to the second, and the page follows.
    e.presetComboBox.setSelectedId (4, juce::sendNotificationSync);
    // Id 4 is index 2, the third factory preset.
    EXPECT_EQ (e.presetManager->currentPresetIndex, 2);
    clickButton (e.presetPrevButton);
    EXPECT_EQ (listText(), "Two");
    EXPECT_FLOAT_EQ (valueOf (mixID), 20.0f);
    runDispatchLoop (20);
    // Two carries page 3, where the Balance module's In knob is shown.
    EXPECT_TRUE (inKnobOf (e, modules::balance).isVisible());

    // A user preset named like a factory preset selects that item, without loading it.
    harness.set (mixID, 77.0f);
    // A user save named like a factory item selects that item but keeps the values just saved.
    saveAs (folder.getChildFile ("Three"));
    EXPECT_EQ (e.presetComboBox.getSelectedId(), 4);
    EXPECT_FLOAT_EQ (valueOf (mixID), 77.0f);
}

TEST_F (EditorPresetBar, ResetRestoresEveryParameterAndEveryText)
{
    // What each text reads at the defaults, from a window opened there.
    auto& fresh = openEditor();
    std::vector<juce::String> hoverTexts;
    for (auto& label : fresh.hoverLabels)
        hoverTexts.push_back (label->getText());

    const auto quality = fresh.qualityButton.getButtonText();
    const auto analog = fresh.analogButton.getButtonText();

    auto& e = openAnsweredEditor();
    setSomeValues();
    harness.set (outputID, -3.0f);
    harness.set (qualityID, 0.0f);
    harness.set (analogID, 1.0f);
    // Lets the changed parameters update the texts before they are overwritten below.
    runDispatchLoop (20);

    // Stale texts everywhere, as if something had missed a change: Reset writes every one again.
    for (auto& label : e.hoverLabels)
        label->setText ("stale", juce::dontSendNotification);

    for (auto* label : { &e.inputValueLabel, &e.mixValueLabel, &e.outputValueLabel, &e.monoFreqLabel })
        label->setText ("stale", juce::dontSendNotification);

    for (auto* button : { &e.qualityButton, &e.oversampleButton, &e.analogButton, &e.bypassButton })
        button->setButtonText ("stale");

    chooseFromMenu (1);

    // Compared in normalised form, so every parameter must sit exactly on its default.
    for (auto* parameter : harness->getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            EXPECT_EQ (ranged->getValue(), ranged->getDefaultValue()) << ranged->paramID;

    EXPECT_EQ (listText(), "Default");
    EXPECT_EQ (e.monoFreqLabel.getText(), "120.00 Hz");
    EXPECT_EQ (e.bypassButton.getButtonText(), "Off");
    EXPECT_EQ (e.oversampleButton.getButtonText(), "Off");
    EXPECT_EQ (e.inputValueLabel.getText(), "0.00 dB");
    EXPECT_EQ (e.mixValueLabel.getText(), "100.00 %");
    EXPECT_EQ (e.outputValueLabel.getText(), "0.00 dB");
    EXPECT_EQ (e.qualityButton.getButtonText(), quality);
    EXPECT_EQ (e.analogButton.getButtonText(), analog);

    for (size_t i = 0; i < hoverTexts.size(); ++i)
        EXPECT_EQ (e.hoverLabels[i]->getText(), hoverTexts[i]) << i;

    // The page is applied at once, not posted.
    EXPECT_TRUE (inKnobOf (e, modules::wobbler).isVisible());

    // Nothing posted earlier may overwrite the texts afterwards.
    runDispatchLoop (30);
    EXPECT_EQ (e.monoFreqLabel.getText(), "120.00 Hz");
}

// JUCE on Linux starts the browser through /bin/sh -c "xdg-open <address> || ...": an xdg-open first on
// PATH records the address instead.
TEST_F (EditorPresetBar, ManualAndHelpOpenTheSupportPage)
{
    const auto bin = folder.getChildFile ("bin");
    ASSERT_TRUE (bin.createDirectory().wasOk());
    const auto record = folder.getChildFile ("opened.txt");
    const auto fake = bin.getChildFile ("xdg-open");
    // The script appends its first argument as one line to the record file.
    ASSERT_TRUE (fake.replaceWithText ("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record.getFullPathName() + "'\n", false, false, nullptr));
    ASSERT_TRUE (fake.setExecutePermission (true));

    // Kept to restore PATH afterwards; an unset PATH is treated as empty.
    const juce::String oldPath = std::getenv ("PATH") != nullptr ? std::getenv ("PATH") : "";
    ::setenv ("PATH", (bin.getFullPathName() + ":" + oldPath).toRawUTF8(), 1);

    auto& e = openAnsweredEditor();
    const auto before = values();

    for (int item : { 4, 5 })
    {
        chooseFromMenu (item);

        // The shell runs in a process of its own.
        for (int i = 0; i < 200 && juce::StringArray::fromLines (contentsOf (record).trim()).size() < (item - 3); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }

    ::setenv ("PATH", oldPath.toRawUTF8(), 1);

    // Checked only for an http or https scheme and the page path, not a full address.
    const auto address = Editor::supportPageAddress();
    EXPECT_TRUE (address.startsWith ("https://") || address.startsWith ("http://")) << address;
    EXPECT_TRUE (address.endsWith ("/pages/contact")) << address;
    // Each of the two items opened the same address exactly once.
    EXPECT_EQ (contentsOf (record), address + "\n" + address + "\n");
    EXPECT_EQ (values(), before);
    EXPECT_TRUE (dialogs.empty());
}

// Work that arrives after the window is gone finds nothing to do: the page refresh a Next posted, and
// the answers of a menu, a file dialog and the overwrite question still open when the window closed.
TEST_F (EditorPresetBar, AnswersAndRefreshesThatArriveAfterTheWindowIsGoneDoNothing)
{
    auto& first = openAnsweredEditor();
    saveAs (folder.getChildFile ("Loud"));
    harness.set (pageNumID, 3.0f);
    // Next posts a page refresh, and the window is destroyed before the loop can run it.
    clickButton (first.presetNextButton);
    editor.reset();
    runDispatchLoop (30);

    harness.set (mixID, 64.0f);
    const auto before = values();

    std::function<void (int)> menu;
    std::function<void (const juce::File&)> file;
    std::function<void (bool)> question;

    auto& e = openEditor();
    // These answers are only held, not given, so they can be called after the window is gone.
    e.menuAnswer = [&] (const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)> answer) { menu = answer; };
    e.fileDialogAnswer = [&] (const Editor::FileDialog&, std::function<void (const juce::File&)> answer) { file = answer; };
    e.overwriteAnswer = [&] (const juce::File&, std::function<void (bool)> answer) { question = answer; };

    e.burgerButton.triggerClick();
    e.loadCustomPreset();
    // An existing Loud.mix.sbrv makes the save of "Loud.mix" ask the overwrite question.
    folder.getChildFile ("Loud.mix.sbrv").replaceWithText ("old", false, false, nullptr);
    e.saveChosenPresetFile (folder.getChildFile ("Loud.mix"));
    clickButton (e.presetNextButton);
    ASSERT_TRUE (menu != nullptr && file != nullptr && question != nullptr);

    editor.reset();
    // Item 1 would reset, the file would load Loud, and Yes would overwrite; with the window gone,
    // none of them may act.
    menu (1);
    file (folder.getChildFile ("Loud.sbrv"));
    question (true);
    runDispatchLoop (30);

    EXPECT_EQ (values(), before);
    // The file that the held Yes would have overwritten keeps its old contents.
    EXPECT_EQ (contentsOf (folder.getChildFile ("Loud.mix.sbrv")), "old");
}
