/*
 * Checks the text a PopupValueLabel shows for a pop-up row. updateValue takes the value from the
 * row's control (a slider, toggle or combo box) and the parameter named by paramID, and writes
 * nothing until both the control and the AudioProcessorValueTreeState are linked. The fixture
 * links the label to a real processor's parameters; sliderReadout sets the slider value, control
 * and paramID in that order before updating. The cases cover number formatting and units, toggles
 * and choices, unlinked labels, the label's own timer and look, and host automation arriving from
 * another thread.
 */
#include "ui/components/PopupValueLabel.h"

#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

using namespace subrava;

namespace
{
class PopupValueLabelTest : public ::testing::Test,
                            private test::GuiTestEnvironmentFirst
{
protected:
    PopupValueLabelTest()
    {
        label.valueTreeState = &processor.parameters;
        // An interval of 0 leaves the slider unquantised, so values such as -0.004 and 12.345
        // reach the label as given and any rounding seen is the label's own.
        freeSlider.setRange (-100.0, 100.0, 0.0);
    }

    // The readout for a slider row of `paramID` at `value`.
    juce::String sliderReadout (const juce::String& paramID, double value)
    {
        freeSlider.setValue (value, juce::dontSendNotification);
        label.control = &freeSlider;
        label.paramID = paramID;
        label.updateValue();
        return label.getText();
    }

    // setValueNotifyingHost takes a normalised value, so the plain value is converted first. The
    // join finishes the change before the test goes on, but the readouts still catch up only on
    // the message thread.
    static void setFromHost (juce::RangedAudioParameter& parameter, float value)
    {
        // Hosts automate from their own threads.
        std::thread ([&] { parameter.setValueNotifyingHost (parameter.convertTo0to1 (value)); }).join();
    }

    QMSubravaBassBoosterAudioProcessor processor;
    juce::Slider freeSlider;
    PopupValueLabel label;
};
} // namespace

TEST_F (PopupValueLabelTest, SliderReadoutsHaveTwoDecimalsAndTheUnitOfTheirParameter)
{
    struct Case
    {
        const juce::String& paramID;
        double value;
        const char* expected;
    };

    // Values round to two decimals: 12.345 shows as 12.35, and -0.004 as 0.00 with no sign. The
    // unit depends on the parameter: dB, %, or none for the compressor, tape and limiter
    // parameters listed.
    const Case cases[] = {
        { wobblerDepthID, 100.0, "100.00 %" },
        { shakerDepthID, 0.0, "0.00 %" },
        { enhanceGainID, 12.0, "12.00 dB" },
        { loShelfGainID, -0.01, "-0.01 dB" },
        { loShelfGainID, -0.004, "0.00 dB" }, // never "-0.00"
        { loBandGainID, 0.004, "0.00 dB" },
        { loBandGainID, 0.0, "0.00 dB" },
        { warmthDriveID, 50.0, "50.00 %" },
        { fetCompAttID, 0.01, "0.01" },
        { fetCompRlsID, 0.3, "0.30" },
        { tapeHissID, 50.0, "50.00" },
        { tapeSaturationID, 12.345, "12.35" },
        { limitRlsID, 10.0, "10.00" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.paramID + " " + juce::String (c.value));
        EXPECT_EQ (sliderReadout (c.paramID, c.value), c.expected);
    }
}

TEST_F (PopupValueLabelTest, ToggleRowsReadOnOrOffAndChoiceRowsNothing)
{
    juce::ToggleButton toggle;
    label.control = &toggle;
    label.paramID = wobblerMonoSplitID;

    toggle.setToggleState (true, juce::dontSendNotification);
    label.updateValue();
    EXPECT_EQ (label.getText(), "On");

    toggle.setToggleState (false, juce::dontSendNotification);
    label.updateValue();
    EXPECT_EQ (label.getText(), "Off");

    // Item IDs start at 1, so ID 3 selects "12"; even with an item chosen, a choice row's readout
    // stays empty.
    juce::ComboBox choice;
    choice.addItemList ({ "4", "8", "12", "20" }, 1);
    choice.setSelectedId (3, juce::dontSendNotification);
    label.control = &choice;
    label.paramID = fetCompRatioID;
    label.updateValue();
    EXPECT_TRUE (label.getText().isEmpty());
}

// Each link is added in turn: without a control, and then without a tree, the text stays empty;
// only with both does 12 show as "12.00 dB".
TEST_F (PopupValueLabelTest, ShowsNothingUntilItsControlAndTreeAreLinked)
{
    PopupValueLabel unlinked;
    freeSlider.setValue (12.0, juce::dontSendNotification);
    unlinked.paramID = enhanceGainID;

    unlinked.updateValue();
    EXPECT_TRUE (unlinked.getText().isEmpty());

    unlinked.control = &freeSlider;
    unlinked.updateValue();
    EXPECT_TRUE (unlinked.getText().isEmpty());

    unlinked.valueTreeState = &processor.parameters;
    unlinked.updateValue();
    EXPECT_EQ (unlinked.getText(), "12.00 dB");
}

TEST_F (PopupValueLabelTest, StartsItsOwnTimerAndIsARightAlignedBlackReadout)
{
    // The timer already runs at 16 ms right after construction, although the label was never
    // shown.
    EXPECT_TRUE (label.isTimerRunning());
    EXPECT_EQ (label.getTimerInterval(), 16);
    EXPECT_EQ (label.getJustificationType(), juce::Justification (juce::Justification::centredRight));
    EXPECT_EQ (label.findColour (juce::Label::textColourId), juce::Colours::black);
    EXPECT_TRUE (label.getText().isEmpty());
}

TEST_F (PopupValueLabelTest, ReadoutsFollowHostAutomationThroughTheirAttachedControls)
{
    auto& parameters = processor.parameters;

    juce::Slider gain;
    gain.setRange (-24.0, 24.0, 0.01);
    // The attachment copies the parameter's current value into the slider; the loop below pumps
    // messages until the 16 ms timer has turned the processor's starting values into text.
    juce::AudioProcessorValueTreeState::SliderAttachment gainAttachment (parameters, loShelfGainID, gain);
    PopupValueLabel gainReadout;
    gainReadout.control = &gain;
    gainReadout.paramID = loShelfGainID;
    gainReadout.valueTreeState = &parameters;

    juce::ToggleButton split;
    juce::AudioProcessorValueTreeState::ButtonAttachment splitAttachment (parameters, loShelfMonoSplitID, split);
    PopupValueLabel splitReadout;
    splitReadout.control = &split;
    splitReadout.paramID = loShelfMonoSplitID;
    splitReadout.valueTreeState = &parameters;

    test::runDispatchLoopUntil ([&] { return gainReadout.getText() == "6.00 dB" && splitReadout.getText() == "Off"; });
    EXPECT_EQ (gainReadout.getText(), "6.00 dB");
    EXPECT_EQ (splitReadout.getText(), "Off");

    // Host changes reach each control through its attachment, and the labels read the controls, so
    // both readouts follow once messages are pumped.
    setFromHost (*parameters.getParameter (loShelfGainID), -0.01f);
    setFromHost (*parameters.getParameter (loShelfMonoSplitID), 1.0f);
    test::runDispatchLoopUntil ([&] { return gainReadout.getText() == "-0.01 dB" && splitReadout.getText() == "On"; });

    // The slider itself now holds the host's -0.01, the value the readout shows.
    EXPECT_NEAR (gain.getValue(), -0.01, 1.0e-6);
    EXPECT_EQ (gainReadout.getText(), "-0.01 dB");
    EXPECT_EQ (splitReadout.getText(), "On");
}
