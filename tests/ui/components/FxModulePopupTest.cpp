/*
 * Tests the FX module pop-up panel against a real processor's parameter tree. The title and row
 * tables, combined by everyPanel with page and slot numbers, give the expected content of every
 * panel the window can open. The fixture opens a panel the way the window does: it sets the page
 * parameter from another thread, as a host would, then calls showPopupWindow with a slot. Checks
 * cover titles, row kinds, layout, fonts, stacking and hit testing. They also cover readouts
 * reached through attachments, toggles, choices, host automation, rebuilding and release of rows,
 * deletion while open, placement inside the editor, and snapshot images. Many checks pump the
 * message loop, because clicks, attachments and readouts update asynchronously.
 */
#include "ui/components/FxModulePopup.h"

#include "editor/PluginEditor.h"
#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"
#include "resources/EmbeddedResources.h"
#include "ui/UiTestSupport.h"
#include "ui/components/PopupCheckbox.h"
#include "ui/components/PopupParameterSlider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <thread>
#include <vector>

using namespace subrava;

namespace
{
// The titles of the 21 FX modules, in page order (three to a page).
const char* const fxTitles[] = { "Wobbler", "Rumbler", "Shaker", "Enhance", "Phased", "Warmth", "Balance",
                                 "Tone", "Excite", "Bitcrush", "Degrade", "Tape", "Odd Sat", "Even Sat",
                                 "Width", "LoPass", "LoShelf", "LoBand", "FET Comp", "Opto Comp", "Limit" };

// hasKind maps each kind to the control class expected in the row.
enum class Kind
{
    slider,
    toggle,
    choice
};

// choices is filled only for choice rows; it is compared item by item with the combo box text, and
// the item IDs are expected to run from 1.
struct Row
{
    const char* paramID;
    const char* caption;
    Kind kind;
    std::vector<const char*> choices {};
};

// Every FX module's last row is its mono split toggle; the sub engine's single row is a choice
// instead.
Row split (const char* paramID) { return { paramID, "Mono Split", Kind::toggle }; }

// The rows of each FX module's panel, in page order.
const std::vector<std::vector<Row>> fxRows {
    { { "wobblerDepth", "Depth", Kind::slider }, split ("wobblerMonoSplit") },
    { { "rumblerDepth", "Depth", Kind::slider }, split ("rumblerMonoSplit") },
    { { "shakerDepth", "Depth", Kind::slider }, split ("shakerMonoSplit") },
    { { "enhanceGain", "Gain", Kind::slider }, split ("enhanceMonoSplit") },
    { split ("phasedMonoSplit") },
    { { "warmthDrive", "Drive", Kind::slider }, split ("warmthMonoSplit") },
    { split ("balanceMonoSplit") },
    { split ("toneMonoSplit") },
    { split ("exciteMonoSplit") },
    { split ("bitCrushMonoSplit") },
    { split ("degradeMonoSplit") },
    { { "tapeSaturation", "Saturation", Kind::slider }, { "tapeHiss", "Hiss", Kind::slider }, split ("tapeMonoSplit") },
    { split ("oddSatMonoSplit") },
    { split ("evenSatMonoSplit") },
    { split ("widthMonoSplit") },
    { split ("loPassMonoSplit") },
    { { "loShelfGain", "Gain", Kind::slider }, split ("loShelfMonoSplit") },
    { { "loBandGain", "Gain", Kind::slider }, split ("loBandMonoSplit") },
    { { "fetCompAtt", "Attack", Kind::slider },
      { "fetCompRls", "Release", Kind::slider },
      { "fetCompRatio", "Ratio", Kind::choice, { "4", "8", "12", "20" } },
      split ("fetCompMonoSplit") },
    { split ("optoCompMonoSplit") },
    { { "limitRls", "Release", Kind::slider }, split ("limitMonoSplit") },
};

// List order gives the item order: plain value 3 selects "Low-passed Square", as
// ControlsOpenAtTheParametersCurrentValues expects.
const std::vector<const char*> subEngineWaves { "Sine", "Wavefolded Sine", "Triangle", "Low-passed Square",
                                                "Low-passed Saw" };
const std::vector<Row> subEngineRows { { "subEngineWave", "Wave", Kind::choice, subEngineWaves } };

// Every panel the window can open: the two fixed modules, then each slot of each page.
struct Panel
{
    // The slot numbering is: -2 for the sub engine, -1 for the bass stack, and 0 to 2 for an FX
    // slot on the page.
    int page;
    int slot;
    juce::String title;
    std::vector<Row> rows;
};

// This yields 23 panels: the two fixed modules, listed with page 1, followed by 7 pages of 3
// slots.
std::vector<Panel> everyPanel()
{
    std::vector<Panel> panels { { 1, -2, "SUB ENGINE", subEngineRows }, { 1, -1, "BASS STACK", {} } };

    for (int page = 1; page <= 7; ++page)
        for (int slot = 0; slot < 3; ++slot)
        {
            // The index maps page and slot onto the title and row tables: page 1 slot 0 gives 0
            // (Wobbler), page 4 slot 2 gives 11 (Tape), page 7 slot 2 gives 20 (Limit).
            const auto index = 3 * page + slot - 3;
            panels.push_back ({ page, slot, fxTitles[index], fxRows[(size_t) index] });
        }

    return panels;
}

bool hasKind (juce::Component* control, Kind kind)
{
    switch (kind)
    {
        case Kind::slider:
            return dynamic_cast<PopupParameterSlider*> (control) != nullptr;
        case Kind::toggle:
            return dynamic_cast<PopupCheckbox*> (control) != nullptr;
        case Kind::choice:
            return dynamic_cast<juce::ComboBox*> (control) != nullptr;
    }

    // Reached only for a value outside the three enumerators.
    return false;
}

// Row i of the 960-pixel panel: caption, control and readout side by side, 38 pixels apart.
juce::Rectangle<int> nameArea (int row) { return { 243, 114 + 38 * row, 130, 32 }; }
// Row 3's top is 114 + 3 * 38 = 228, which is the last of the FET Comp tops.
juce::Rectangle<int> controlArea (int row) { return { 383, 114 + 38 * row, 194, 32 }; }
juce::Rectangle<int> valueArea (int row) { return { 587, 114 + 38 * row, 130, 32 }; }

// Hosts automate from their own threads.
void setFromHost (juce::RangedAudioParameter& parameter, float value)
{
    // join makes the call finish before returning, so the by-reference capture stays valid and the
    // value is set when the test goes on. convertTo0to1 turns the plain value into the normalised
    // value the host API takes.
    std::thread ([&] { parameter.setValueNotifyingHost (parameter.convertTo0to1 (value)); }).join();
}

// The panel's children from the bottom up.
std::vector<juce::Component*> childrenOf (juce::Component& component)
{
    // The copy keeps the order at the moment of the call, even if the panel's children change
    // later.
    std::vector<juce::Component*> children;

    for (auto* child : component.getChildren())
        children.push_back (child);

    return children;
}

// Base classes are constructed before members, so the GUI environment exists before the processor
// and the popup are built.
class FxModulePopupTest : public ::testing::Test,
                          private test::GuiTestEnvironmentFirst
{
protected:
    FxModulePopupTest()
    {
        // As the window lays it out: over the whole window, hidden until a pop-up button opens it.
        popup.setBounds (0, 0, 960, 600);
    }

    juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor.parameters.getParameter (id); }
    // This is the plain value, not the normalised one; for example, a choice index of 2 reads 2.0.
    float raw (const juce::String& id) { return processor.parameters.getRawParameterValue (id)->load(); }

