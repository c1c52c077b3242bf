/*
 * Checks the processor's parameter layout against the shared parameter table: that the generated
 * ID and name constants match its rows, that keys, names and host integers are all distinct, and
 * that each host parameter has the class, range, default and text its row describes. Rows are
 * matched to host parameters by position, so table order must equal host order. The fixture builds
 * a fresh processor for each test once JUCE is initialised. One helper per parameter kind casts to
 * the concrete class and stops with a fatal failure when the cast gives null.
 */
#include <gtest/gtest.h>

#include <set>

#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"
#include "support/JuceTestEnvironment.h"

namespace
{
using subrava::ParameterKind;
using subrava::ParameterRow;

// Expects a linear range (skew 1, not symmetric) stepped in hundredths and text with two decimals,
// so a default of 3 must read back as "3.00".
void expectFloatParameter (juce::RangedAudioParameter& parameter, const ParameterRow& expected)
{
    auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (&parameter);
    ASSERT_NE (floatParameter, nullptr);

    const auto& range = floatParameter->getNormalisableRange();
    EXPECT_FLOAT_EQ (range.start, expected.minimum);
    EXPECT_FLOAT_EQ (range.end, expected.maximum);
    EXPECT_FLOAT_EQ (range.interval, 0.01f);
    EXPECT_FLOAT_EQ (range.skew, 1.0f);
    EXPECT_FALSE (range.symmetricSkew);
    // Compared within a tolerance because the value is held normalised and converted back to
    // units.
    EXPECT_NEAR (floatParameter->get(), expected.defaultValue, 1.0e-5f);
    EXPECT_EQ (floatParameter->getCurrentValueAsText(), juce::String (expected.defaultValue, 2));
}

void expectChoiceParameter (juce::RangedAudioParameter& parameter, const ParameterRow& expected)
{
    auto* choiceParameter = dynamic_cast<juce::AudioParameterChoice*> (&parameter);
    ASSERT_NE (choiceParameter, nullptr);

    // The row holds the default choice as a float index, truncated here: a default of 2.0 expects
    // the third choice.
    const auto defaultIndex = (int) expected.defaultValue;
    // Sizes must match before both lists are indexed below, so a mismatch ends the helper instead
    // of reading past either list.
    ASSERT_EQ (choiceParameter->choices.size(), expected.choices.size);

    for (int i = 0; i < expected.choices.size; ++i)
        EXPECT_EQ (choiceParameter->choices[i], expected.choices[i]);

    EXPECT_EQ (choiceParameter->getIndex(), defaultIndex);
    EXPECT_EQ (choiceParameter->getCurrentValueAsText(), expected.choices[defaultIndex]);
}

void expectBoolParameter (juce::RangedAudioParameter& parameter, const ParameterRow& expected)
{
    auto* boolParameter = dynamic_cast<juce::AudioParameterBool*> (&parameter);
    ASSERT_NE (boolParameter, nullptr);

    // Toggle defaults are stored as floats and count as on above 0.5, so 1.0 expects "On" and 0.0
    // "Off".
    const bool defaultValue = expected.defaultValue > 0.5f;
    EXPECT_EQ (boolParameter->get(), defaultValue);
    EXPECT_EQ (boolParameter->getCurrentValueAsText(), defaultValue ? "On" : "Off");
}

void expectIntParameter (juce::RangedAudioParameter& parameter, const ParameterRow& expected)
{
    auto* intParameter = dynamic_cast<juce::AudioParameterInt*> (&parameter);
    ASSERT_NE (intParameter, nullptr);

    // The row's float bounds are truncated to ints, and an interval of 1 means the parameter moves
    // in whole steps.
    EXPECT_EQ (intParameter->getRange(), juce::Range<int> ((int) expected.minimum, (int) expected.maximum));
    EXPECT_EQ (intParameter->getNormalisableRange().interval, 1.0f);
    EXPECT_EQ (intParameter->get(), (int) expected.defaultValue);
    EXPECT_EQ (intParameter->getCurrentValueAsText(), juce::String ((int) expected.defaultValue));
}

class ParameterLayoutTest : public ::testing::Test
{
protected:
    // Each test gets its own processor, so values set by one test never reach another.
    void SetUp() override
    {
        subrava::test::ensureJuceInitialised();
        instance = std::make_unique<QMSubravaBassBoosterAudioProcessor>();
    }

