#pragma once

namespace juce
{
class Component;
}

namespace subrava::test
{
// JUCE 7.0.5's host-side XEmbedComponent (the frame of an LV2 or VST3 editor on Linux) answers a
// ConfigureNotify of its embedded window with a posted call that holds no guard on itself, so a frame
// deleted while such a call is queued is used after its deletion. On a busy machine these events keep
// coming while an editor closes, and a plug-in can hand a frame a new window at any time, so waiting
// is not enough. This cuts every frame of `editor` (its own components' and those the host keeps on the
// desktop for it) off from X (no more events of its windows, no new embedded window), lets go of the
// embedded windows and returns once every call posted before that has run; the editor can then be
// deleted. Message thread only, with no other plug-in editor open.
void prepareEditorForDeletion (juce::Component& editor);
} // namespace subrava::test