    void setPage (int page) { setFromHost (parameter (pageNumID), (float) page); }

    // The page is set first because showPopupWindow picks the module from the page at that moment;
    // changing the page later leaves an open panel as it is.
    void open (int page, int slot)
    {
        setPage (page);
        popup.showPopupWindow (slot);
    }

    // A click on the close button, delivered as JUCE delivers one.
    void clickClose()
    {
        // triggerClick delivers the click through the message queue, so the loop has to run before
        // the panel is actually closed.
        popup.getCloseButton().triggerClick();
        test::runDispatchLoop (20);
    }

    // Returns -1 when no row shows paramID.
    int rowWith (const juce::String& paramID)
    {
        for (int row = 0; row < popup.getNumRows(); ++row)
            if (popup.getValueLabel (row)->paramID == paramID)
                return row;

        return -1;
    }

    QMSubravaBassBoosterAudioProcessor processor;
    // Declared after processor, so the panel, which uses processor.parameters, is built after the
    // processor and destroyed before it.
    FxModulePopup popup { nullptr, processor.parameters };
};
} // namespace

TEST (FxModulePopupTitles, IndicesZeroToTwentyNameTheFxModulesInPageOrder)
{
    for (int index = 0; index < 21; ++index)
        EXPECT_EQ (FxModulePopup::getModuleNameForIndex (index), fxTitles[index]) << index;

    // Negative values, values past 20 and both int extremes all fall back to "UNKNOWN".
    for (int index : { -1, 21, 22, INT_MIN, INT_MAX })
        EXPECT_EQ (FxModulePopup::getModuleNameForIndex (index), "UNKNOWN") << index;
}

TEST_F (FxModulePopupTest, StartsClosedAndHidden)
{
    EXPECT_FALSE (popup.isVisible());
    EXPECT_FALSE (popup.isPanelOpen());
    EXPECT_EQ (popup.getCurrentSlot(), -1);
    EXPECT_EQ (popup.getNumRows(), 0);
}

