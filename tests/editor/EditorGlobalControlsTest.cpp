// The option buttons, the value read-outs over the sliders and the mono split frequency.

#include "editor/EditorTesting.h"

using namespace subrava;
using namespace subrava::test;

namespace
{
// Built with `fromUTF8` so the escaped bytes are read as UTF-8, whatever encoding the compiler
// uses for narrow strings.
const juce::String degrees0 = juce::String::fromUTF8 ("0\xc2\xb0");
const juce::String degrees180 = juce::String::fromUTF8 ("180\xc2\xb0");
} // namespace

using EditorGlobalControls = EditorTest;

TEST_F (EditorGlobalControls, ChoiceButtonsCycleThroughTheirChoices)
{
    auto& e = openEditor();

    struct Case
    {
        juce::TextButton* button;
        const char* id;
        std::vector<const char*> texts; // after each click
    };

    const Case cases[] {
        { &e.oversampleButton, "oversample", { "2x", "4x", "8x", "Off" } },
        { &e.qualityButton, "quality", { "Fast", "High" } },
        { &e.analogButton, "analog", { "On", "Off" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameters().getParameter (c.id));
        ASSERT_NE (choice, nullptr);
        EXPECT_EQ (c.button->getButtonText(), choice->getCurrentChoiceName());
        const auto first = choice->getIndex();

        for (size_t click = 0; click < c.texts.size(); ++click)
        {
            clickButton (*c.button);
            EXPECT_EQ (c.button->getButtonText(), c.texts[click]) << click;
            // With four choices starting from index `first`, the clicks give first+1, first+2,
            // first+3 and then wrap back to `first`. The button never latches on.
            EXPECT_EQ (choice->getIndex(), (first + (int) click + 1) % choice->choices.size()) << click;
            EXPECT_FALSE (c.button->getToggleState());
        }

        EXPECT_EQ (choice->getIndex(), first);
    }

    // The engine followed the last oversampling click back to no oversampling.
    EXPECT_EQ (harness->oversampleIndex.load(), 0);
}

TEST_F (EditorGlobalControls, BypassSwitchesAndShowsItsState)
{
    auto& e = openEditor();
    EXPECT_EQ (e.bypassButton.getButtonText(), "Off");

    // Bypass shows its state as button text, and the button's toggle state stays off.
    clickButton (e.bypassButton);
    EXPECT_EQ (valueOf (bypassID), 1.0f);
    EXPECT_EQ (e.bypassButton.getButtonText(), "On");
    EXPECT_FALSE (e.bypassButton.getToggleState());

    clickButton (e.bypassButton);
    EXPECT_EQ (valueOf (bypassID), 0.0f);
    EXPECT_EQ (e.bypassButton.getButtonText(), "Off");
}

TEST_F (EditorGlobalControls, PhaseOnWhenTheWindowOpensReads180AndAClickTurnsItBack)
{
    // Set before the editor opens, so the button must pick up the state when it is built.
    harness.set (phaseID, 1.0f);
    auto& e = openEditor();
    EXPECT_TRUE (e.phaseButton.getToggleState());
    EXPECT_EQ (e.phaseButton.getButtonText(), degrees180);

    clickButton (e.phaseButton);
    EXPECT_FALSE (e.phaseButton.getToggleState());
    EXPECT_EQ (e.phaseButton.getButtonText(), degrees0);
    EXPECT_EQ (valueOf (phaseID), 0.0f);
}

TEST_F (EditorGlobalControls, HostChangesFromAnotherThreadReachStateAndText)
{
    auto& e = openEditor();

    struct Case
    {
        const char* id;
        float value;
        juce::TextButton* button;
        juce::String text;
        bool toggled;
    };

    const Case cases[] {
        { "phase", 1.0f, &e.phaseButton, degrees180, true },
        { "phase", 0.0f, &e.phaseButton, degrees0, false },
        { "oversample", 2.0f, &e.oversampleButton, "4x", false },
        { "oversample", 0.0f, &e.oversampleButton, "Off", false },
        { "bypass", 1.0f, &e.bypassButton, "On", false },
        { "bypass", 0.0f, &e.bypassButton, "Off", false },
        { "quality", 0.0f, &e.qualityButton, "Fast", false },
        { "analog", 1.0f, &e.analogButton, "On", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.value));
        setFromHostThread (c.id, c.value);
        // Text and toggle state are checked only after `harness.settle()`, because the change came
        // from another thread.
        harness.settle();
        EXPECT_EQ (c.button->getButtonText(), c.text);
        EXPECT_EQ (c.button->getToggleState(), c.toggled);
    }

    EXPECT_EQ (harness->oversampleIndex.load(), 0);
}

