// The window open while the audio thread processes and a host thread automates parameters, as in a
// session with playback and automation running. Run under ThreadSanitizer: everything the window
// shares with those threads (levels, spectra, scope rings, LFO phases, parameter values and the
// attachments' hand-over to the message thread) is shared without a data race.

#include "editor/EditorTesting.h"

#include <atomic>
#include <cmath>

using namespace subrava;
using namespace subrava::test;

using EditorStress = EditorTest;

TEST_F (EditorStress, TheWindowFollowsAutomationWhileAudioIsProcessedOnAnotherThread)
{
    constexpr int blockSize = 256;
    harness.prepare (48000.0, blockSize);
    harness.set (bassStackMixID, 70.0f);
    harness.set (wobblerMixID, 60.0f);
    harness.settle();

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    std::atomic<int> automationSteps { 0 };

    std::thread audio ([&] {
        juce::AudioBuffer<float> block (2, blockSize);
        double phase = 0.0;

        while (! stop)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const auto value = (float) (0.4 * std::sin (phase) + 0.1 * std::sin (3.0 * phase));
                block.setSample (0, i, value);
                block.setSample (1, i, value);
                phase = std::fmod (phase + juce::MathConstants<double>::twoPi * 55.0 / 48000.0, juce::MathConstants<double>::twoPi);
            }

            harness.process (block);
            ++blocks;
        }
    });

    // Automation a few milliseconds apart: every other change goes to the next of a list that is sure to
    // reach knobs on shown and hidden pages, the global controls, the page itself and the settings that
    // rebuild the engine; the others to a random parameter.
    std::thread host ([&] {
        const juce::StringArray ids { "bassStackMix", "wobblerRate", "limitThrs", "input", "mix", "monoFreq", "phase",
                                      "bypass", "quality", "analog", "pageNum", "subEngineSpd", "optoCompPeak", "oversample" };
        const auto& all = harness->getParameters();
        juce::Random random (7);

        for (int step = 0; ! stop; ++step)
        {
            auto* parameter = step % 2 == 0 ? harness->parameters.getParameter (ids[(step / 2) % ids.size()])
                                            : all[random.nextInt (all.size())];
            parameter->setValueNotifyingHost (random.nextFloat());
            ++automationSteps;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    // Three times the window opens, runs its timers, repaints, turns a page, takes a click and closes.
    for (int session = 0; session < 3; ++session)
    {
        auto& e = openEditor();
        e.setVisible (true);

        for (int round = 0; round < 8; ++round)
        {
            runDispatchLoop (60);
            e.createComponentSnapshot (e.getLocalBounds());

            if (round == 3)
                e.postPageRefresh();
            else if (round == 5)
                e.bypassButton.triggerClick();
            else if (round == 6)
                e.knobs[2].setValue (35.0, juce::sendNotificationSync);
        }

        editor.reset();
        runDispatchLoop (20);
    }

    stop = true;
    audio.join();
    host.join();

    EXPECT_GT (blocks.load(), 20);
    EXPECT_GT (automationSteps.load(), 20);
}
