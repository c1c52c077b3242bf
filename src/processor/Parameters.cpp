/*
 * Defines each parameter table row's key and display-name constants, and collects every row key
 * once, in table order.
 */
#include "processor/Parameters.h"

#define SUBRAVA_DEFINE_PARAMETER_CONSTANTS(key, name, definition) \
 const juce::String key##ID { #key };                             \
 const juce::String key##Name { name };
SUBRAVA_PARAMETER_TABLE (SUBRAVA_DEFINE_PARAMETER_CONSTANTS)
#undef SUBRAVA_DEFINE_PARAMETER_CONSTANTS

const juce::StringArray& allParameterIDs()
{
    // A function-local static is built on the first call, and the language makes that
    // initialisation thread-safe.
    static const juce::StringArray ids = [] {
        juce::StringArray keys;

        for (const auto& row : subrava::parameterRows())
            keys.add (row.key);

        return keys;
    }();

    return ids;
}
