#include "ui/components/HoverLabel.h"

#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace subrava;

namespace
{
// The label only tests its editor pointer for null, so any non-null address stands in for the window.
QMSubravaBassBoosterAudioProcessorEditor* anyEditor()
{
    static char placeholder = 0;
    return reinterpret_cast<QMSubravaBassBoosterAudioProcessorEditor*> (&placeholder);
}

// The octave knob's label texts, as the editor formats its choice index.
juce::String octaveText (float value)
{
    switch ((int) value)
    {
        case 0:
            return "-1";
        case 1:
            return "-2";
        case 2:
            return "-1 & -2";
        default:
            return juce::String ((int) value);
    }
}

const juce::StringArray octaves { "-1", "-2", "-1 & -2" };

struct ValueChangeCounter : juce::Slider::Listener
{
    void sliderValueChanged (juce::Slider*) override { ++count; }
    int count = 0;
};

class HoverLabelTest : public ::testing::Test,
                       private test::GuiTestEnvironmentFirst
{
protected:
    HoverLabelTest()
    {
        // An In/Out knob: -24 to 24 dB on a 0.01 step.
        gainKnob.setRange (-24.0, 24.0, 0.01);
        gainKnob.setValue (3.5, juce::dontSendNotification);
        gainKnob.addListener (&changes);

        octaveKnob.setRange (0.0, 2.0, 1.0);
        octaveKnob.setValue (2.0, juce::dontSendNotification);
    }

    ~HoverLabelTest() override { gainKnob.removeListener (&changes); }

    std::unique_ptr<HoverLabel> makeLabel (juce::Slider& knob, const juce::String& suffix = " dB")
    {
        auto label = std::make_unique<HoverLabel> (anyEditor(), &knob);
        label->setBounds (0, 0, 80, 24);
        label->setVisible (true);
        label->suffix = suffix;
        label->updateText();
        return label;
    }

    // Opens the label's editor, types `text` and presses `key`; the key's message is handled by the
    // message loop, as in a window.
    static void typeAndPress (HoverLabel& label, const juce::String& text, int key)
    {
        label.showEditor();
        auto* editor = label.getCurrentTextEditor();
        ASSERT_NE (editor, nullptr);
        editor->setText (text, false);
        editor->keyPressed (juce::KeyPress (key));
        test::runDispatchLoop (30);
        ASSERT_FALSE (label.isBeingEdited());
    }

    juce::Slider gainKnob, octaveKnob;
    ValueChangeCounter changes;
};
} // namespace

TEST_F (HoverLabelTest, TextIsTheValueWithTwoDecimalsAndTheSuffixOrTheFormattersText)
{
    struct Case
    {
        double start, end, interval, value;
        const char* suffix;
        bool octave;
        const char* expected;
    };

    const Case cases[] = {
        { -24.0, 24.0, 0.01, 12.5, " dB", false, "12.50 dB" },
        { -24.0, 24.0, 0.01, -3.5, " dB", false, "-3.50 dB" },
        { 5.0, 200.0, 0.01, 5.0, " ms", false, "5.00 ms" },
        { 40.0, 100.0, 0.01, 40.0, "", false, "40.00" },
        { 1.0, 24.0, 0.01, 16.0, " bit", false, "16.00 bit" },
        { -24.0, 24.0, 0.0, -0.001, " dB", false, "-0.00 dB" }, // no special case near zero
        { 0.0, 2.0, 1.0, 0.0, "", true, "-1" },
        { 0.0, 2.0, 1.0, 1.0, "", true, "-2" },
        { 0.0, 2.0, 1.0, 2.0, "", true, "-1 & -2" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.expected);
        juce::Slider knob;
        knob.setRange (c.start, c.end, c.interval);
        knob.setValue (c.value, juce::dontSendNotification);

        HoverLabel label (anyEditor(), &knob);
        label.suffix = c.suffix;

        if (c.octave)
            label.formatter = octaveText;

        label.updateText();
        EXPECT_EQ (label.getText(), c.expected);
    }
}

