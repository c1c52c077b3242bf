#pragma once

#include "processor/PluginProcessor.h"

#include <cstddef>
#include <cstdint>

namespace subrava::fuzz
{
// One processor for a whole fuzzing session, prepared like a host would (48 kHz stereo, 512-sample
// blocks) with every processed module on. JUCE is set up on the first call, on the calling thread,
// which becomes the message thread, so parameter changes rebuild the engine synchronously as they
// would in an editor.
QMSubravaBassBoosterAudioProcessor& fuzzedProcessor();

// Returns the processor to the state it had after its setup, so that every input starts alike.
void restoreBaseline();

// Processes a few blocks of noise, then aborts (which the fuzzer reports with the input) when the
// output or any value the engine keeps is not finite or the output leaves -1..1.
void checkEngine();
} // namespace subrava::fuzz
