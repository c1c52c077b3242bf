#include "ui/components/HoverSlider.h"

#include "ui/components/HoverLabel.h"

void HoverSlider::mouseEnter (const juce::MouseEvent& e)
{
    if (hoverLabel != nullptr && hoverLabel->getAlpha() < 1.0f)
        hoverLabel->setAlpha (1.0f);

    juce::Slider::mouseEnter (e);
}

void HoverSlider::mouseExit (const juce::MouseEvent& e)
{
    // Unlike the label's own exit handler, this one hides the label while it is being edited too.
    if (hoverLabel != nullptr && hoverLabel->getAlpha() > 0.0f)
        hoverLabel->setAlpha (0.0f);

    juce::Slider::mouseExit (e);
}
