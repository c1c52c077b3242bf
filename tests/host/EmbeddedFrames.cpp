#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "EmbeddedFrames.h"

#include <juce_gui_extra/juce_gui_extra.h>

#include <atomic>
#include <memory>
#include <vector>

namespace subrava::test
{
namespace
{
void collectFrames (juce::Component& component, std::vector<juce::XEmbedComponent*>& frames)
{
    if (auto* frame = dynamic_cast<juce::XEmbedComponent*> (&component))
        frames.push_back (frame);

    for (auto* child : component.getChildren())
        collectFrames (*child, frames);
}

void runPostedCalls()
{
    // The message queue is in order: once this call has run, so has everything posted before it.
    auto done = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([done] { *done = true; });

    for (int waited = 0; ! *done && waited < 30000; waited += 10)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
}
} // namespace

void prepareEditorForDeletion (juce::Component& editor)
{
    std::vector<juce::XEmbedComponent*> frames;
    collectFrames (editor, frames);

    // A frame hears of a new window placed in it through its own window's events: with those off, no
    // window comes to it any more.
    std::vector<::Window> windowsToSilence;

    for (auto* frame : frames)
        windowsToSilence.push_back ((::Window) frame->getHostWindowID());

    // The LV2 host keeps the frame that holds the plug-in's window on the desktop, outside the editor's
    // components (the hosts here have one editor open at a time), and embeds that frame's own window in
    // a frame inside the editor, which takes that window's events also while the editor is not shown.
    for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
    {
        if (auto* frame = dynamic_cast<juce::XEmbedComponent*> (juce::Desktop::getInstance().getComponent (i)))
        {
            frames.push_back (frame);
            windowsToSilence.push_back ((::Window) frame->getHostWindowID());

            if (auto* peer = frame->getPeer())
                windowsToSilence.push_back ((::Window) peer->getNativeHandle());
        }
    }

    if (auto* display = juce::XWindowSystem::getInstance()->getDisplay())
    {
        for (const auto window : windowsToSilence)
            if (window != 0)
                XSelectInput (display, window, NoEventMask);

        XSync (display, False);
    }

    // What the server sent before is handled first.
    runPostedCalls();

    // Without its embedded window a frame takes no more of that window's events, so it posts nothing.
    for (auto* frame : frames)
        frame->removeClient();

    runPostedCalls();
}
} // namespace subrava::test
