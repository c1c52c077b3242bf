// The 92 knobs, their bindings and their hover labels, checked against the knob order of the window:
// module by module in the parameter family order, In, Out, Mix, then the module's own control.

#include "editor/EditorLayout.h"
#include "editor/EditorTesting.h"

using namespace subrava;
using namespace subrava::test;

namespace
{
// One row per module, giving the ID prefix that In, Out and Mix are built on, the ID of the
// module's fourth knob, and the suffix that knob's hover label carries.
struct ModuleKnobs
{
    const char* prefix;
    const char* ownControl;
    const char* ownUnit;
};

// Written out here rather than taken from the parameter table, so that a swapped row there shows.
constexpr ModuleKnobs knobModules[] {
    { "bassStack", "bassStackOct", "" },
    { "subEngine", "subEngineSpd", " ms" },
    { "wobbler", "wobblerRate", " Hz" },
    { "rumbler", "rumblerRate", " Hz" },
    { "shaker", "shakerRate", " Hz" },
    { "enhance", "enhanceFreq", " Hz" },
    { "phased", "phasedAngle", "\xc2\xb0" }, // degrees, as the phase button writes them
    { "warmth", "warmthPre", " %" },
    { "balance", "balanceLvl", " %" },
    { "tone", "toneLvl", " %" },
    { "excite", "exciteLvl", " %" },
    { "bitCrush", "bitCrushBit", " bit" },
    { "degrade", "degradeSR", " %" },
    { "tape", "tapeAmt", " %" },
    { "oddSat", "oddSatGain", " %" },
    { "evenSat", "evenSatGain", " %" },
    { "width", "widthAmt", " %" },
    { "loPass", "loPassFreq", " Hz" },
    { "loShelf", "loShelfFreq", " Hz" },
    { "loBand", "loBandFreq", " Hz" },
    { "fetComp", "fetCompThrs", " dB" },
    { "optoComp", "optoCompPeak", "" },
    { "limit", "limitThrs", " dB" },
};

// Four knobs per module: knob / 4 picks the row and knob % 4 the column. Columns 0 to 2 append In,
// Out or Mix to the prefix, and column 3 takes the own control. For example, knob 17 is row 4,
// column 1, giving "shakerOut", and knob 91 is row 22, column 3, giving "limitThrs".
juce::String expectedID (int knob)
{
    // Indexing has no bounds check, so knob must stay below 4 times the table's 23 rows.
    const auto& module = knobModules[knob / 4];
    const char* columns[] { "In", "Out", "Mix" };
    return knob % 4 == 3 ? juce::String (module.ownControl) : juce::String (module.prefix) + columns[knob % 4];
}

// In and Out read in dB and Mix in %, while column 3 takes the module's own unit. That unit is
// read with fromUTF8 because the phased row's suffix is a multi-byte UTF-8 sequence. For example,
// knob 47 is row 11, column 3, giving " bit".
juce::String expectedUnit (int knob)
{
    const char* units[] { " dB", " dB", " %" };
    return knob % 4 == 3 ? juce::String::fromUTF8 (knobModules[knob / 4].ownUnit) : juce::String (units[knob % 4]);
}

// The plate a knob sits on: the bass stack's, the sub engine's, or the FX slot of its module's page.
layout::Plate expectedPlate (int knob)
{
    // Knobs 0 to 3 are the bass stack's.
    if (knob < 4)
        return layout::Plate::bassStack;

    // Knobs 4 to 7 are the sub engine's.
    if (knob < 8)
        return layout::Plate::subEngine;

    // From knob 8 on, each group of four is one FX module, and modules cycle through the three
    // slots. For example, knob 20 gives (12 / 4) % 3 = slot 0, and knob 91 gives (83 / 4) % 3 = 20
    // % 3 = slot 2.
    return layout::fxSlotPlate (((knob - 8) / 4) % 3);
}

// Every parameter's raw value, in host order.
std::vector<float> allValues (juce::AudioProcessorValueTreeState& state)
{
    // Entries follow allParameterIDs(), so a parameter's position here equals its indexOf in that
    // list; the knob-to-parameter check relies on this.
    std::vector<float> values;

    for (const auto& id : allParameterIDs())
        values.push_back (state.getRawParameterValue (id)->load());

    return values;
}

// Entries follow e.knobs, so entry i is knob i's value.
std::vector<double> allKnobValues (Editor& e)
{
    std::vector<double> values;

    for (auto& knob : e.knobs)
        values.push_back (knob.getValue());

    return values;
}

// A value of the parameter other than its default and its current value, on its grid.
float anotherValue (juce::RangedAudioParameter& parameter, float proportion)
{
    // The proportion goes through the range and is then snapped, so the value lies on the
    // parameter's interval grid.
    const auto& range = parameter.getNormalisableRange();
    auto value = range.snapToLegalValue (range.convertFrom0to1 (proportion));

    // getValue() is normalised and is converted back so the comparison is in real units. If the
    // first pick equals the current value, the mirrored proportion is used instead. For example,
    // 0.73 becomes 0.27, so the parameter always receives a change.
    if (value == parameter.convertFrom0to1 (parameter.getValue()))
        value = range.snapToLegalValue (range.convertFrom0to1 (1.0f - proportion));

    return value;
}
} // namespace