    QMSubravaBassBoosterAudioProcessor& processor() { return *instance; }

    std::unique_ptr<QMSubravaBassBoosterAudioProcessor> instance;
};
} // namespace

// The constants come from the parameter table, whose rows are checked against the parameter list in
// ParameterTableTest; here, that each pair holds its row and the spellings that are easy to get wrong.
TEST (ParameterIdentifiers, EveryConstantHoldsItsRowsKeyOrDisplayName)
{
    // The X-macro expands once per table row, taking the addresses of that row's ID and name
    // constants, so the array holds one pair per row in table order.
    const juce::String* constants[][2] = {
#define SUBRAVA_CONSTANT_PAIR(key, name, definition) { &key##ID, &key##Name },
        SUBRAVA_PARAMETER_TABLE (SUBRAVA_CONSTANT_PAIR)
#undef SUBRAVA_CONSTANT_PAIR
    };

    // A count mismatch stops the test before the loop indexes rows that have no pair.
    ASSERT_EQ ((int) std::size (constants), subrava::numParameters);

    for (int i = 0; i < subrava::numParameters; ++i)
    {
        EXPECT_EQ (*constants[i][0], subrava::parameterRows()[i].key);
        EXPECT_EQ (*constants[i][1], subrava::parameterRows()[i].name);
    }

    EXPECT_EQ (bassStackOctID, "bassStackOct");
    EXPECT_EQ (pageNumID, "pageNum");
    EXPECT_EQ (pageNumName, "Page Num");
    EXPECT_EQ (fetCompAttID, "fetCompAtt");
    EXPECT_EQ (fetCompAttName, "FET Comp Attack");
    EXPECT_EQ (fetCompRlsName, "FET Comp Release");
    EXPECT_EQ (limitRlsName, "Limit Release");
    EXPECT_EQ (degradeSRName, "Degrade SR");
    EXPECT_EQ (bitCrushBitID, "bitCrushBit");
}

TEST (ParameterIdentifiers, KeysNamesAndHostIntegersAreDistinct)
{
    std::set<juce::String> keys, names;
    std::set<int> hostIntegers;

    for (const auto& row : subrava::parameterRows())
    {
        keys.insert (row.key);
        names.insert (row.name);
        // Masking bit 31 keeps the integer non-negative; two keys whose masked hashes collide
        // would share one host integer, which the set size would reveal.
        hostIntegers.insert (juce::String (row.key).hashCode() & 0x7fffffff);
    }

    // With 162 rows, each set reaching 162 means no key, name or host integer repeats.
    EXPECT_EQ (keys.size(), 162u);
    EXPECT_EQ (names.size(), 162u);
    EXPECT_EQ (hostIntegers.size(), 162u);

    // The host integer is the 31-multiplier string hash with the top bit cleared.
    EXPECT_EQ (mixID.hashCode() & 0x7fffffff, 31 * (31 * 109 + 105) + 120);
}

TEST (ParameterIdentifiers, AllParameterIDsListsEveryKeyInHostOrder)
{
    const auto& ids = allParameterIDs();

    ASSERT_EQ (ids.size(), subrava::numParameters);

    // The ID list must match the table index for index, so its order is the host order.
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ (ids[i], subrava::parameterRows()[i].key) << "at index " << i;
}

