/*
 * Checks the parameter table at compile time and answers the two table lookups that are not
 * constexpr. The static_asserts check the row count, that keys and names are distinct, that each
 * knob has one parameter and that pop-ups fit their capacity. findParameterRow scans the rows by
 * key, and choiceTexts copies a row's choices into a StringArray.
 */
#include "processor/ParameterTable.h"

namespace subrava
{
namespace
{
// A constexpr string comparison, since strcmp cannot run at compile time; the strings are equal
// only if both end together.
constexpr bool sameText (const char* a, const char* b)
{
    while (*a != 0 && *a == *b)
    {
        ++a;
        ++b;
    }

    return *a == *b;
}

// Compares every pair of rows, a cost paid only by the compiler.
constexpr bool keysAndNamesAreDistinct()
{
    const auto& rows = parameterRows();

    for (int i = 0; i < numParameters; ++i)
        for (int j = i + 1; j < numParameters; ++j)
            if (sameText (rows[i].key, rows[j].key) || sameText (rows[i].name, rows[j].name))
                return false;

    return true;
}

constexpr bool everyKnobHasExactlyOneParameter()
{
    int knobs[numKnobs] {};

    for (const auto& row : parameterRows())
        if (const int knob = knobIndexOf (row); knob >= 0)
        {
            // A knob past numKnobs fails the check before it could index outside the array.
            if (knob >= numKnobs)
                return false;

            ++knobs[knob];
        }

    for (int count : knobs)
        if (count != 1)
            return false;

    return true;
}

constexpr bool everyPopupFits()
{
    for (int module = 0; module < modules::count; ++module)
    {
        int rows = 0;

        for (const auto& row : parameterRows())
            rows += row.module == module && isPopupRow (row) ? 1 : 0;

        if (rows > PopupRows::capacity)
            return false;
    }

    return true;
}

static_assert (numParameters == 162);
static_assert (keysAndNamesAreDistinct());
static_assert (everyKnobHasExactlyOneParameter());
static_assert (everyPopupFits());
} // namespace

const ParameterRow* findParameterRow (juce::StringRef key) noexcept
{
    // A linear search in host order; distinct keys make the first match the only one.
    for (const auto& row : parameterRows())
        if (key.text.compare (juce::CharPointer_UTF8 (row.key)) == 0)
            return &row;

    return nullptr;
}

juce::StringArray choiceTexts (const ParameterRow& row)
{
    juce::StringArray texts;

    // Rows other than choices have size 0 and give an empty array.
    for (int i = 0; i < row.choices.size; ++i)
        texts.add (row.choices[i]);

    return texts;
}
} // namespace subrava
