#include "processor/HostState.h"

#include <cmath>
#include <cstring>

namespace subrava
{
namespace
{
constexpr juce::uint32 stateMagic = 0x21324356;
const juce::Identifier valueAttribute { "value" };
} // namespace

bool isFiniteNumber (const juce::String& text)
{
    // JUCE's own number reader, which ignores the locale; the whole text must be one number.
    const auto trimmed = text.trim();

    if (! trimmed.containsAnyOf ("0123456789"))
        return false;

    auto position = trimmed.getCharPointer();
    const auto value = juce::CharacterFunctions::readDoubleValue (position);
    return position.isEmpty() && std::isfinite (value);
}

void dropNonFiniteValues (juce::ValueTree& tree)
{
    for (auto child : tree)
        if (child.hasProperty (valueAttribute) && ! isFiniteNumber (child[valueAttribute].toString()))
            child.removeProperty (valueAttribute, nullptr);
}

juce::ValueTree readParameterState (const void* data, int sizeInBytes, const juce::Identifier& stateType)
{
    if (data == nullptr || sizeInBytes < 9)
        return {};

    const auto* bytes = static_cast<const juce::uint8*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != stateMagic)
        return {};

    const auto declaredLength = (juce::int32) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (declaredLength <= 0)
        return {};

    const auto length = (size_t) juce::jmin (declaredLength, sizeInBytes - 8);
    const auto* utf8 = reinterpret_cast<const char*> (bytes + 8);
    const auto textLength = (int) ::strnlen (utf8, length);

    // JUCE's XML reader trusts its text: a character cut off at the end would be read past it.
    if (! juce::CharPointer_UTF8::isValidString (utf8, textLength))
        return {};

    const auto text = juce::String::fromUTF8 (utf8, textLength);

    const auto xml = juce::parseXML (text);
    return xml != nullptr ? parameterTreeFromXml (*xml, stateType) : juce::ValueTree();
}

void reportRestoredValuesToHost (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        // An on/off parameter keeps whatever value a host last gave it, which may lie anywhere within
        // its step; what was restored is the step itself.
        auto value = parameter->getValue();

        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged != nullptr && ranged->isDiscrete())
            value = ranged->convertTo0to1 (ranged->convertFrom0to1 (value));

        if (value != parameter->getValue())
            parameter->setValue (value);

        // A restore reports only the values that changed, so a host that had moved a parameter within
        // its step would go on showing the moved value. JUCE's VST3 wrapper reads every value back after
        // the host's restore; its LV2 wrapper sends the host only the values reported here, with the
        // next block. JUCE's parameter tree passes a parameter's first report on to the processor even
        // when the value is unchanged.
        parameter->sendValueChangedMessageToListeners (value);
    }
}

juce::ValueTree parameterTreeFromXml (const juce::XmlElement& xml, const juce::Identifier& stateType)
{
    if (! xml.getTagName().equalsIgnoreCase (stateType.toString()))
        return {};

    // The root is matched without regard to case; the tree keeps the processor's own type.
    juce::ValueTree tree (stateType);
    tree.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (xml), nullptr);
    dropNonFiniteValues (tree);
    return tree;
}
} // namespace subrava
