#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_data_structures/juce_data_structures.h>

namespace subrava
{
// Reads a host state block (JUCE's binary XML form: magic, length, text, zero byte) and returns the
// parameter tree it holds, or an invalid tree when the block is unusable: too short, wrong magic,
// a length of zero or less, text that is not XML, or a root other than `stateType` (case aside).
// Values that are not finite numbers are dropped, so those parameters count as missing.
juce::ValueTree readParameterState (const void* data, int sizeInBytes, const juce::Identifier& stateType);

// The parameter tree held by an XML element whose root is `stateType` (case aside), under the
// processor's own type, with values that are not finite numbers dropped; invalid for another root.
juce::ValueTree parameterTreeFromXml (const juce::XmlElement& xml, const juce::Identifier& stateType);

// JUCE's XML reader, for text from outside (host state, preset files): null for text that is not one
// XML document, or that has what JUCE's reader can hang or crash on and this plug-in never writes: a
// processing instruction beyond the leading declaration, a document type, or a '&' that does not start
// a complete reference.
std::unique_ptr<juce::XmlElement> parseUntrustedXml (const juce::String& text);

// Removes every "value" attribute that is not a finite number from the children of `tree`.
void dropNonFiniteValues (juce::ValueTree& tree);

// True when `text` is a whole finite number (surrounding blanks aside).
bool isFiniteNumber (const juce::String& text);

// After a restore: puts every on/off and choice parameter on its step and tells the host the exact value
// of every parameter, the unchanged ones included. No other value changes.
void reportRestoredValuesToHost (juce::AudioProcessor& processor);
} // namespace subrava