// Opens and closes every panel the window can open, and checks title, rows, layout and fonts.
TEST_F (FxModulePopupTest, EveryPanelShowsItsTitleAndItsModulesRowsInOrder)
{
    // Each panel is closed again at the end of its iteration, so every opening starts from the
    // closed state.
    for (const auto& panel : everyPanel())
    {
        SCOPED_TRACE ("page " + juce::String (panel.page) + " slot " + juce::String (panel.slot));
        open (panel.page, panel.slot);

        EXPECT_TRUE (popup.isVisible());
        EXPECT_TRUE (popup.isPanelOpen());
        EXPECT_EQ (popup.getCurrentSlot(), panel.slot);
        EXPECT_EQ (popup.getTitleLabel().getText(), panel.title);
        EXPECT_TRUE (popup.getTitleLabel().isVisible());
        EXPECT_TRUE (popup.getCloseButton().isVisible());
        ASSERT_EQ (popup.getNumRows(), (int) panel.rows.size());
        // The count is four fixed children plus three per row; Tape, for example, gives 4 + 9 =
        // 13.
        EXPECT_EQ (popup.getNumChildComponents(), 4 + 3 * (int) panel.rows.size()); // blocker, art, close, title

        for (int row = 0; row < (int) panel.rows.size(); ++row)
        {
            const auto& expected = panel.rows[(size_t) row];
            SCOPED_TRACE (expected.paramID);
            auto* name = popup.getNameLabel (row);
            auto* control = popup.getRowControl (row);
            auto* value = popup.getValueLabel (row);
            ASSERT_NE (control, nullptr);

            EXPECT_EQ (name->getText(), expected.caption);
            EXPECT_TRUE (hasKind (control, expected.kind));
            EXPECT_EQ (value->paramID, expected.paramID);
            EXPECT_EQ (value->control, control);
            EXPECT_EQ (value->valueTreeState, &processor.parameters);

            EXPECT_EQ (name->getBounds(), nameArea (row));
            EXPECT_EQ (control->getBounds(), controlArea (row));
            EXPECT_EQ (value->getBounds(), valueArea (row));

            // The casts give the three differently typed pointers one element type for the
            // initializer list.
            for (auto* component : { (juce::Component*) name, control, (juce::Component*) value })
            {
                EXPECT_TRUE (component->isVisible());
                EXPECT_EQ (component->getParentComponent(), &popup);
            }

            EXPECT_EQ (control->getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
            EXPECT_FLOAT_EQ (name->getFont().getHeight(), 12.6f);
            EXPECT_FLOAT_EQ (value->getFont().getHeight(), 12.6f);
            EXPECT_EQ (name->getJustificationType(), juce::Justification (juce::Justification::centred));
            EXPECT_EQ (value->getJustificationType(), juce::Justification (juce::Justification::centred));
            EXPECT_EQ (name->findColour (juce::Label::textColourId), juce::Colours::black);

            // Only choice rows get these checks: items, IDs, colours and font.
            if (auto* box = dynamic_cast<juce::ComboBox*> (control))
            {
                ASSERT_EQ (box->getNumItems(), (int) expected.choices.size());

                for (int item = 0; item < box->getNumItems(); ++item)
                {
                    EXPECT_EQ (box->getItemText (item), expected.choices[(size_t) item]);
                    EXPECT_EQ (box->getItemId (item), item + 1);
                }

                EXPECT_EQ (box->findColour (juce::ComboBox::backgroundColourId), juce::Colours::white);
                EXPECT_EQ (box->findColour (juce::ComboBox::textColourId), juce::Colours::black);
                EXPECT_FLOAT_EQ (box->getLookAndFeel().getComboBoxFont (*box).getHeight(), 11.76f);
            }

            // A slider's range must equal its parameter's plain range.
            if (auto* slider = dynamic_cast<juce::Slider*> (control))
            {
                const auto& range = parameter (expected.paramID).getNormalisableRange();
                EXPECT_DOUBLE_EQ (slider->getMinimum(), (double) range.start);
                EXPECT_DOUBLE_EQ (slider->getMaximum(), (double) range.end);
                EXPECT_EQ (slider->getSliderStyle(), juce::Slider::LinearHorizontal);
                EXPECT_EQ (slider->getTextBoxPosition(), juce::Slider::NoTextBox);
            }
        }

        clickClose();

        EXPECT_FALSE (popup.isVisible());
        EXPECT_FALSE (popup.isPanelOpen());
        EXPECT_EQ (popup.getCurrentSlot(), -1);
        EXPECT_EQ (popup.getNumRows(), 0);
        // After closing, the three per-row children are gone and only the four fixed ones remain.
        EXPECT_EQ (popup.getNumChildComponents(), 4);
        EXPECT_FALSE (popup.getCloseButton().isVisible());
        EXPECT_FALSE (popup.getTitleLabel().isVisible());
    }
}

TEST_F (FxModulePopupTest, FetCompIsTheFullestPanelAndTheBassStackHasNoRows)
{
    // Page 7 slot 0 is index 18, FET Comp, whose four rows start at 114 and step by 38.
    open (7, 0);
    ASSERT_EQ (popup.getNumRows(), 4);

    const int tops[] = { 114, 152, 190, 228 };

    for (int row = 0; row < 4; ++row)
    {
        EXPECT_EQ (popup.getNameLabel (row)->getY(), tops[row]);
        EXPECT_EQ (popup.getRowControl (row)->getY(), tops[row]);
        EXPECT_EQ (popup.getValueLabel (row)->getY(), tops[row]);
    }

    // The rows lie below the title.
    EXPECT_GE (popup.getNameLabel (0)->getY(), popup.getTitleLabel().getBottom());

    // The bass stack opens from any page, and this call replaces the open FET Comp panel without a
    // close.
    popup.showPopupWindow (-1);
    EXPECT_EQ (popup.getTitleLabel().getText(), "BASS STACK");
    EXPECT_EQ (popup.getNumRows(), 0);
    EXPECT_EQ (popup.getNumChildComponents(), 4);
}

TEST_F (FxModulePopupTest, TheTitleIsDmSansAt24WithWideSpacingInBlack)
{
    // Page 5 slot 1 is index 13, Even Sat.
    open (5, 1);
    EXPECT_EQ (popup.getTitleLabel().getText(), "Even Sat");

    const auto font = popup.getTitleLabel().getFont();
    EXPECT_EQ (font.getTypefaceName(), "DM Sans");
    EXPECT_FLOAT_EQ (font.getHeight(), 24.0f);
    EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.06f);
    EXPECT_EQ (popup.getTitleLabel().getBounds(), juce::Rectangle<int> (337, 77, 287, 30));
    EXPECT_EQ (popup.getTitleLabel().findColour (juce::Label::textColourId), juce::Colours::black);
    EXPECT_EQ (popup.getTitleLabel().getJustificationType(), juce::Justification (juce::Justification::centred));
    EXPECT_EQ (popup.getCloseButton().getBounds(), juce::Rectangle<int> (810, 74, 25, 25));
}

