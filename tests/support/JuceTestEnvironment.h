#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

namespace subrava::test
{
// JUCE's message manager and GUI support must exist for the processor's parameter tree and
// editor; one instance per test process.
void ensureJuceInitialised();

// A new, empty folder in the temporary directory. ctest runs test cases as parallel processes, so the
// name carries a random part: a name merely free when looked at can be taken by another process first.
juce::File createUniqueTemporaryFolder (const juce::String& prefix);
} // namespace subrava::test
