/*
 * Builds the processor's parameter layout from the shared parameter table, adding one JUCE
 * parameter for each row in table order, with the kind of each row choosing its parameter type and
 * the row's key serving as its ID.
 */
#include "processor/ParameterTable.h"
#include "processor/PluginProcessor.h"

namespace
{
// Hosts key automation by parameter ID; the hint only needs to stay the same for every parameter
// that exists in this first version.
constexpr int versionHint = 1;

std::unique_ptr<juce::RangedAudioParameter> makeParameter (const subrava::ParameterRow& row)
{
    // Every parameter carries the same version hint.
    const juce::ParameterID parameterID { row.key, versionHint };

    switch (row.kind)
    {
        case subrava::ParameterKind::floating:
            return std::make_unique<juce::AudioParameterFloat> (
                parameterID, row.name, juce::NormalisableRange<float> (row.minimum, row.maximum, row.step, row.skew),
                row.defaultValue);

        case subrava::ParameterKind::choice:
            // The row's default is cast to int, so a default of 2.0 selects the third choice text.
            return std::make_unique<juce::AudioParameterChoice> (parameterID, row.name, subrava::choiceTexts (row),
                                                                 (int) row.defaultValue);

        case subrava::ParameterKind::toggle:
            // A default above 0.5 makes the switch start on: 1.0 gives true and 0.0 gives false.
            return std::make_unique<juce::AudioParameterBool> (parameterID, row.name, row.defaultValue > 0.5f);

        case subrava::ParameterKind::integer:
            // The float bounds and the default are cast to int, which truncates them.
            return std::make_unique<juce::AudioParameterInt> (parameterID, row.name, (int) row.minimum, (int) row.maximum,
                                                              (int) row.defaultValue);
    }

    // Reached only for a kind that none of the cases above covers, and this then adds a null
    // parameter.
    jassertfalse;
    return nullptr;
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout QMSubravaBassBoosterAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& row : subrava::parameterRows())
        layout.add (makeParameter (row));

    return layout;
}