// While open, a page change by the host changes neither title nor rows; the next opening follows it.
TEST_F (FxModulePopupTest, APageChangeWhileOpenShowsAtTheNextOpening)
{
    open (1, 1);
    setPage (7);
    // Running the loop gives any queued reaction to the page change the chance to happen before
    // the checks.
    test::runDispatchLoop (40);

    EXPECT_EQ (popup.getTitleLabel().getText(), "Rumbler");
    ASSERT_EQ (popup.getNumRows(), 2);
    EXPECT_EQ (popup.getValueLabel (0)->paramID, rumblerDepthID);

    clickClose();
    popup.showPopupWindow (1);
    // Slot 1 on page 7 is index 19, Opto Comp, which has only its mono split row.
    EXPECT_EQ (popup.getTitleLabel().getText(), "Opto Comp");
    EXPECT_EQ (popup.getNumRows(), 1);
}

// Bottom to top: the blocker, the art, the rows (controls, captions, readouts), the close button, the
// title; and a click anywhere lands on the panel, never on what lies beneath it.
TEST_F (FxModulePopupTest, StackingOrderAndHitTesting)
{
    // Page 4 slot 2 is index 11.
    open (4, 2); // Tape: three rows
    test::runDispatchLoop (40);

    const auto children = childrenOf (popup);
    // 13 children, ordered by index: 0 is the blocker, 1 the art, 2 to 4 the controls, 5 to 7 the
    // captions, 8 to 10 the readouts, 11 the close button, 12 the title.
    ASSERT_EQ (children.size(), 4u + 9u);
    EXPECT_NE (dynamic_cast<PopupBlocker*> (children[0]), nullptr);
    EXPECT_NE (dynamic_cast<juce::ImageComponent*> (children[1]), nullptr);

    for (int row = 0; row < 3; ++row)
    {
        EXPECT_EQ (children[2u + (size_t) row], popup.getRowControl (row));
        EXPECT_EQ (children[5u + (size_t) row], popup.getNameLabel (row));
        EXPECT_EQ (children[8u + (size_t) row], popup.getValueLabel (row));
    }

    EXPECT_EQ (children[11], &popup.getCloseButton());
    EXPECT_EQ (children[12], &popup.getTitleLabel());

    auto& art = *children[1];
    EXPECT_EQ (art.getBounds(), popup.getLocalBounds());
    EXPECT_EQ (children[0]->getBounds(), popup.getLocalBounds());

    // The close button is invisible but takes the click over the art's cross.
    EXPECT_EQ (popup.getCloseButton().getAlpha(), 0.0f);
    // (822, 86) lies inside the close button's bounds, (810, 74) to (835, 99), even though its
    // alpha is zero.
    EXPECT_EQ (popup.getComponentAt (juce::Point<int> (822, 86)), &popup.getCloseButton());

    for (int row = 0; row < 3; ++row)
    {
        // The hit can land on a child of the control rather than on the control itself, so either
        // one is accepted.
        auto* hit = popup.getComponentAt (controlArea (row).getCentre());
        EXPECT_TRUE (hit == popup.getRowControl (row) || popup.getRowControl (row)->isParentOf (hit)) << row;
    }

    // On the panel away from the rows, and on the veil outside it.
    EXPECT_EQ (popup.getComponentAt (juce::Point<int> (150, 270)), &art);
    EXPECT_EQ (popup.getComponentAt (juce::Point<int> (20, 500)), &art);
}

