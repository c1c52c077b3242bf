#pragma once

namespace subrava::test
{
// Makes X errors harmless to this process again, as JUCE's own handler does. A loaded plug-in's JUCE
// copy keeps the handler it replaced and puts it back when the plug-in unloads; when that copy reached
// X before this host's windows did, what it puts back is Xlib's default handler, which ends the process
// on any error. On a display shared with other processes a window can vanish while JUCE asks about
// keyboard focus (BadWindow), so the host calls this before it opens a window.
void ignoreXErrors();
} // namespace subrava::test
