#include "ui/components/PopupBlocker.h"

#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

using namespace subrava;

namespace
{
// Stands for the window under the pop-up: it counts the wheel events that reach it.
struct Window : juce::Component
{
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { ++wheelEvents; }

    int wheelEvents = 0;
};
} // namespace

// A plain component hands the wheel on to its parent; the blocker keeps it.
TEST (PopupBlocker, KeepsTheWheelFromTheWindowAndDrawsNothing)
{
    test::ensureGuiTestEnvironment();
    Window window;
    window.setBounds (0, 0, 96, 60);

    juce::Component plain;
    PopupBlocker blocker;

    for (auto* child : { &plain, (juce::Component*) &blocker })
    {
        window.addAndMakeVisible (child);
        child->setBounds (window.getLocalBounds());
    }

    const juce::MouseWheelDetails wheel { 0.0f, 0.5f, false, false, false };
    plain.mouseWheelMove (test::mouseEventFor (plain), wheel);
    ASSERT_EQ (window.wheelEvents, 1);

    blocker.mouseWheelMove (test::mouseEventFor (blocker), wheel);
    test::click (blocker, { 10.0f, 10.0f });
    EXPECT_EQ (window.wheelEvents, 1);

    EXPECT_TRUE (test::isFullyTransparent (test::render (blocker)));
}
