#include "dsp/Rumbler.h"
#include "dsp/Shaker.h"
#include "dsp/Wobbler.h"

#include <gtest/gtest.h>

#include "support/FxModuleHarness.h"

using namespace subrava::dsp;
using namespace subrava::test;

namespace
{
template <typename Module>
class FxModuleLfo : public ::testing::Test
{
};

// The LFO phase after a 300-sample block without channels, from a fresh start at 12 Hz.
template <typename Module>
float phaseAfterABlockWithoutChannels (Module& module)
{
    prepareWetOnly (module, 48000.0, 512, 2);
    module.rate = 12.0f;

    juce::AudioBuffer<float> noChannels (0, 300);
    module.process (noChannels);
    return module.lfoPhase.load();
}

using LfoModules = ::testing::Types<WobblerModule, RumblerModule, ShakerModule>;
TYPED_TEST_SUITE (FxModuleLfo, LfoModules);
} // namespace

TYPED_TEST (FxModuleLfo, RunsAtItsRateInHzAtEveryWorkingRate)
{
    for (double sampleRate : { 48000.0, 96000.0, 192000.0 })
    {
        TypeParam module;
        prepareWetOnly (module, sampleRate, 512, 2);
        module.rate = 2.0f;

        // An eighth of a second at 2 Hz is a quarter cycle.
        auto signal = noise (2, (int) sampleRate / 8);
        processInBlocks (module, signal, 512);
        EXPECT_NEAR (module.lfoPhase.load(), 6.2831855f / 4.0f, 2.0e-3f) << sampleRate << " Hz";

        // Past two whole cycles the phase wraps back into [0, 2 pi]; single-precision steps drift
        // by well under a thousandth of the way travelled.
        auto longer = noise (2, (int) sampleRate);
        processInBlocks (module, longer, 512);
        EXPECT_NEAR (module.lfoPhase.load(), 6.2831855f / 4.0f, 0.015f) << sampleRate << " Hz";

        module.reset();
        EXPECT_EQ (module.lfoPhase.load(), 0.0f);
    }
}

TEST (FxModuleLfo, ABlockWithoutChannelsAdvancesTheWobblerAndRumblerButNotTheShaker)
{
    WobblerModule wobbler;
    RumblerModule rumbler;
    ShakerModule shaker;
    const auto expected = 300.0f * 12.0f * 6.2831855f / 48000.0f;

    EXPECT_NEAR (phaseAfterABlockWithoutChannels (wobbler), expected, 1.0e-4f);
    EXPECT_EQ (wobbler.writePosition, 300);
    EXPECT_NEAR (phaseAfterABlockWithoutChannels (rumbler), expected, 1.0e-4f);
    EXPECT_EQ (phaseAfterABlockWithoutChannels (shaker), 0.0f);
}
