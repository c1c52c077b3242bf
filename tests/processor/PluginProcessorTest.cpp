/*
 * Checks the processor's fixed answers to the host: its name, a zero tail length and no MIDI
 * input.
 */
#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"
#include "support/JuceTestEnvironment.h"

TEST (PluginProcessor, FixedHostAnswers)
{
    subrava::test::ensureJuceInitialised();
    QMSubravaBassBoosterAudioProcessor p;
    EXPECT_EQ (p.getName(), "QM Subrava Bass Booster");
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (p.acceptsMidi());
}