using EditorKnobs = EditorTest;

TEST_F (EditorKnobs, EveryKnobIsPlacedStyledAndBoundToItsOwnParameterAndNoOther)
{
    auto& e = openEditor();
    auto& state = parameters();
    // knobModules is indexed by i / 4 for every knob, so it must hold 23 rows of four before the
    // loop runs over all of them.
    ASSERT_EQ (std::size (knobModules), 23u);

    for (int i = 0; i < Editor::numKnobs; ++i)
    {
        SCOPED_TRACE (juce::String (i) + " " + expectedID (i));
        auto& knob = e.knobs[(size_t) i];
        // getParameter gives null for an ID not in the tree, and ASSERT_NE then ends the test
        // instead of dereferencing it.
        auto* parameter = state.getParameter (expectedID (i));
        ASSERT_NE (parameter, nullptr);

        // The column is cast straight from i % 4, so the Column enum must run In, Out, Mix, then
        // own, as expectedID does.
        EXPECT_EQ (knob.getBounds(), layout::knobBounds (expectedPlate (i), static_cast<layout::Column> (i % 4)).toRectangle());
        EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (&knob.getLookAndFeel(), &e.smallKnobLookAndFeel);

        const auto& range = parameter->getNormalisableRange();
        // The knob works in the parameter's real units, not in 0 to 1, so its bounds and step
        // match the normalisable range.
        EXPECT_EQ (knob.getMinimum(), (double) range.start);
        EXPECT_EQ (knob.getMaximum(), (double) range.end);
        EXPECT_EQ (knob.getInterval(), (double) range.interval);
        EXPECT_TRUE (knob.isDoubleClickReturnEnabled());
        // getDefaultValue() is normalised, so it is converted to compare with the knob's real-unit
        // return value.
        EXPECT_EQ (knob.getDoubleClickReturnValue(), (double) parameter->convertFrom0to1 (parameter->getDefaultValue()));

        // Parameter to knob: this knob follows, and its label with it; no other knob moves.
        const auto knobsBefore = allKnobValues (e);
        const auto fromHost = anotherValue (*parameter, 0.73f);
        // setValueNotifyingHost takes a normalised value, hence the convertTo0to1.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (fromHost));

        auto knobsAfter = allKnobValues (e);
        EXPECT_NEAR (knobsAfter[(size_t) i], fromHost, 1.0e-4);
        // Putting the old value back at index i lets one vector comparison prove that no other
        // knob moved.
        knobsAfter[(size_t) i] = knobsBefore[(size_t) i];
        EXPECT_EQ (knobsAfter, knobsBefore);
        const auto& choices = e.hoverLabels[(size_t) i]->choices;
        // A choice parameter's label shows the name at the value's index; any other shows two
        // decimals plus the unit. For example, -12.5 on an In knob reads "-12.50 dB".
        EXPECT_EQ (e.hoverLabels[(size_t) i]->getText(), choices.isEmpty() ? juce::String (fromHost, 2) + expectedUnit (i) : choices[(int) fromHost]);

        // Knob to parameter: this parameter follows; no other parameter moves.
        const auto valuesBefore = allValues (state);
        const auto fromKnob = anotherValue (*parameter, 0.31f);
        // Synchronous notification lets the change reach the parameter before the values are read
        // back.
        knob.setValue (fromKnob, juce::sendNotificationSync);

        auto valuesAfter = allValues (state);
        // Host order of the IDs gives the parameter's slot in allValues.
        const auto index = (size_t) allParameterIDs().indexOf (expectedID (i));
        EXPECT_NEAR (valuesAfter[index], fromKnob, 1.0e-4);
        valuesAfter[index] = valuesBefore[index];
        EXPECT_EQ (valuesAfter, valuesBefore);
    }
}