TEST_F (ParameterLayoutTest, EveryParameterMatchesItsRowInHostOrder)
{
    auto& p = processor();
    const auto& hostParameters = p.getParameters();

    ASSERT_EQ (hostParameters.size(), subrava::numParameters);

    for (int index = 0; index < hostParameters.size(); ++index)
    {
        const auto& row = subrava::parameterRows()[index];
        // The trace adds the index and key to every failure below, including those raised inside
        // the helpers.
        SCOPED_TRACE (juce::String ("host index ") + juce::String (index) + " (" + juce::String (row.key) + ")");

        // The host list holds base parameter pointers; only ranged parameters carry an ID and a
        // range, so a failed cast ends the test.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (hostParameters[index]);
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (parameter->getParameterID(), row.key);
        // 1024 is a maximum length, given large so the name is compared untruncated.
        EXPECT_EQ (parameter->getName (1024), row.name);
        EXPECT_EQ (parameter->getVersionHint(), 1);
        // Looking the key up in the tree must give the same object the host list holds at this
        // index.
        EXPECT_EQ (p.parameters.getParameter (row.key), parameter);

        EXPECT_TRUE (parameter->getLabel().isEmpty());
        EXPECT_EQ (parameter->getCategory(), juce::AudioProcessorParameter::genericParameter);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_FALSE (parameter->isMetaParameter());
        EXPECT_FALSE (parameter->isOrientationInverted());
        // A new processor must start each parameter at its default.
        EXPECT_FLOAT_EQ (parameter->getValue(), parameter->getDefaultValue());

        switch (row.kind)
        {
            case ParameterKind::floating:
                expectFloatParameter (*parameter, row);
                break;
            case ParameterKind::choice:
                expectChoiceParameter (*parameter, row);
                break;
            case ParameterKind::toggle:
                expectBoolParameter (*parameter, row);
                break;
            case ParameterKind::integer:
                expectIntParameter (*parameter, row);
                break;
        }
    }
}

TEST_F (ParameterLayoutTest, ParameterClassesAreSplit107Float29Choice25Bool1Int)
{
    int floats = 0, choices = 0, bools = 0, ints = 0;

    for (auto* parameter : processor().getParameters())
    {
        // A parameter counts under each class its cast succeeds for; the four expected totals add
        // up to the 162 parameters.
        floats += dynamic_cast<juce::AudioParameterFloat*> (parameter) != nullptr ? 1 : 0;
        choices += dynamic_cast<juce::AudioParameterChoice*> (parameter) != nullptr ? 1 : 0;
        bools += dynamic_cast<juce::AudioParameterBool*> (parameter) != nullptr ? 1 : 0;
        ints += dynamic_cast<juce::AudioParameterInt*> (parameter) != nullptr ? 1 : 0;
    }

    EXPECT_EQ (floats, 107);
    EXPECT_EQ (choices, 29);
    EXPECT_EQ (bools, 25);
    EXPECT_EQ (ints, 1);
}

TEST_F (ParameterLayoutTest, FloatValuesSnapToAHundredthGridFromTheMinimum)
{
    auto* rate = dynamic_cast<juce::AudioParameterFloat*> (processor().parameters.getParameter (wobblerRateID));
    ASSERT_NE (rate, nullptr);

    // 3.014 snaps to the nearest hundredth, 3.01; normalised 0 gives the range minimum, 0.02, the
    // point the grid is counted from; 7.777 snaps to 7.78, which is also its text.
    rate->setValueNotifyingHost (rate->convertTo0to1 (3.014f));
    EXPECT_NEAR (rate->get(), 3.01f, 1.0e-5f);

    rate->setValueNotifyingHost (0.0f);
    EXPECT_NEAR (rate->get(), 0.02f, 1.0e-6f);

    rate->setValueNotifyingHost (rate->convertTo0to1 (7.777f));
    EXPECT_EQ (rate->getCurrentValueAsText(), "7.78");
}

TEST_F (ParameterLayoutTest, KeysAreCaseSensitive)
{
    auto& tree = processor().parameters;
    // Lookup matches the key exactly, so forms that differ only in letter case find nothing.
    EXPECT_NE (tree.getParameter ("bitCrushBit"), nullptr);
    EXPECT_EQ (tree.getParameter ("bitcrushBit"), nullptr);
    EXPECT_EQ (tree.getParameter ("BitCrushBit"), nullptr);
}