// The readouts at the parameters' defaults, through real attachments on the real processor.
TEST_F (FxModulePopupTest, ReadoutsShowTheirParametersThroughTheControls)
{
    struct Case
    {
        int page, slot;
        std::vector<const char*> readouts;
    };

    // Choice rows (the FET Comp ratio and the sub engine wave) show an empty readout.
    const Case cases[] = {
        { 1, 0, { "100.00 %", "On" } },          // Wobbler
        { 2, 0, { "12.00 dB", "Off" } },         // Enhance
        { 2, 2, { "50.00 %", "On" } },           // Warmth
        { 4, 2, { "50.00", "50.00", "On" } },    // Tape
        { 6, 1, { "6.00 dB", "Off" } },          // LoShelf
        { 7, 0, { "0.01", "0.30", "", "Off" } }, // FET Comp
        { 7, 2, { "10.00", "Off" } },            // Limit
        { 1, -2, { "" } },                       // sub engine
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("page " + juce::String (c.page) + " slot " + juce::String (c.slot));
        open (c.page, c.slot);
        ASSERT_EQ (popup.getNumRows(), (int) c.readouts.size());
        // The wait ends once every readout matches; the EXPECTs after it then name any row that
        // still differs.
        test::runDispatchLoopUntil ([&] {
            for (int row = 0; row < popup.getNumRows(); ++row)
                if (popup.getValueLabel (row)->getText() != c.readouts[(size_t) row])
                    return false;
            return true;
        });

        for (int row = 0; row < popup.getNumRows(); ++row)
            EXPECT_EQ (popup.getValueLabel (row)->getText(), c.readouts[(size_t) row]) << row;
    }
}

TEST_F (FxModulePopupTest, AToggleFlipsItsParameterOnEachClick)
{
    open (6, 1); // LoShelf; its mono split starts off
    const auto row = rowWith (loShelfMonoSplitID);
    auto* checkbox = dynamic_cast<juce::Button*> (popup.getRowControl (row));
    ASSERT_NE (checkbox, nullptr);
    EXPECT_FALSE (checkbox->getToggleState());

    // Three clicks give on, off, on; the plain value follows as 1 or 0.
    for (bool expected : { true, false, true })
    {
        checkbox->triggerClick();
        // The readout updates later than the button, so the loop waits for the text before the
        // value is compared.
        test::runDispatchLoopUntil ([&] { return popup.getValueLabel (row)->getText() == (expected ? "On" : "Off"); });
        EXPECT_EQ (raw (loShelfMonoSplitID), expected ? 1.0f : 0.0f);
        EXPECT_EQ (popup.getValueLabel (row)->getText(), expected ? "On" : "Off");
    }
}

TEST_F (FxModulePopupTest, AChoiceSetsItsIndexAndItsReadoutStaysEmpty)
{
    // The FET Comp ratio choices are 4, 8, 12 and 20, and the box opens at "4".
    open (7, 0);
    const auto row = rowWith (fetCompRatioID);
    auto* box = dynamic_cast<juce::ComboBox*> (popup.getRowControl (row));
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getText(), "4");

    int idOfTwelve = 0;

    // The ID is looked up by text, not assumed; "12" is the third item, so its plain index is 2.
    for (int item = 0; item < box->getNumItems(); ++item)
        if (box->getItemText (item) == "12")
            idOfTwelve = box->getItemId (item);

    // As a pick from the list does it: the change reaches the attachment asynchronously.
    box->setSelectedId (idOfTwelve);
    test::runDispatchLoop (40);

    EXPECT_EQ (raw (fetCompRatioID), 2.0f);
    EXPECT_TRUE (popup.getValueLabel (row)->getText().isEmpty());
}

// A control shows its parameter's current value when the panel opens, not the default.
TEST_F (FxModulePopupTest, ControlsOpenAtTheParametersCurrentValues)
{
    // All three values are set before any panel opens, so the controls must pick them up when they
    // are built.
    setFromHost (parameter (subEngineWaveID), 3.0f);
    setFromHost (parameter (limitRlsID), 42.5f);
    setFromHost (parameter (limitMonoSplitID), 1.0f);

    // open(1, -2) sets page 1 and then shows the sub engine.
    open (1, -2);
    EXPECT_EQ (dynamic_cast<juce::ComboBox*> (popup.getRowControl (0))->getText(), "Low-passed Square");

    open (7, 2);
    test::runDispatchLoopUntil ([&] {
        return popup.getValueLabel (0)->getText() == "42.50" && popup.getValueLabel (1)->getText() == "On";
    });
    EXPECT_DOUBLE_EQ (dynamic_cast<juce::Slider*> (popup.getRowControl (0))->getValue(), 42.5);
    EXPECT_TRUE (dynamic_cast<juce::Button*> (popup.getRowControl (1))->getToggleState());
    EXPECT_EQ (popup.getValueLabel (0)->getText(), "42.50");
    EXPECT_EQ (popup.getValueLabel (1)->getText(), "On");
}