TEST_F (EditorKnobs, HostAutomationFromAnotherThreadReachesAKnobOnAHiddenPage)
{
    auto& e = openEditor();
    // Knob 91 is the limiter's threshold, whose FX page is not the one shown when the window
    // opens.
    auto& limitThreshold = e.knobs[91];
    ASSERT_FALSE (limitThreshold.isVisible());

    // The value is set off the message thread, yet both the hidden knob and its label must already
    // show it when read here.
    setFromHostThread ("limitThrs", -12.5f);
    EXPECT_DOUBLE_EQ (limitThreshold.getValue(), -12.5);
    EXPECT_EQ (e.hoverLabels[91]->getText(), "-12.50 dB");

    // Shown at the automated value once its page is.
    harness.set (pageNumID, 7.0f);
    // Visibility is refreshed by hand after the page parameter changes; the knob must then show
    // the automated value, not a stale one.
    e.updatePageVisibility();
    EXPECT_TRUE (limitThreshold.isVisible());
    EXPECT_DOUBLE_EQ (limitThreshold.getValue(), -12.5);
}

TEST_F (EditorKnobs, HoverLabelsBelongToTheirKnobsWithPlaceSuffixAndTheValueOfTheParameter)
{
    // These values are set before the window opens, so the texts checked below are the labels'
    // first ones.
    harness.set ("bassStackIn", -3.5f);
    harness.set ("phasedAngle", 90.0f);
    auto& e = openEditor();
    ASSERT_EQ (e.hoverLabels.size(), (size_t) Editor::numKnobs);
    // Knob 3 is the octave choice, and these are its names in index order.
    const juce::StringArray octaves { "-1", "-2", "-1 & -2" };

    for (int i = 0; i < Editor::numKnobs; ++i)
    {
        SCOPED_TRACE (expectedID (i));
        auto& label = *e.hoverLabels[(size_t) i];
        const auto column = static_cast<layout::Column> (i % 4);

        EXPECT_EQ (e.knobs[(size_t) i].hoverLabel, &label);
        EXPECT_EQ (label.slider, &e.knobs[(size_t) i]);
        EXPECT_EQ (label.editor, &e);
        EXPECT_EQ (label.getBounds(), layout::hoverLabelBounds (expectedPlate (i), column).toRectangle());
        EXPECT_EQ (label.getJustificationType(), layout::hoverLabelJustification (layout::hoverLabelPlacement (expectedPlate (i), column)));
        EXPECT_EQ (label.suffix, expectedUnit (i));
        // Only the octave knob has choice names; every other label formats numbers.
        EXPECT_EQ (label.choices, i == 3 ? octaves : juce::StringArray());
    }

    // Texts as the window opens: the ranges' lower ends above 0 included.
    EXPECT_EQ (e.hoverLabels[0]->getText(), "-3.50 dB");
    EXPECT_EQ (e.hoverLabels[2]->getText(), "0.00 %");
    EXPECT_EQ (e.hoverLabels[3]->getText(), "-1");
    // Knob 7 is the sub engine's own control, reading 5.00 ms as the window opens.
    EXPECT_EQ (e.hoverLabels[7]->getText(), "5.00 ms");
    // Knob 27 is phased's own control (row 6, column 3), set to 90 above.
    EXPECT_EQ (e.hoverLabels[27]->getText(), juce::String::fromUTF8 ("90.00\xc2\xb0"));
    EXPECT_EQ (e.hoverLabels[44 + 3]->getText(), "16.00 bit");
    // Knob 87 is the opto compressor's own control, whose unit is empty, so the text has no
    // suffix.
    EXPECT_EQ (e.hoverLabels[87]->getText(), "40.00");

    // The choices are visited in the order 1, 2, 0 so that each step changes the value, and the
    // last one restores the first name.
    for (const auto& [choice, text] : { std::pair { 1.0f, "-2" }, std::pair { 2.0f, "-1 & -2" }, std::pair { 0.0f, "-1" } })
    {
        harness.set ("bassStackOct", choice);
        EXPECT_EQ (e.hoverLabels[3]->getText(), text);
    }
}