TEST_F (HoverLabelTest, ConstructionShowsTheValueAndSetsTheLabelUp)
{
    HoverLabel label (anyEditor(), &gainKnob);

    EXPECT_EQ (label.getText(), "3.50"); // no suffix yet
    EXPECT_TRUE (label.isEditableOnSingleClick());
    EXPECT_TRUE (label.isEditableOnDoubleClick());
    EXPECT_FALSE (label.doesLossOfFocusDiscardChanges());
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colours::black);
    EXPECT_EQ (label.getFont().getHeight(), 14.0f);
    EXPECT_EQ (label.getAlpha(), 1.0f);
    EXPECT_FALSE (label.editing);
}

TEST_F (HoverLabelTest, WithoutASliderTheLabelShowsNothingAndIgnoresTyping)
{
    HoverLabel label (anyEditor(), nullptr);
    label.setBounds (0, 0, 80, 24);
    label.updateText();
    EXPECT_TRUE (label.getText().isEmpty());

    typeAndPress (label, "12", juce::KeyPress::returnKey);
    EXPECT_FALSE (label.editing);
}

TEST_F (HoverLabelTest, TypedEntryThroughReturnIsClampedToTheRangeAndAppliedAsynchronously)
{
    struct Case
    {
        const char* typed;
        double expectedValue;
        const char* expectedText;
    };

    // The knob starts at 3.5 for every case.
    const Case cases[] = {
        { "12", 12.0, "12.00 dB" },
        { "100", 24.0, "24.00 dB" },
        { "-100", -24.0, "-24.00 dB" },
        { " -7.25 ", -7.25, "-7.25 dB" },
        { "12 dB", 12.0, "12.00 dB" }, // the number a text starts with
        { ".5", 0.5, "0.50 dB" },
        { "1e9", 24.0, "24.00 dB" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        gainKnob.setValue (3.5, juce::dontSendNotification);
        changes.count = 0;
        auto label = makeLabel (gainKnob);

        typeAndPress (*label, c.typed, juce::KeyPress::returnKey);

        EXPECT_DOUBLE_EQ (gainKnob.getValue(), c.expectedValue);
        EXPECT_EQ (label->getText(), c.expectedText);
        EXPECT_EQ (changes.count, 1); // the knob's listeners (its attachment) hear of it
        EXPECT_FALSE (label->editing);
    }
}

TEST_F (HoverLabelTest, TextWithoutAFiniteNumberLeavesTheValueUnchanged)
{
    for (const auto* typed : { "abc", "nan", "NaN", "inf", "-inf", "", " ", "-", "+", ".", "dB 12" })
    {
        SCOPED_TRACE (typed);
        gainKnob.setValue (3.5, juce::dontSendNotification);
        changes.count = 0;
        auto label = makeLabel (gainKnob);

        typeAndPress (*label, typed, juce::KeyPress::returnKey);

        EXPECT_EQ (gainKnob.getValue(), 3.5);
        EXPECT_EQ (label->getText(), "3.50 dB");
        EXPECT_EQ (changes.count, 0);
    }
}

TEST_F (HoverLabelTest, EscapeLeavesTheValueExactlyAsItWas)
{
    // A value with more digits than the label shows: re-applying the displayed text would round it.
    juce::Slider fineKnob;
    fineKnob.setRange (-24.0, 24.0, 0.0);
    fineKnob.setValue (12.456, juce::dontSendNotification);
    fineKnob.addListener (&changes);
    auto label = makeLabel (fineKnob);
    ASSERT_EQ (label->getText(), "12.46 dB");

    typeAndPress (*label, "5", juce::KeyPress::escapeKey);

    EXPECT_EQ (fineKnob.getValue(), 12.456);
    EXPECT_EQ (label->getText(), "12.46 dB");
    EXPECT_EQ (changes.count, 0);
    EXPECT_FALSE (label->editing);
    fineKnob.removeListener (&changes);

    // A later Return still applies what is typed.
    typeAndPress (*label, "5", juce::KeyPress::returnKey);
    EXPECT_EQ (fineKnob.getValue(), 5.0);
}

TEST_F (HoverLabelTest, EscapeOnTheOctaveKnobKeepsItsChoice)
{
    for (double choice : { 0.0, 1.0, 2.0 })
    {
        SCOPED_TRACE (choice);
        octaveKnob.setValue (choice, juce::dontSendNotification);
        auto label = makeLabel (octaveKnob, {});
        label->choices = octaves;
        label->updateText();
        const auto shown = label->getText();

        typeAndPress (*label, "-1", juce::KeyPress::escapeKey);

        EXPECT_EQ (octaveKnob.getValue(), choice);
        EXPECT_EQ (label->getText(), shown);
    }
}

// A choice knob's label shows the choice's name, opens its editor on that name and takes only a name of
// one of the choices: a number, even the index, or anything else leaves the choice as it was.
TEST_F (HoverLabelTest, AChoiceKnobShowsAndTakesOnlyItsChoicesOwnNames)
{
    octaveKnob.setValue (1.0, juce::dontSendNotification);
    auto label = makeLabel (octaveKnob, {});
    label->choices = octaves;
    label->updateText();
    ASSERT_EQ (label->getText(), "-2");

    label->showEditor();
    ASSERT_NE (label->getCurrentTextEditor(), nullptr);
    EXPECT_EQ (label->getCurrentTextEditor()->getText(), "-2");
    label->hideEditor (true);

    struct Case
    {
        const char* typed;
        double expected;
        const char* text;
    };

    const Case cases[] {
        { "-1 & -2", 2.0, "-1 & -2" },
        { "-1", 0.0, "-1" },
        { " -2 ", 1.0, "-2" },
        { "2", 1.0, "-2" },
        { "0.00", 1.0, "-2" },
        { "-3", 1.0, "-2" },
        { "-1 &", 1.0, "-2" },
        { "abc", 1.0, "-2" },
        { "", 1.0, "-2" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        typeAndPress (*label, c.typed, juce::KeyPress::returnKey);
        EXPECT_EQ (octaveKnob.getValue(), c.expected);
        EXPECT_EQ (label->getText(), c.text);
    }
}

TEST_F (HoverLabelTest, ClosingWithoutDiscardingShowsTheValueTextNotTheTyping)
{
    // JUCE's hideEditor (false) copies the editor's text into the label after the label has
    // rewritten its own text.
    auto label = makeLabel (gainKnob);
    label->showEditor();
    ASSERT_NE (label->getCurrentTextEditor(), nullptr);
    label->getCurrentTextEditor()->setText ("12", false);
    label->hideEditor (false);

    EXPECT_EQ (gainKnob.getValue(), 12.0);
    EXPECT_EQ (label->getText(), "12.00 dB");

    label->showEditor();
    label->getCurrentTextEditor()->setText ("abc", false);
    label->hideEditor (false);

    EXPECT_EQ (gainKnob.getValue(), 12.0);
    EXPECT_EQ (label->getText(), "12.00 dB");
}

TEST_F (HoverLabelTest, TheOpenEditorHoldsTheBareValueInWhiteOnTheBlackBox)
{
    juce::Slider fineKnob;
    fineKnob.setRange (-24.0, 24.0, 0.0);
    fineKnob.setValue (12.456, juce::dontSendNotification);
    auto label = makeLabel (fineKnob);

    const auto idle = test::render (*label);
    test::writeSnapshot (test::presentable (*label), "HoverLabel_idle");
    label->showEditor();
    auto* editor = label->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);

    EXPECT_TRUE (label->editing);
    EXPECT_EQ (editor->getText(), "12.46");
    EXPECT_EQ (editor->getHighlightedRegion(), juce::Range<int> (0, 5)); // typing replaces it
    EXPECT_EQ (editor->getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (editor->findColour (juce::TextEditor::textColourId), juce::Colours::white);
    EXPECT_EQ (editor->findColour (juce::TextEditor::backgroundColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (editor->findColour (juce::TextEditor::outlineColourId), juce::Colours::transparentBlack);
    EXPECT_EQ (editor->findColour (juce::TextEditor::focusedOutlineColourId), juce::Colours::transparentBlack);

    const auto editing = test::render (*label);
    test::writeSnapshot (test::presentable (*label), "HoverLabel_editing");

    // Inside the box, left of the text: white when idle, black while editing.
    EXPECT_TRUE (test::colourNear (idle.getPixelAt (4, 12), juce::Colours::white));
    EXPECT_TRUE (test::colourNear (editing.getPixelAt (4, 12), juce::Colours::black));

    // The idle text is black; the edited text is white on black.
    const juce::Rectangle<int> textArea (20, 4, 40, 16);
    EXPECT_GT (test::countDarkPixels (idle, textArea), 10);

    int whiteInText = 0;

    for (int y = textArea.getY(); y < textArea.getBottom(); ++y)
        for (int x = textArea.getX(); x < textArea.getRight(); ++x)
            whiteInText += editing.getPixelAt (x, y).getBrightness() > 0.8f ? 1 : 0;

    EXPECT_GT (whiteInText, 10);

    // The outline is the other colour: at the middle of the top edge.
    EXPECT_LT (idle.getPixelAt (40, 0).getBrightness(), 0.6f);
    EXPECT_GT (editing.getPixelAt (40, 0).getBrightness(), 0.4f);

    label->hideEditor (true);
    EXPECT_TRUE (test::imagesEqual (test::render (*label), idle));
}

TEST_F (HoverLabelTest, PointerOverTheLabelShowsItAndLeavingHidesItUnlessEditing)
{
    auto label = makeLabel (gainKnob);
    label->setAlpha (0.0f);

    label->mouseEnter (test::mouseEventFor (*label));
    EXPECT_EQ (label->getAlpha(), 1.0f);
    label->mouseExit (test::mouseEventFor (*label));
    EXPECT_EQ (label->getAlpha(), 0.0f);

    // A double click on the label opens its editor (JUCE checks a single click against the screen,
    // which a headless test has not); leaving the label then keeps it shown.
    label->mouseEnter (test::mouseEventFor (*label));
    auto& asComponent = static_cast<juce::Component&> (*label); // Label's handlers are protected
    asComponent.mouseDoubleClick (test::mouseEventFor (*label, { 10.0f, 10.0f }));
    ASSERT_TRUE (label->isBeingEdited());
    label->mouseExit (test::mouseEventFor (*label));
    EXPECT_EQ (label->getAlpha(), 1.0f);

    // Closing the editor hides the label.
    typeAndPress (*label, "1", juce::KeyPress::returnKey);
    EXPECT_EQ (label->getAlpha(), 0.0f);
}

TEST_F (HoverLabelTest, WithoutAnEditorTheLabelNeverShowsOrHidesItself)
{
    HoverLabel label (nullptr, &gainKnob);
    label.setBounds (0, 0, 80, 24);

    label.mouseExit (test::mouseEventFor (label));
    EXPECT_EQ (label.getAlpha(), 1.0f);

    typeAndPress (label, "1", juce::KeyPress::returnKey);
    EXPECT_EQ (label.getAlpha(), 1.0f);
    EXPECT_EQ (gainKnob.getValue(), 1.0);

    label.setAlpha (0.0f);
    label.mouseEnter (test::mouseEventFor (label));
    EXPECT_EQ (label.getAlpha(), 0.0f);
}
