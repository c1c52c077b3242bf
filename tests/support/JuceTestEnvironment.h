#pragma once

#include <juce_events/juce_events.h>

namespace subrava::test
{
// JUCE's message manager and GUI support must exist for the processor's parameter tree and
// editor; one instance per test process.
void ensureJuceInitialised();
} // namespace subrava::test