TEST_F (FxModulePopupTest, HostAutomationMovesTheControlAndThenTheReadout)
{
    open (6, 1); // LoShelf
    test::runDispatchLoopUntil ([&] { return popup.getValueLabel (0)->getText() == "6.00 dB"; });
    auto* slider = dynamic_cast<juce::Slider*> (popup.getRowControl (rowWith (loShelfGainID)));
    auto* checkbox = dynamic_cast<juce::Button*> (popup.getRowControl (rowWith (loShelfMonoSplitID)));
    ASSERT_NE (slider, nullptr);
    ASSERT_NE (checkbox, nullptr);
    ASSERT_EQ (popup.getValueLabel (0)->getText(), "6.00 dB");

    // Sets the LoShelf gain from its 6 dB default to -0.01 dB, and the mono split to on.
    setFromHost (parameter (loShelfGainID), -0.01f);
    setFromHost (parameter (loShelfMonoSplitID), 1.0f);

    // The attachments deliver on the message thread; the readouts follow at their next tick.
    for (int waited = 0; waited < 500 && slider->getValue() > -0.005; waited += 5)
        test::runDispatchLoop (5);

    EXPECT_NEAR (slider->getValue(), -0.01, 1.0e-6);
    EXPECT_TRUE (checkbox->getToggleState());

    test::runDispatchLoopUntil ([&] {
        return popup.getValueLabel (0)->getText() == "-0.01 dB" && popup.getValueLabel (1)->getText() == "On";
    });
    EXPECT_EQ (popup.getValueLabel (0)->getText(), "-0.01 dB");
    EXPECT_EQ (popup.getValueLabel (1)->getText(), "On");
}

// Every row control of every panel moves its own parameter and no other.
TEST_F (FxModulePopupTest, EachRowControlMovesItsOwnParameterOnly)
{
    // The snapshot takes the normalised values of every parameter, in the order of ids.
    const auto& ids = allParameterIDs();
    const auto snapshot = [&] {
        std::vector<float> values;

        for (const auto& id : ids)
            values.push_back (parameter (id).getValue());

        return values;
    };

    for (const auto& panel : everyPanel())
    {
        open (panel.page, panel.slot);

        for (int row = 0; row < popup.getNumRows(); ++row)
        {
            const auto& paramID = popup.getValueLabel (row)->paramID;
            SCOPED_TRACE (paramID);
            auto* control = popup.getRowControl (row);
            const auto before = snapshot();

            if (auto* slider = dynamic_cast<juce::Slider*> (control))
            {
                // The slider jumps to the opposite end, so its value changes even if it already
                // sits at the maximum. The synchronous notification lets the attachment write
                // before the second snapshot.
                const auto atTop = slider->getValue() >= slider->getMaximum();
                slider->setValue (atTop ? slider->getMinimum() : slider->getMaximum(), juce::sendNotificationSync);
            }
            else if (auto* button = dynamic_cast<juce::Button*> (control))
                button->setToggleState (! button->getToggleState(), juce::sendNotificationSync);
            else if (auto* box = dynamic_cast<juce::ComboBox*> (control))
                box->setSelectedItemIndex (box->getSelectedItemIndex() == 0 ? box->getNumItems() - 1 : 0,
                                           juce::sendNotificationSync);

            const auto after = snapshot();

            // For each parameter, it must have changed exactly when it is the row's own parameter.
            for (size_t i = 0; i < ids.size(); ++i)
                EXPECT_EQ (after[i] != before[i], ids[(int) i] == paramID) << ids[(int) i];
        }

        clickClose();
    }
}

