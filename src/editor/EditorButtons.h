#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace subrava::editor
{
// A button that acts on each click without keeping a state of its own.
inline void setUpPushButton (juce::TextButton& button, juce::LookAndFeel& look)
{
    button.setLookAndFeel (&look);
    button.setClickingTogglesState (false);
    button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
}
} // namespace subrava::editor
