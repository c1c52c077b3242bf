#include "ui/lookandfeel/WhiteButtonLAF.h"

#include "resources/EmbeddedResources.h"

namespace
{
constexpr float cornerSize = 4.0f;
}

WhiteButtonLAF::WhiteButtonLAF()
    : typeface (subrava::resources::dmSansTypeface())
{
    // Used by the text editor of a label drawn with this look.
    setColour (juce::Label::textWhenEditingColourId, juce::Colours::black);
    setColour (juce::Label::backgroundWhenEditingColourId, juce::Colours::white);
}

juce::Font WhiteButtonLAF::textFont() const
{
    // JUCE's default face stands in only if the embedded font could not be loaded.
    const auto font = typeface != nullptr ? juce::Font (typeface) : juce::Font();
    return font.withHeight (14.0f).withExtraKerningFactor (0.1f);
}

void WhiteButtonLAF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (button.getLocalBounds().toFloat(), cornerSize);
}

void WhiteButtonLAF::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    g.setColour (juce::Colours::black);
    g.setFont (textFont());
    g.drawText (button.getButtonText(), button.getLocalBounds(), juce::Justification::centred, true);
}

void WhiteButtonLAF::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.setColour (juce::Colours::white);
    g.fillRoundedRectangle (label.getLocalBounds().toFloat(), cornerSize);

    // While the label is edited its text editor shows the text.
    if (label.isBeingEdited())
        return;

    g.setColour (juce::Colours::black);
    g.setFont (textFont());
    g.drawText (label.getText(), label.getLocalBounds(), label.getJustificationType(), true);
}

juce::Font WhiteButtonLAF::getLabelFont (juce::Label&)
{
    return textFont();
}