// Opening another module while open (the window's buttons are hidden then, but the call allows it)
// removes every old row before the first new one exists.
TEST_F (FxModulePopupTest, RebuildingForAnotherSlotRemovesAllOldRowsFirst)
{
    // Four rows give twelve tracked components; a SafePointer turns null once its component is
    // deleted.
    open (7, 0); // FET Comp: four rows
    std::vector<juce::Component::SafePointer<juce::Component>> oldRows;

    for (int row = 0; row < popup.getNumRows(); ++row)
        for (auto* component : { (juce::Component*) popup.getNameLabel (row), popup.getRowControl (row),
                                 (juce::Component*) popup.getValueLabel (row) })
            oldRows.emplace_back (component);

    const auto fixedChildren = childrenOf (popup);

    // componentChildrenChanged fires on each child added to or removed from the panel, including
    // every step of a rebuild.
    struct ChildWatch : juce::ComponentListener
    {
        std::function<void()> onChange;
        void componentChildrenChanged (juce::Component&) override { onChange(); }
    } watch;

    int overlaps = 0;
    // Counts each moment during the rebuild when an old row component is still alive while a new
    // one is already a child.
    watch.onChange = [&] {
        bool oldAlive = false, newPresent = false;

        for (auto& old : oldRows)
            oldAlive = oldAlive || old != nullptr;

        for (auto* child : popup.getChildren())
        {
            // The four fixed children are the close button, the title, the blocker and the art.
            const bool isFixed = child == &popup.getCloseButton() || child == &popup.getTitleLabel()
                                 || dynamic_cast<PopupBlocker*> (child) != nullptr
                                 || dynamic_cast<juce::ImageComponent*> (child) != nullptr;
            const bool isOld = std::any_of (oldRows.begin(), oldRows.end(),
                                            [child] (auto& old) { return old == child; });
            newPresent = newPresent || (! isFixed && ! isOld);
        }

        overlaps += oldAlive && newPresent ? 1 : 0;
    };

    // The listener is attached only for the rebuild and removed before watch and the locals
    // captured by its lambda go out of scope.
    popup.addComponentListener (&watch);
    // Page 7 is still set, but slot -2 opens the sub engine with one row.
    popup.showPopupWindow (-2);
    popup.removeComponentListener (&watch);

    EXPECT_EQ (overlaps, 0);

    for (auto& old : oldRows)
        EXPECT_EQ (old.getComponent(), nullptr);

    EXPECT_EQ (popup.getTitleLabel().getText(), "SUB ENGINE");
    EXPECT_EQ (popup.getNumRows(), 1);
    EXPECT_EQ (popup.getNumChildComponents(), 4 + 3);
    EXPECT_EQ (popup.getCurrentSlot(), -2);
}

// Closing releases the rows: their controls, readouts (with their timers) and attachments are gone, and
// later host changes of their parameters reach nothing of the panel.
TEST_F (FxModulePopupTest, ClosingReleasesEveryRow)
{
    // FET Comp, with four rows.
    open (7, 0);
    std::vector<juce::Component::SafePointer<juce::Component>> rows;

    for (int row = 0; row < popup.getNumRows(); ++row)
    {
        rows.emplace_back (popup.getRowControl (row));
        rows.emplace_back (popup.getValueLabel (row));
        rows.emplace_back (popup.getNameLabel (row));
    }

    clickClose();

    for (auto& row : rows)
        EXPECT_EQ (row.getComponent(), nullptr);

    // Every FET Comp parameter is moved to its range end after closing; the panel must keep only
    // its four fixed children.
    for (const auto* id : { &fetCompAttID, &fetCompRlsID, &fetCompRatioID, &fetCompMonoSplitID })
        setFromHost (parameter (*id), parameter (*id).getNormalisableRange().end);

    test::runDispatchLoop (40);
    EXPECT_EQ (popup.getNumChildComponents(), 4);
}

// The window deletes the panel with itself, also while it is open. Under AddressSanitizer this finds an
// attachment that outlives its control or a readout timer that fires after its label is gone.
TEST (FxModulePopupLifetime, DeletingThePanelWhileOpenLeavesNothingBehind)
{
    // There is no fixture here, so the GUI environment is set up directly. The processor is
    // declared first, so it outlives the panel.
    test::ensureGuiTestEnvironment();
    QMSubravaBassBoosterAudioProcessor processor;
    auto popup = std::make_unique<FxModulePopup> (nullptr, processor.parameters);
    popup->setBounds (0, 0, 960, 600);
    setFromHost (*processor.parameters.getParameter (pageNumID), 7.0f);
    popup->showPopupWindow (0);
    test::runDispatchLoop (40);

    std::vector<juce::Component::SafePointer<juce::Component>> rows;

    for (int row = 0; row < popup->getNumRows(); ++row)
    {
        rows.emplace_back (popup->getRowControl (row));
        rows.emplace_back (popup->getValueLabel (row));
    }

    // Four FET Comp rows, each with a control and a readout.
    ASSERT_EQ (rows.size(), 8u);
    // Deletes the panel while it is open, with its rows, attachments and readout timers live.
    popup.reset();

    for (auto& row : rows)
        EXPECT_EQ (row.getComponent(), nullptr);

    for (const auto* id : { &fetCompAttID, &fetCompRlsID, &fetCompRatioID, &fetCompMonoSplitID })
    {
        auto& parameter = *processor.parameters.getParameter (*id);
        setFromHost (parameter, parameter.getNormalisableRange().end);
    }

    // Running the loop after the host changes gives any leftover timer or attachment callback the
    // chance to run on deleted components.
    test::runDispatchLoop (60);
}