TEST_F (EditorGlobalControls, TypedValuesAreClampedToTheParameterAndShownWithTheirUnit)
{
    auto& e = openEditor();

    struct Case
    {
        juce::Label* label;
        const char* id;
        const char* typed;
        float expected;
        const char* text;
    };

    // Input is clamped to ±24 dB and mix to 0..100 %. Spaces and a leading '+' are accepted. The
    // stored value itself is rounded to two decimals, so " 3.456 " keeps 3.46 within 1e-4.
    const Case cases[] {
        { &e.inputValueLabel, "input", "30", 24.0f, "24.00 dB" },
        { &e.inputValueLabel, "input", "-30", -24.0f, "-24.00 dB" },
        { &e.inputValueLabel, "input", " 3.456 ", 3.46f, "3.46 dB" },
        { &e.outputValueLabel, "output", "-12.5", -12.5f, "-12.50 dB" },
        { &e.mixValueLabel, "mix", "150", 100.0f, "100.00 %" },
        { &e.mixValueLabel, "mix", "-5", 0.0f, "0.00 %" },
        { &e.mixValueLabel, "mix", "+62.5", 62.5f, "62.50 %" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        typeInto (*c.label, c.typed);
        EXPECT_NEAR (valueOf (c.id), c.expected, 1.0e-4f);
        EXPECT_EQ (c.label->getText(), c.text);
    }

    // The slider under the read-out followed.
    EXPECT_DOUBLE_EQ (e.mixSlider.getValue(), 62.5);
}

TEST_F (EditorGlobalControls, TextThatIsNoPlainNumberOrAnEscapeLeavesTheValue)
{
    harness.set (inputID, -6.0f);
    auto& e = openEditor();

    // A unit suffix, letters, a lone sign, empty text, an exponent and "nan" are all rejected: the
    // value stays at -6 and the label shows it again.
    for (const auto* typed : { "5 dB", "abc", "-", "", "1e3", "nan" })
    {
        SCOPED_TRACE (typed);
        typeInto (e.inputValueLabel, typed);
        EXPECT_EQ (valueOf (inputID), -6.0f);
        EXPECT_EQ (e.inputValueLabel.getText(), "-6.00 dB");
    }

    // Escape cancels even a valid number.
    typeInto (e.inputValueLabel, "10", juce::KeyPress::escapeKey);
    EXPECT_EQ (valueOf (inputID), -6.0f);
    EXPECT_EQ (e.inputValueLabel.getText(), "-6.00 dB");

    // The editor opens on the bare number, all of it selected so that typing replaces it.
    e.inputValueLabel.showEditor();
    auto* textEditor = e.inputValueLabel.getCurrentTextEditor();
    ASSERT_NE (textEditor, nullptr);
    EXPECT_EQ (textEditor->getText(), "-6.00");
    // Characters 0 to 5 cover all of "-6.00".
    EXPECT_EQ (textEditor->getHighlightedRegion(), juce::Range<int> (0, 5));
    // In JUCE, `true` discards the editor's text, so the value is not changed.
    e.inputValueLabel.hideEditor (true);
}

TEST_F (EditorGlobalControls, ReadOutsFollowTheirSlidersAndNeverShowMinusZero)
{
    auto& e = openEditor();
    EXPECT_EQ (e.inputValueLabel.getText(), "0.00 dB");
    EXPECT_EQ (e.mixValueLabel.getText(), "100.00 %");

    setFromHostThread (outputID, 5.76f);
    EXPECT_EQ (e.outputValueLabel.getText(), "5.76 dB");

    e.inputSlider.setValue (-3.25, juce::sendNotificationSync);
    EXPECT_EQ (e.inputValueLabel.getText(), "-3.25 dB");

    // `valueText` rounds to two decimals and never shows "-0.00": -0.0049 reads "0.00", while
    // -0.006 rounds to "-0.01".
    for (const auto& [value, text] : { std::pair { -0.000001, "0.00 dB" }, std::pair { -0.0049, "0.00 dB" }, std::pair { 0.0049, "0.00 dB" },
                                       std::pair { -0.006, "-0.01 dB" }, std::pair { 12.345678, "12.35 dB" } })
        EXPECT_EQ (Editor::valueText (value, " dB"), text) << value;
}

TEST_F (EditorGlobalControls, MonoFrequencyReadsTheDigitsTypedAndClampsThemToItsRange)
{
    auto& e = openEditor();
    EXPECT_EQ (e.monoFreqLabel.getText(), "120.00 Hz");

    struct Case
    {
        const char* typed;
        float expected;
        const char* text;
    };

    // Cases run in order and build on each other. The frequency is clamped to 20..500 Hz, and
    // digits are taken even from inside other text ("87 Hz", "f=64.5"). Entries with no number
    // keep the previous value, 87.
    const Case cases[] {
        { "1000", 500.0f, "500.00 Hz" },
        { "5", 20.0f, "20.00 Hz" },
        { "87 Hz", 87.0f, "87.00 Hz" },
        { "abc", 87.0f, "87.00 Hz" },
        { "-", 87.0f, "87.00 Hz" },
        { ".", 87.0f, "87.00 Hz" },
        { "+", 87.0f, "87.00 Hz" },
        { "- Hz", 87.0f, "87.00 Hz" },
        { "f=64.5", 64.5f, "64.50 Hz" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        typeInto (e.monoFreqLabel, c.typed);
        EXPECT_NEAR (valueOf (monoFreqID), c.expected, 1.0e-4f);
        EXPECT_EQ (e.monoFreqLabel.getText(), c.text);
    }

    // Typing over the default and giving up brings the default back.
    harness.set (monoFreqID, 120.0f);
    // The default is restored first, so the rejected text must bring back "120.00 Hz".
    typeInto (e.monoFreqLabel, "abc");
    EXPECT_EQ (e.monoFreqLabel.getText(), "120.00 Hz");
}

// One format whoever changes the frequency: a preset or the host, typing, the menu's Reset. Changes too
// small for one decimal show as well.
TEST_F (EditorGlobalControls, MonoFrequencyShowsTheParametersValueInOneFormatWhoeverChangedIt)
{
    auto& e = openEditor();

    harness.set (monoFreqID, 95.37f); // as a preset load would, on the message thread
    EXPECT_EQ (e.monoFreqLabel.getText(), "95.37 Hz");

    // A change of 0.02 Hz must still show in the label.
    harness.set (monoFreqID, 95.39f);
    EXPECT_EQ (e.monoFreqLabel.getText(), "95.39 Hz");

    setFromHostThread (monoFreqID, 87.5f);
    EXPECT_EQ (e.monoFreqLabel.getText(), "87.50 Hz");

    typeInto (e.monoFreqLabel, "250");
    EXPECT_EQ (e.monoFreqLabel.getText(), "250.00 Hz");

    e.resetToDefaultPreset();
    // The label is read only after the dispatch loop has run, so any update the reset posted has
    // been handled.
    runDispatchLoop (20);
    EXPECT_EQ (e.monoFreqLabel.getText(), "120.00 Hz");

    // The hidden slider is never part of the window.
    EXPECT_EQ (e.monoFreqSlider.getParentComponent(), nullptr);
}

TEST_F (EditorGlobalControls, OptionControlsWearTheWhiteLookAndTheReadOutsTheirOwnFont)
{
    auto& e = openEditor();

    // The five buttons and the frequency label must all use the same look-and-feel object held by
    // the editor.
    for (juce::Component* control : std::initializer_list<juce::Component*> { &e.qualityButton, &e.oversampleButton, &e.analogButton,
                                                                              &e.bypassButton, &e.phaseButton, &e.monoFreqLabel })
        EXPECT_EQ (&control->getLookAndFeel(), e.whiteButtonLAF.get());

    for (auto* label : { &e.inputValueLabel, &e.mixValueLabel, &e.outputValueLabel })
    {
        // Each read-out uses its own 12-point font in white and opens for editing on a single
        // click, not on a double click.
        EXPECT_EQ (label->getFont().getTypefaceName(), "DM Sans");
        EXPECT_FLOAT_EQ (label->getFont().getHeight(), 12.0f);
        EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::white);
        EXPECT_TRUE (label->isEditableOnSingleClick());
        EXPECT_FALSE (label->isEditableOnDoubleClick());
    }
}
