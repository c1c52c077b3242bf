// The global controls: the option buttons, the read-outs of the three horizontal sliders and of the
// mono split frequency, their texts and what typing into them does.

#include "editor/PluginEditor.h"

#include "editor/EditorButtons.h"
#include "processor/Parameters.h"

#include <cmath>

using subrava::editor::setUpPushButton;

namespace
{
// The phase button's text while the phase parameter reads off; degreesHalfTurn below is its text
// while on. Both are built once from UTF-8 bytes and shared by updateButtonText and the button's
// click handler.
const juce::String degreesZero = juce::String::fromUTF8 ("0\xc2\xb0");

const juce::String degreesHalfTurn = juce::String::fromUTF8 ("180\xc2\xb0");

// What the editor shows after a parameter's value: the parameter table's unit text.
juce::String unitOf (const juce::String& paramID)
{
    // With no table row for the ID the unit is an empty string, so the label shows a bare number.
    const auto* row = subrava::findParameterRow (paramID);
    return row != nullptr ? juce::String::fromUTF8 (row->unit) : juce::String();
}
} // namespace

//==============================================================================
void QMSubravaBassBoosterAudioProcessorEditor::setUpValueLabel (juce::Label& label, juce::Slider& slider, const juce::String& paramID)
{
    // The label edits on a single click, and losing focus keeps what was typed instead of
    // discarding it, so onTextChange still applies it.
    label.setEditable (true, false, false);
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::outlineColourId, juce::Colours::transparentWhite);
    // The first text comes from the slider's value at this moment, so the slider's attachment
    // decides what appears before any change arrives.
    label.setText (valueText (slider.getValue(), unitOf (paramID)), juce::dontSendNotification);
    // whiteButtonLAF is dereferenced here, so it must already exist when a value label is set up.
    label.setFont (juce::Font (whiteButtonLAF->typeface).withHeight (12.0f).withExtraKerningFactor (0.1f));

    // Typing starts from the bare number with two decimals and no unit, all selected, so the first
    // key replaces it. The label and slider are captured by reference and are members of the
    // window.
    label.onEditorShow = [&label, &slider] {
        if (auto* editor = label.getCurrentTextEditor())
        {
            editor->setJustification (juce::Justification::centred);
            editor->setText (juce::String (slider.getValue(), 2), false);
            editor->selectAll();
        }
    };
    // paramID is copied into the callback, so the caller's string need not outlive it.
    label.onTextChange = [this, &label, paramID] { applyTypedValue (label, paramID); };

    addAndMakeVisible (label);
}