// Inside the window: the panel starts as a hidden child, opens above every other child and takes every
// click, and hides again on close.
TEST (FxModulePopupInTheWindow, OpensAboveTheWindowsChildrenAndHidesOnClose)
{
    test::ensureGuiTestEnvironment();
    QMSubravaBassBoosterAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> window (processor.createEditor());
    auto* editor = dynamic_cast<QMSubravaBassBoosterAudioProcessorEditor*> (window.get());
    ASSERT_NE (editor, nullptr);
    window->setVisible (true); // as the host's window shows it

    juce::TextButton gear;
    // The gear is added before the panel, so it lies below it in the window's child order.
    gear.setBounds (176, 159, 14, 14);
    window->addAndMakeVisible (gear);

    FxModulePopup popup (editor, processor.parameters);
    window->addChildComponent (popup);
    popup.setBounds (window->getLocalBounds());

    // This button is added after the panel, so it starts above it; showing the panel must still
    // bring the panel to the front.
    juce::TextButton addedLater;
    addedLater.setBounds (671, 332, 14, 14);
    window->addAndMakeVisible (addedLater);

    EXPECT_EQ (window->getComponentAt (juce::Point<int> (180, 163)), &gear);

    popup.showPopupWindow (-1);
    EXPECT_TRUE (popup.isVisible());
    // Being the last child means the panel is topmost, so it takes the clicks at both buttons'
    // points below.
    EXPECT_EQ (window->getChildren().getLast(), &popup);

    for (auto point : { juce::Point<int> (180, 163), juce::Point<int> (675, 336) })
    {
        auto* hit = window->getComponentAt (point);
        EXPECT_TRUE (hit == &popup || popup.isParentOf (hit));
    }

    popup.getCloseButton().triggerClick();
    test::runDispatchLoop (20);
    EXPECT_FALSE (popup.isVisible());
    // Once the panel is hidden, the gear receives the click at its point again.
    EXPECT_EQ (window->getComponentAt (juce::Point<int> (180, 163)), &gear);

    window->removeChildComponent (&popup);
}

// Pictures for people to look at: the panel open over the window's art, for the Limit (page 7, slot 2)
// and the FET Comp, the fullest panel. The art's cross lies under the close button and the title and
// captions draw inside their boxes.
TEST_F (FxModulePopupTest, SnapshotsOverTheWindowArt)
{
    // The backdrop is built once and copied for each snapshot. Art layers that fail to load are
    // skipped, and the dark fill shows instead.
    const auto backdrop = [] {
        juce::Image image (juce::Image::ARGB, 960, 600, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff15171b));

        for (const int layer : { resources::backgroundResource, resources::firstPageResource + 6,
                                 resources::fixedModulesResource, resources::headerResource,
                                 resources::sideCaptionsResource })
        {
            const auto art = resources::image (layer);

            if (art.isValid())
                g.drawImage (art, image.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
        }

        return image;
    }();

    // A ratio index of 2 and mono split on make the FET Comp snapshot show values other than the
    // defaults.
    setFromHost (parameter (fetCompRatioID), 2.0f);
    setFromHost (parameter (fetCompMonoSplitID), 1.0f);

    for (const auto& [slot, name] : { std::pair { 2, "FxModulePopup_page7_slot2" },
                                      std::pair { 0, "FxModulePopup_fetComp" } })
    {
        open (7, slot);
        test::runDispatchLoop (40);

        // Each snapshot starts from an untouched copy of the backdrop. The inner scope ends the
        // Graphics before the image is written.
        auto image = backdrop.createCopy();
        {
            juce::Graphics g (image);
            popup.paintEntireComponent (g, true);
        }

        test::writeSnapshot (image, name);

        // The cross, dark on the light close button.
        EXPECT_GT (test::countDarkPixels (image, { 810, 74, 25, 25 }), 10);

        // Text of the title and of every caption and readout lies within its box: the rows of pixels
        // just above and below each box stay clear of dark ink.
        std::vector<juce::Rectangle<int>> boxes { popup.getTitleLabel().getBounds() };

        for (int row = 0; row < popup.getNumRows(); ++row)
        {
            boxes.push_back (popup.getNameLabel (row)->getBounds());
            EXPECT_GT (test::countDarkPixels (image, popup.getNameLabel (row)->getBounds()), 20) << row;
        }

        // The title must show more than 40 dark pixels, and each caption more than 20.
        EXPECT_GT (test::countDarkPixels (image, popup.getTitleLabel().getBounds()), 40);

        for (const auto& box : boxes)
        {
            // The single pixel rows just above and just below each box must contain no dark
            // pixels.
            EXPECT_EQ (test::countDarkPixels (image, box.withHeight (1).translated (0, -1)), 0);
            EXPECT_EQ (test::countDarkPixels (image, box.withHeight (1).translated (0, box.getHeight())), 0);
        }
    }
}
