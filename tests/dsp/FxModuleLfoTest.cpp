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