void QMSubravaBassBoosterAudioProcessorEditor::setupButtonsAndLabels()
{
    // Index i also picks the optionButtonAttachments slot, giving quality, oversample and analog
    // slots 0 to 2; bypass takes slot 3 below.
    const std::array<std::pair<juce::TextButton*, const juce::String*>, 3> choiceButtons { { { &qualityButton, &qualityID },
                                                                                             { &oversampleButton, &oversampleID },
                                                                                             { &analogButton, &analogID } } };

    for (size_t i = 0; i < choiceButtons.size(); ++i)
    {
        auto& [button, id] = choiceButtons[i];
        setUpPushButton (*button, *whiteButtonLAF);
        button->onClick = [this, button = button, id = *id] { cycleChoice (*button, id); };
        updateButtonText (*button, *id);
        addAndMakeVisible (*button);

        // Without the parameter the slot stays null, and the text then changes only through the
        // button's own clicks. With it, any change of the parameter rewrites the text.
        if (auto* parameter = valueTreeState.getParameter (*id))
            optionButtonAttachments[i] = std::make_unique<juce::ParameterAttachment> (
                *parameter, [this, button = button, id = *id] (float) { updateButtonText (*button, id); });
    }

    setUpPushButton (bypassButton, *whiteButtonLAF);
    bypassButton.onClick = [this] { toggleBypass(); };
    updateBypassButtonText();
    addAndMakeVisible (bypassButton);

    if (auto* parameter = valueTreeState.getParameter (bypassID))
        optionButtonAttachments[3] = std::make_unique<juce::ParameterAttachment> (*parameter, [this] (float) { updateBypassButtonText(); });

    // Unlike the slider read-outs, this label draws black on white through the button look.
    monoFreqLabel.setLookAndFeel (whiteButtonLAF.get());
    monoFreqLabel.setEditable (true, false, false);
    monoFreqLabel.setJustificationType (juce::Justification::centred);
    monoFreqLabel.setColour (juce::Label::textColourId, juce::Colours::black);
    monoFreqLabel.setColour (juce::Label::backgroundColourId, juce::Colours::white);
    monoFreqLabel.setMouseCursor (juce::MouseCursor::IBeamCursor);
    monoFreqLabel.onEditorShow = [this] {
        if (auto* editor = monoFreqLabel.getCurrentTextEditor())
        {
            // Typing happens inside the look's rounded white box, centred like the value it replaces.
            editor->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentWhite);
            editor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentWhite);
            editor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentWhite);
            editor->setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::black);
            editor->setJustification (juce::Justification::centred);

            // The start text is the parameter's real value, with two decimals and no unit, read
            // through convertFrom0to1 rather than from the hidden slider.
            if (auto* parameter = valueTreeState.getParameter (monoFreqID))
                editor->setText (juce::String (parameter->convertFrom0to1 (parameter->getValue()), 2), false);

            editor->selectAll();
        }
    };
    monoFreqLabel.onTextChange = [this] { applyTypedMonoFreq(); };
    updateMonoFreqLabelFromParameter();
    addAndMakeVisible (monoFreqLabel);

    // The label shows the parameter's own value, in the same format however it changed.
    monoFreqSlider.onValueChange = [this] { updateMonoFreqLabelFromParameter(); };

    phaseButton.setLookAndFeel (whiteButtonLAF.get());
    phaseButton.setClickingTogglesState (true);
    updateButtonText (phaseButton, phaseID);
    // The click shows the new toggle state at once; phaseAttachment carries the state to the
    // parameter.
    phaseButton.onClick = [this] { phaseButton.setButtonText (phaseButton.getToggleState() ? degreesHalfTurn : degreesZero); };
    phaseButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    addAndMakeVisible (phaseButton);
}

//==============================================================================
juce::String QMSubravaBassBoosterAudioProcessorEditor::valueText (double value, const juce::String& unit)
{
    // For example, -0.004 gives "0.00" plus the unit where the plain format would give "-0.00",
    // and 3.5 gives "3.50".
    return (std::abs (value) < 0.005 ? juce::String ("0.00") : juce::String (value, 2)) + unit;
}

void QMSubravaBassBoosterAudioProcessorEditor::updateLabelFromParameter (juce::Label& label, const juce::String& paramID)
{
    // An unknown ID leaves the label's text as it is.
    if (auto* parameter = valueTreeState.getParameter (paramID))
        label.setText (valueText ((double) parameter->convertFrom0to1 (parameter->getValue()), unitOf (paramID)), juce::dontSendNotification);
}

void QMSubravaBassBoosterAudioProcessorEditor::updateButtonText (juce::TextButton& button, const juce::String& paramID)
{
    auto* parameter = valueTreeState.getParameter (paramID);

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
    {
        const auto index = choice->getIndex();
        // An index outside the choice list blanks the text rather than reading past the list.
        button.setButtonText (juce::isPositiveAndBelow (index, choice->choices.size()) ? choice->choices[index] : juce::String());
    }

    // The phase parameter is not a choice, so it is handled apart: its real value above 0.5 counts
    // as on.
    if (paramID == phaseID)
    {
        const auto on = parameter != nullptr && parameter->convertFrom0to1 (parameter->getValue()) > 0.5f;
        button.setButtonText (on ? degreesHalfTurn : degreesZero);
    }
}

