#include "processor/HostState.h"

#include <cmath>
#include <cstring>

namespace subrava
{
namespace
{
constexpr juce::uint32 stateMagic = 0x21324356;
const juce::Identifier valueAttribute { "value" };

// True when every '&' starts a reference that ends in ';': "&name;", "&#digits;" or "&#xhex;". JUCE's
// reader steps past the end of the text on a hexadecimal reference cut off there ("...&#x4").
bool referencesAreComplete (juce::CharPointer_UTF8 text)
{
    using juce::CharacterFunctions;

    for (auto ampersand = text.indexOf ((juce::juce_wchar) '&'); ampersand >= 0;
         ampersand = text.indexOf ((juce::juce_wchar) '&'))
    {
        text += ampersand + 1;
        const bool numeric = *text == '#';
        const bool hexadecimal = numeric && (text[1] == 'x' || text[1] == 'X');
        text += numeric ? (hexadecimal ? 2 : 1) : 0;
        const auto belongs = [&] (juce::juce_wchar c) {
            if (hexadecimal)
                return CharacterFunctions::getHexDigitValue (c) >= 0;

            return numeric ? CharacterFunctions::isDigit (c) : CharacterFunctions::isLetterOrDigit (c);
        };

        int length = 0;

        for (; belongs (*text); ++text)
            ++length;

        if (length == 0 || *text != ';')
            return false;
    }

    return true;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text)
{
    // JUCE's reader is not safe on every text from outside, and nothing this plug-in writes needs what
    // it mishandles, so such text is refused. A processing instruction among an element's children
    // followed by text ("<a><?p?>x") makes it loop forever: it skips the instruction, meets the text,
    // steps back before the instruction to read the text from there, and skips it again. A document type
    // may define entities in terms of themselves, which it expands until the stack overflows. And see
    // referencesAreComplete.
    // The text is only scanned, never copied: JUCE sizes a copy by decoding the characters but copies
    // the bytes, so an over-long UTF-8 form (which its validity check lets through) would overrun it.
    using juce::CharPointer_ASCII;
    auto body = text.getCharPointer().findEndOfWhitespace();

    if (body.compareUpTo (CharPointer_ASCII ("<?xml"), 5) == 0)
    {
        const auto end = body.indexOf (CharPointer_ASCII ("?>"));

        if (end < 0)
            return {};

        body += end + 2;
    }

    if (body.indexOf (CharPointer_ASCII ("<?")) >= 0
        || juce::CharacterFunctions::indexOfIgnoreCase (body, CharPointer_ASCII ("<!DOCTYPE")) >= 0
        || ! referencesAreComplete (text.getCharPointer()))
        return {};

    return juce::parseXML (text);
}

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

    const auto xml = parseUntrustedXml (text);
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
