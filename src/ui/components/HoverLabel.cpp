#include "ui/components/HoverLabel.h"

#include <cmath>

namespace
{
// The number a typed text starts with ("12", "-3.5 dB", ".5"), in single precision; false when
// the text does not start with a number or the number is not finite ("abc", "nan", "inf", "-", "").
bool readLeadingNumber (const juce::String& text, float& number)
{
    const auto trimmed = text.trimStart();
    auto position = trimmed.getCharPointer();

    if (*position == '+' || *position == '-')
        ++position;

    if (*position == '.')
        ++position;

    if (! position.isDigit())
        return false;

    const auto value = trimmed.getDoubleValue();

    if (! std::isfinite (value))
        return false;

    number = (float) value;
    return true;
}
} // namespace

HoverLabel::HoverLabel (QMSubravaBassBoosterAudioProcessorEditor* editorToUse, juce::Slider* sliderToShow)
    : juce::Label ({}, {}), editor (editorToUse), slider (sliderToShow)
{
    setEditable (true, true, false);
    setColour (juce::Label::textColourId, juce::Colours::black);
    setFont (juce::Font (14.0f, juce::Font::plain));

    if (slider != nullptr)
        updateText();
}

void HoverLabel::updateText()
{
    if (slider == nullptr)
        return;

    const auto value = (float) slider->getValue();

    if (formatter)
        setText (formatter (value), juce::dontSendNotification);
    else if (! choices.isEmpty())
        setText (choiceText (value), juce::dontSendNotification);
    else
        setText (juce::String (value, 2) + suffix, juce::dontSendNotification);
}

juce::String HoverLabel::choiceText (float value) const
{
    if (! std::isfinite (value))
        return {};

    const auto index = (int) value;
    return juce::isPositiveAndBelow (index, choices.size()) ? choices[index] : juce::String (index);
}

void HoverLabel::mouseEnter (const juce::MouseEvent&)
{
    if (editor != nullptr && getAlpha() < 1.0f)
        setAlpha (1.0f);
}

void HoverLabel::mouseExit (const juce::MouseEvent&)
{
    if (editor != nullptr && ! editing && getAlpha() > 0.0f)
        setAlpha (0.0f);
}

void HoverLabel::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();

    g.setColour (editing ? juce::Colours::black : juce::Colours::white);
    g.fillRoundedRectangle (area, 2.4f);
    g.setColour (editing ? juce::Colours::white : juce::Colours::black);
    g.drawRoundedRectangle (area, 2.4f, 1.0f);

    juce::Label::paint (g);
}

void HoverLabel::textWasEdited()
{
    // The typed text is applied to the slider when the editor closes, never taken as the label's text.
}

void HoverLabel::editorShown (juce::TextEditor* ed)
{
    editing = true;

    if (ed != nullptr && slider != nullptr)
    {
        // Colours before the text: a TextEditor keeps the colour that text had when it was inserted.
        ed->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        ed->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
        ed->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
        ed->setColour (juce::TextEditor::textColourId, juce::Colours::white);
        ed->setJustification (juce::Justification::centred);
        ed->setText (choices.isEmpty() ? juce::String (slider->getValue(), 2) : choiceText ((float) slider->getValue()), false);

        // Selected, so that typing replaces the value instead of adding to it.
        ed->selectAll();
    }

    repaint();
    juce::Label::editorShown (ed);
}

void HoverLabel::editorAboutToBeHidden (juce::TextEditor* ed)
{
    if (ed != nullptr && slider != nullptr)
    {
        if (! editCancelled)
            applyTypedValue (ed->getText());

        updateText();

        // When the editor is closed with hideEditor (false), JUCE copies its text into the label
        // after this call: make that the value text, not the raw typing.
        ed->setText (getText(), false);
    }

    editing = false;
    repaint();

    if (editor != nullptr && getAlpha() > 0.0f)
        setAlpha (0.0f);

    juce::Label::editorAboutToBeHidden (ed);
}

void HoverLabel::textEditorEscapeKeyPressed (juce::TextEditor& ed)
{
    editCancelled = isBeingEdited();
    juce::Label::textEditorEscapeKeyPressed (ed);
    editCancelled = false;
}

void HoverLabel::applyTypedValue (const juce::String& text)
{
    if (! choices.isEmpty())
    {
        // Only a choice's own name: "-1 & -2" read as a number would be -1, another choice.
        const auto index = choices.indexOf (text.trim(), true);

        if (index >= 0)
            slider->setValue ((double) index, juce::sendNotificationAsync);

        return;
    }

    float number = 0.0f;

    if (! readLeadingNumber (text, number))
        return;

    const auto minimum = (float) slider->getMinimum();
    const auto maximum = (float) slider->getMaximum();
    const auto clamped = number < minimum ? minimum : juce::jmin (number, maximum);
    slider->setValue ((double) clamped, juce::sendNotificationAsync);
}