void QMSubravaBassBoosterAudioProcessorEditor::updateBypassButtonText()
{
    if (auto* parameter = valueTreeState.getParameter (bypassID))
        bypassButton.setButtonText (parameter->getValue() >= 0.5f ? "On" : "Off");
}

void QMSubravaBassBoosterAudioProcessorEditor::updateMonoFreqLabelFromParameter()
{
    if (auto* parameter = valueTreeState.getParameter (monoFreqID))
        monoFreqLabel.setText (juce::String (parameter->convertFrom0to1 (parameter->getValue()), 2) + unitOf (monoFreqID),
                               juce::dontSendNotification);
}

//==============================================================================
void QMSubravaBassBoosterAudioProcessorEditor::showSliderValue (juce::Slider& slider, juce::Label& label, const juce::String& paramID)
{
    // While the module pop-up covers the label it keeps its text; the pop-up's close shows it again.
    if (label.isVisible())
        label.setText (valueText (slider.getValue(), unitOf (paramID)), juce::dontSendNotification);
}

void QMSubravaBassBoosterAudioProcessorEditor::applyTypedValue (juce::Label& label, const juce::String& paramID)
{
    auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (valueTreeState.getParameter (paramID));

    if (parameter == nullptr)
        return;

    // Only a plain number is taken: "5 dB", "abc", a lone sign or nothing leave the value as it is.
    const auto text = label.getText().trim();

    // For example, "-3.5" passes both tests, while "5 dB" fails on the space and letters, and "+"
    // fails for want of a digit.
    if (text.containsOnly ("0123456789.-+") && text.containsAnyOf ("0123456789"))
    {
        const auto& range = parameter->getNormalisableRange();
        // An out-of-range number is clamped rather than refused: with a range of 0 to 10, typing
        // "25" sets 10.
        const auto value = juce::jlimit (range.start, range.end, text.getFloatValue());
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // This runs whether or not a value was set, so rejected or clamped input is replaced by the
    // value the parameter now holds.
    updateLabelFromParameter (label, paramID);
}

void QMSubravaBassBoosterAudioProcessorEditor::applyTypedMonoFreq()
{
    auto* parameter = valueTreeState.getParameter (monoFreqID);

    if (parameter == nullptr)
        return;

    // Whatever else was typed around the number ("87 Hz") is dropped; what holds no digit ("-", ".",
    // "abc") is no number and leaves the value as it is.
    const auto text = monoFreqLabel.getText().trim().retainCharacters ("0123456789.-+");

    if (text.containsAnyOf ("0123456789"))
    {
        const auto& range = parameter->getNormalisableRange();
        // The range's own conversion serves any ranged parameter, so monoFreq need not be a float
        // parameter.
        parameter->setValueNotifyingHost (range.convertTo0to1 (juce::jlimit (range.start, range.end, text.getFloatValue())));
    }

    updateMonoFreqLabelFromParameter();
}

void QMSubravaBassBoosterAudioProcessorEditor::cycleChoice (juce::TextButton& button, const juce::String& paramID)
{
    auto* choice = dynamic_cast<juce::AudioParameterChoice*> (valueTreeState.getParameter (paramID));

    if (choice == nullptr || choice->choices.isEmpty())
        return;

    // A negative index counts as 0, and the step wraps: with three choices, index 2 goes to 0.
    const auto next = (juce::jmax (0, choice->getIndex()) + 1) % choice->choices.size();
    choice->setValueNotifyingHost (choice->convertTo0to1 ((float) next));
    // The attachment will also rewrite the text, but this makes the change show at once.
    updateButtonText (button, paramID);
}

void QMSubravaBassBoosterAudioProcessorEditor::toggleBypass()
{
    auto* bypass = dynamic_cast<juce::AudioParameterBool*> (valueTreeState.getParameter (bypassID));

    if (bypass == nullptr)
        return;

    // The new value is the opposite of the current state: on goes to 0, off goes to 1.
    bypass->setValueNotifyingHost (bypass->get() ? 0.0f : 1.0f);
    updateBypassButtonText();
}
