/*
 * Checks that a HoverSlider fades the HoverLabel named by its hoverLabel pointer to full alpha
 * when the pointer enters the knob, and back to zero when it leaves. The fixture wires one knob to
 * one label and starts the label visible but transparent. It then sends synthetic enter and exit
 * events. The cases cover a label that is being edited, a label built with a null editor, and a
 * knob with no label at all.
 */
#include "ui/components/HoverSlider.h"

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

class HoverSliderTest : public ::testing::Test,
                        private test::GuiTestEnvironmentFirst
{
protected:
    HoverSliderTest()
    {
        knob.setRange (-24.0, 24.0, 0.01);
        knob.setBounds (0, 0, 54, 54);
        label.setBounds (0, 0, 80, 24);
        label.setVisible (true);
        label.setAlpha (0.0f);
        knob.hoverLabel = &label;
    }

    void enterKnob() { knob.mouseEnter (test::mouseEventFor (knob)); }
    void exitKnob() { knob.mouseExit (test::mouseEventFor (knob)); }

    // Declared before the label, so the knob already exists when the label's initializer takes its
    // address.
    HoverSlider knob;
    HoverLabel label { anyEditor(), &knob };
};
} // namespace

TEST_F (HoverSliderTest, PointerOverTheKnobShowsItsLabel)
{
    enterKnob();
    EXPECT_EQ (label.getAlpha(), 1.0f);
    exitKnob();
    EXPECT_EQ (label.getAlpha(), 0.0f);
}

TEST_F (HoverSliderTest, LeavingTheKnobHidesTheLabelEvenWhileItIsEdited)
{
    enterKnob();
    label.showEditor();
    ASSERT_TRUE (label.editing);

    // Leaving hides the label but must not end the edit started above.
    exitKnob();
    EXPECT_EQ (label.getAlpha(), 0.0f);
    EXPECT_TRUE (label.isBeingEdited());
}

TEST_F (HoverSliderTest, TheKnobWorksItsLabelAlsoWhenTheLabelHasNoEditor)
{
    HoverLabel standalone (nullptr, &knob);
    standalone.setAlpha (0.0f);
    knob.hoverLabel = &standalone;

    enterKnob();
    EXPECT_EQ (standalone.getAlpha(), 1.0f);
    exitKnob();
    EXPECT_EQ (standalone.getAlpha(), 0.0f);
}

TEST_F (HoverSliderTest, AKnobWithoutALabelIgnoresThePointer)
{
    knob.hoverLabel = nullptr;
    enterKnob();
    exitKnob();
    EXPECT_EQ (label.getAlpha(), 0.0f);
}
