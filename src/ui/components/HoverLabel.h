#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class QMSubravaBassBoosterAudioProcessorEditor;

// The value label beside a knob: transparent until the pointer is over the knob or the label,
// it shows the knob's value and takes a typed value on a click.
//
// Return and loss of focus apply the typed number, clamped to the knob's range; Escape, and a text
// that holds no finite number, leave the knob as it was. A knob over a choice is shown and typed by the
// choices' own names: a text that names none of them leaves it as it was.
class HoverLabel : public juce::Label
{
public:
    // Neither pointer is owned. While `editorToUse` is null the label never shows or hides itself;
    // while `sliderToShow` is null it shows nothing and ignores what is typed.
    HoverLabel (QMSubravaBassBoosterAudioProcessorEditor* editorToUse, juce::Slider* sliderToShow);
    ~HoverLabel() override = default;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // Rebuilds the text from the slider's value: `formatter` when set, else the choice's name when
    // `choices` are set, else two decimals and `suffix`.
    void updateText();

    QMSubravaBassBoosterAudioProcessorEditor* editor = nullptr;
    juce::Slider* slider = nullptr;
    juce::String suffix;
    bool editing = false; // true while the text editor is open
    std::function<juce::String (float)> formatter;
    juce::StringArray choices; // a choice knob's names, by the index the knob stands on; empty otherwise

protected:
    void textWasEdited() override;
    void editorShown (juce::TextEditor* ed) override;
    void editorAboutToBeHidden (juce::TextEditor* ed) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& ed) override;

private:
    void applyTypedValue (const juce::String& text);

    // The name of the choice at the slider's value, or the bare index when no choice has it.
    juce::String choiceText (float value) const;

    // Set by Escape for the one close that follows it: JUCE hands Escape to the same closing path
    // as Return, after putting the displayed text back into the editor.
    bool editCancelled = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverLabel)
};