TEST_F (EditorKnobs, ValuesTypedIntoAHoverLabelAreClampedAndGarbageOrEscapeChangesNothing)
{
    auto& e = openEditor();
    auto& label = *e.hoverLabels[0]; // bass stack In, -24 to 24 dB

    struct Case
    {
        const char* typed;
        int key;
        float expected;
        const char* text;
    };

    // The cases run in order on one parameter, so each expectation follows the previous one. "100"
    // clamps to the 24 dB top. "abc" and "nan" keep the -7.5 typed before. Escape drops "3".
    const Case cases[] {
        { "12", juce::KeyPress::returnKey, 12.0f, "12.00 dB" },
        { "100", juce::KeyPress::returnKey, 24.0f, "24.00 dB" },
        { "-7.5", juce::KeyPress::returnKey, -7.5f, "-7.50 dB" },
        { "abc", juce::KeyPress::returnKey, -7.5f, "-7.50 dB" },
        { "nan", juce::KeyPress::returnKey, -7.5f, "-7.50 dB" },
        { "3", juce::KeyPress::escapeKey, -7.5f, "-7.50 dB" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        typeInto (label, c.typed, c.key);
        EXPECT_EQ (valueOf ("bassStackIn"), c.expected);
        EXPECT_EQ (label.getText(), c.text);
        // The hover label is transparent again once typing ends, whatever the outcome.
        EXPECT_EQ (label.getAlpha(), 0.0f);
    }

    // The octave knob opens on its choice's name and takes a choice's name; its index, a number like
    // "-2.5" or Escape leave the choice as it is.
    auto& octave = *e.hoverLabels[3];
    octave.showEditor();
    ASSERT_NE (octave.getCurrentTextEditor(), nullptr);
    EXPECT_EQ (octave.getCurrentTextEditor()->getText(), "-1");
    // hideEditor (true) discards whatever the editor holds, so the choice stays at index 0.
    octave.hideEditor (true);

    // "1" and "-2.5" are neither choice names, so they are turned away like Escape and leave index
    // 2 from the case before.
    const Case octaveCases[] {
        { "-2", juce::KeyPress::returnKey, 1.0f, "-2" },
        { "-1 & -2", juce::KeyPress::returnKey, 2.0f, "-1 & -2" },
        { "1", juce::KeyPress::returnKey, 2.0f, "-1 & -2" },
        { "-2.5", juce::KeyPress::returnKey, 2.0f, "-1 & -2" },
        { "-1", juce::KeyPress::escapeKey, 2.0f, "-1 & -2" },
        { "-1", juce::KeyPress::returnKey, 0.0f, "-1" },
    };

    for (const auto& c : octaveCases)
    {
        SCOPED_TRACE (c.typed);
        typeInto (octave, c.typed, c.key);
        EXPECT_EQ (valueOf ("bassStackOct"), c.expected);
        EXPECT_EQ (octave.getText(), c.text);
    }
}

TEST_F (EditorKnobs, AKnobTurnedByTheUserRefreshesOnlyItsOwnLabelAndTheSlidersReachNone)
{
    auto& e = openEditor();
    std::vector<juce::String> before;

    for (auto& label : e.hoverLabels)
        before.push_back (label->getText());

    // Knob 17 is row 4 (shaker), column 1 (Out).
    e.knobs[17].setValue (4.25, juce::sendNotificationSync); // Shaker Out
    // The input and mix sliders have no hover label, so they must leave all 92 texts alone.
    e.inputSlider.setValue (6.0, juce::sendNotificationSync);
    e.mixSlider.setValue (40.0, juce::sendNotificationSync);

    for (size_t i = 0; i < e.hoverLabels.size(); ++i)
        EXPECT_EQ (e.hoverLabels[i]->getText(), i == 17 ? juce::String ("4.25 dB") : before[i]) << i;

    EXPECT_EQ (valueOf ("shakerOut"), 4.25f);
    EXPECT_EQ (valueOf ("input"), 6.0f);
    EXPECT_EQ (valueOf ("mix"), 40.0f);
}
