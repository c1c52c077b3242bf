#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace subrava::test
{
// For tests of components and the editor: JUCE's GUI support, and HOME pointed at a fresh temporary
// folder (so the editor's preset folder never lands in the real documents folder). Call first in
// every test; the folder stays the same for the whole process.
void ensureGuiTestEnvironment();
juce::File temporaryHome();

// Runs the message loop for about `milliseconds` (timers, asynchronous updates, posted calls).
void runDispatchLoop (int milliseconds);

// Runs the message loop until `done` holds or `timeoutMilliseconds` pass; returns whether it holds. For
// what a timer brings about: on a loaded machine a timer can fire well after its interval.
bool runDispatchLoopUntil (const std::function<bool()>& done, int timeoutMilliseconds = 2000);

// Writes `image` as PNG to <build>/snapshots/<name>.png for a person to look at; returns the file.
juce::File writeSnapshot (const juce::Image& image, const juce::String& name);
} // namespace subrava::test
