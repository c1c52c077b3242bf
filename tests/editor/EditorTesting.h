#pragma once

#include "editor/PluginEditor.h"
#include "processor/Parameters.h"
#include "support/GuiTestSupport.h"
#include "support/ProcessorHarness.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

// The editor as a host opens it: from a prepared processor's createEditor, on the message thread,
// headless, with HOME in a temporary folder.
namespace subrava::test
{
using Editor = QMSubravaBassBoosterAudioProcessorEditor;

class EditorTest : public ::testing::Test,
                   private GuiTestEnvironmentFirst
{
protected:
    // Oversampling changes prepare the engine again: the processor is prepared as a host's would be.
    EditorTest() { harness.prepare (48000.0, 512); }

    ~EditorTest() override { editor.reset(); }

    Editor& openEditor()
    {
        editor.reset();
        editor.reset (dynamic_cast<Editor*> (harness->createEditor()));
        return *editor;
    }

    juce::AudioProcessorValueTreeState& parameters() { return harness->parameters; }

    float valueOf (const juce::String& id) { return harness.get (id); }

    // A change as host automation makes it: on a thread of its own. The window hears of it once the
    // message loop has run.
    void setFromHostThread (const juce::String& id, float value)
    {
        std::thread host ([this, id, value] { harness.set (id, value); });
        host.join();
        runDispatchLoop (50);
    }

    // Opens the label's text editor, types `text` and presses `key`.
    static void typeInto (juce::Label& label, const juce::String& text, int key = juce::KeyPress::returnKey)
    {
        label.showEditor();
        auto* textEditor = label.getCurrentTextEditor();
        ASSERT_NE (textEditor, nullptr);
        textEditor->setText (text, false);
        textEditor->keyPressed (juce::KeyPress (key));
        runDispatchLoop (30);
        ASSERT_FALSE (label.isBeingEdited());
    }

    static void clickButton (juce::Button& button)
    {
        button.triggerClick();
        runDispatchLoop (10);
    }

    ProcessorHarness harness;
    std::unique_ptr<Editor> editor;
};

// The knobs whose page `page` shows: the bass stack's and sub engine's, and the page's twelve.
inline bool knobOnPage (int knob, int page)
{
    const auto knobPage = knobPlacement (knob).page;
    return knobPage == everyPage || knobPage == page;
}
} // namespace subrava::test
