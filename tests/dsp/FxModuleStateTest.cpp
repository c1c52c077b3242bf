// Construction values and lifecycle of the FX modules that hold settings and state but process no
// audio (Phased, built on its own framework, is tested with it).

#include "dsp/Balance.h"
#include "dsp/Bitcrush.h"
#include "dsp/Degrade.h"
#include "dsp/Enhance.h"
#include "dsp/Even_Sat.h"
#include "dsp/Excite.h"
#include "dsp/FET_Comp.h"
#include "dsp/Limit.h"
#include "dsp/LoBand.h"
#include "dsp/LoPass.h"
#include "dsp/LoShelf.h"
#include "dsp/Odd_Sat.h"
#include "dsp/Opto_Comp.h"
#include "dsp/Tape.h"
#include "dsp/Tone.h"
#include "dsp/Warmth.h"
#include "dsp/Width.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace subrava::dsp;

namespace
{
// Checks a module's scope: the write index must be 0 and every stored sample must be 0. The ASSERT
// inside the loop ends this helper at the first nonzero sample, so a dirty buffer reports once
// rather than once per sample.
template <typename Module>
void expectScopeSilent (const Module& module)
{
    EXPECT_EQ (module.scopeWriteIndex.load(), 0);
    for (const auto& sample : module.scopeBuffer)
        ASSERT_EQ (sample.load(), 0.0f);
}
} // namespace

//==============================================================================
// The frame every module shares.

template <typename Module>
class HeldFxModule : public ::testing::Test
{
};

using HeldModules = ::testing::Types<EnhanceModule, WarmthModule, BalanceModule, ToneModule, ExciteModule,
                                     BitcrushModule, DegradeModule, TapeModule, OddSatModule, EvenSatModule,
                                     WidthModule, LoPassModule, LoShelfModule, LoBandModule, FETCompModule,
                                     OptoCompModule, LimitModule>;
// Each typed test below runs once for each of the 17 module types in HeldModules.
TYPED_TEST_SUITE (HeldFxModule, HeldModules);

TYPED_TEST (HeldFxModule, StartsWithTheFrameDefaults)
{
    auto module = std::make_unique<TypeParam>();

    EXPECT_EQ (module->dryBuffer.getNumChannels(), 0);
    // sampleRate is a float, so it is compared with EXPECT_FLOAT_EQ, while quality is an integer
    // and is compared exactly.
    EXPECT_FLOAT_EQ (module->sampleRate, 44100.0f);
    EXPECT_EQ (module->quality.load(), 1);
    EXPECT_FLOAT_EQ (module->mix.load(), 0.0f);
    EXPECT_FLOAT_EQ (module->inputGainDb.load(), 0.0f);
    EXPECT_FLOAT_EQ (module->outputGainDb.load(), 0.0f);
    EXPECT_TRUE (module->monoSplit.load());
    EXPECT_TRUE (module->scopeEnabled);
    expectScopeSilent (*module);
}

// The second spec is four times the first in rate and block size (176400 = 4 × 44100, 2048 = 4 ×
// 512) and has one channel. The dry buffer must therefore go from 2 × 512 to 1 × 2048.
TYPED_TEST (HeldFxModule, PreparesAtTheWorkingRateAndKeepsItsScopeSilent)
{
    auto module = std::make_unique<TypeParam>();

    // The processor's order: prepare, reset, split frequency; then again after an oversampling change.
    for (const auto& spec : { juce::dsp::ProcessSpec { 44100.0, 512, 2 }, juce::dsp::ProcessSpec { 176400.0, 2048, 1 } })
    {
        module->prepare (spec);
        module->reset();
        module->setMonoSplitCutoff (300.0);

        EXPECT_FLOAT_EQ (module->sampleRate, (float) spec.sampleRate);
        EXPECT_EQ (module->dryBuffer.getNumChannels(), (int) spec.numChannels);
        EXPECT_EQ (module->dryBuffer.getNumSamples(), (int) spec.maximumBlockSize);
        // Only the splitter's fx buffer length is checked here, not its channel count.
        EXPECT_EQ (module->splitter.fxBuffer.getNumSamples(), (int) spec.maximumBlockSize);
        // The scope must stay silent after each prepare and reset pass, including the second one.
        expectScopeSilent (*module);
    }
}

//==============================================================================
// Each module's own values.

namespace
{
// Holds one of each of the 17 modules, so that a single table of reader lambdas can reach any
// module through one reference.
struct AllModules
{
    EnhanceModule enhance;
    WarmthModule warmth;
    BalanceModule balance;
    ToneModule tone;
    ExciteModule excite;
    BitcrushModule bitcrush;
    DegradeModule degrade;
    TapeModule tape;
    OddSatModule oddSat;
    EvenSatModule evenSat;
    WidthModule width;
    LoPassModule loPass;
    LoShelfModule loShelf;
    LoBandModule loBand;
    FETCompModule fetComp;
    OptoCompModule optoComp;
    LimitModule limit;
};

// One table row: a name printed on failure, a reader that pulls one value out of AllModules, and
// the expected value. Values that are not plain floats are cast to float in the reader, so one row
// type serves every check; these include the FET threshold and ratio, the Degrade ratio, booleans
// and buffer sizes.
struct Expectation
{
    const char* name;
    std::function<float (const AllModules&)> read;
    float expected;
};

// Compares each row with EXPECT_FLOAT_EQ and tags it with its name. Because EXPECT does not stop
// the test, every mismatch in a table is reported in one run.
void expectAll (const AllModules& modules, const std::vector<Expectation>& table)
{
    for (const auto& row : table)
        EXPECT_FLOAT_EQ (row.read (modules), row.expected) << row.name;
}
} // namespace

TEST (HeldFxModuleValues, ConstructionValues)
{
    const auto modules = std::make_unique<AllModules>();

    // All values here are read straight after construction, with no prepare or reset. Degrade's
    // ratio is read from channel 1 and Opto's fixedSettings only at indices 0 and 3.
    expectAll (*modules, {
                             { "Enhance frequency", [] (auto& m) { return m.enhance.frequency.load(); }, 500.0f },
                             { "Enhance gain", [] (auto& m) { return m.enhance.gain.load(); }, 24.0f },
                             { "Warmth drive", [] (auto& m) { return m.warmth.drive.load(); }, 4.0f },
                             { "Warmth pre", [] (auto& m) { return m.warmth.pre.load(); }, 0.0f },
                             { "Balance level", [] (auto& m) { return m.balance.level.load(); }, 0.0f },
                             { "Tone level", [] (auto& m) { return m.tone.level.load(); }, 0.0f },
                             { "Excite level", [] (auto& m) { return m.excite.level.load(); }, 20.0f },
                             { "Excite frequency", [] (auto& m) { return m.excite.exciteFrequency; }, 5000.0f },
                             { "Excite state", [] (auto& m) { return m.excite.exciteState; }, 0.0f },
                             { "Excite gain", [] (auto& m) { return m.excite.exciteGain; }, 1.0f },
                             { "Bitcrush bits", [] (auto& m) { return m.bitcrush.bits.load(); }, 16.0f },
                             { "Degrade sample rate", [] (auto& m) { return m.degrade.sampleRatePercent.load(); }, 44100.0f },
                             { "Degrade ratio", [] (auto& m) { return (float) m.degrade.channelStates[1].ratio; }, 1.0f },
                             { "Tape amount", [] (auto& m) { return m.tape.amount.load(); }, 50.0f },
                             { "Tape saturation", [] (auto& m) { return m.tape.saturation.load(); }, 50.0f },
                             { "Tape hiss", [] (auto& m) { return m.tape.hiss.load(); }, 20.0f },
                             { "Tape drive amount", [] (auto& m) { return m.tape.driveProcessor.amount.load(); }, 50.0f },
                             { "Tape saturation drive", [] (auto& m) { return m.tape.saturationProcessor.drive.load(); }, 50.0f },
                             { "Tape hiss level", [] (auto& m) { return m.tape.hissProcessor.level.load(); }, -60.0f },
                             { "Odd Sat gain", [] (auto& m) { return m.oddSat.gain.load(); }, 0.0f },
                             { "Even Sat gain", [] (auto& m) { return m.evenSat.gain.load(); }, 0.0f },
                             { "Width amount", [] (auto& m) { return m.width.amount.load(); }, 50.0f },
                             { "Width min delay", [] (auto& m) { return m.width.minDelaySeconds; }, 0.002f },
                             { "Width max delay", [] (auto& m) { return m.width.maxDelaySeconds; }, 0.015f },
                             { "LoPass frequency", [] (auto& m) { return m.loPass.frequency.load(); }, 120.0f },
                             { "LoPass q", [] (auto& m) { return m.loPass.q; }, 1.5f },
                             { "LoShelf frequency", [] (auto& m) { return m.loShelf.frequency.load(); }, 120.0f },
                             { "LoShelf gain", [] (auto& m) { return m.loShelf.gain.load(); }, 0.0f },
                             { "LoBand frequency", [] (auto& m) { return m.loBand.frequency.load(); }, 120.0f },
                             { "LoBand gain", [] (auto& m) { return m.loBand.gain.load(); }, 0.0f },
                             { "FET threshold", [] (auto& m) { return (float) m.fetComp.threshold.load(); }, -20.0f },
                             { "FET attack", [] (auto& m) { return m.fetComp.attack.load(); }, 0.01f },
                             { "FET release", [] (auto& m) { return m.fetComp.release.load(); }, 0.3f },
                             { "FET ratio", [] (auto& m) { return (float) m.fetComp.ratio.load(); }, 0.0f },
                             { "Opto peak", [] (auto& m) { return m.optoComp.peak.load(); }, 40.0f },
                             { "Opto fixed settings 0", [] (auto& m) { return m.optoComp.fixedSettings[0]; }, -30.0f },
                             { "Opto fixed settings 3", [] (auto& m) { return m.optoComp.fixedSettings[3]; }, 200.0f },
                             { "Limit threshold", [] (auto& m) { return m.limit.threshold.load(); }, -0.1f },
                             { "Limit release", [] (auto& m) { return m.limit.release.load(); }, 10.0f },
                         });
}

// Puts nonzero state into Excite, FET and Degrade, then checks what prepare and reset clear.
// Excite and FET are only prepared, so their state must be cleared by prepare alone. Excite's gain
// ends at 0, not the constructed 1, and its work buffer has no samples.
TEST (HeldFxModuleValues, StateAfterPrepareAndReset)
{
    const auto modules = std::make_unique<AllModules>();
    modules->excite.exciteFrequency = 900.0f;
    modules->excite.exciteState = 0.5f;
    modules->fetComp.detectorActive = true;
    modules->fetComp.detectorLevel = 0.7f;
    // The braced values fill a Degrade channel state in member order; the check below expects
    // countA and indexB back at 0 and ratio back at 1.
    modules->degrade.channelStates[0] = { 5, 6, 7, 0.25, 8 };
    // The setting is changed before prepare and must still read 50 afterwards, so prepare and
    // reset clear running state but leave this setting alone.
    modules->degrade.sampleRatePercent = 50.0f;

    const juce::dsp::ProcessSpec spec { 48000.0, 512, 2 };
    modules->excite.prepare (spec);
    modules->fetComp.prepare (spec);
    // For a 512-sample block, Degrade's work buffer is sized to 2 channels of 1024 samples, twice
    // the block.
    modules->degrade.prepare (spec);
    // The sample is written after prepare, so only reset can clear it. Index 1023 is the last
    // sample of channel 1, so the clear must reach the far end of the buffer.
    modules->degrade.workBuffer.setSample (1, 1023, 1.0f);
    modules->degrade.reset();

    // The "work cleared" row uses getMagnitude over all channels across the full 1024 samples, so
    // any leftover sample makes it nonzero.
    expectAll (*modules, {
                             { "Excite frequency", [] (auto& m) { return m.excite.exciteFrequency; }, 5000.0f },
                             { "Excite state", [] (auto& m) { return m.excite.exciteState; }, 0.0f },
                             { "Excite gain", [] (auto& m) { return m.excite.exciteGain; }, 0.0f },
                             { "Excite work buffer", [] (auto& m) { return (float) m.excite.workBufferA.getNumSamples(); }, 0.0f },
                             { "FET detector active", [] (auto& m) { return m.fetComp.detectorActive ? 1.0f : 0.0f; }, 0.0f },
                             { "FET detector level", [] (auto& m) { return m.fetComp.detectorLevel; }, 0.0f },
                             { "Degrade work channels", [] (auto& m) { return (float) m.degrade.workBuffer.getNumChannels(); }, 2.0f },
                             { "Degrade work samples", [] (auto& m) { return (float) m.degrade.workBuffer.getNumSamples(); }, 1024.0f },
                             { "Degrade work cleared", [] (auto& m) { return m.degrade.workBuffer.getMagnitude (0, 1024); }, 0.0f },
                             { "Degrade count", [] (auto& m) { return (float) m.degrade.channelStates[0].countA; }, 0.0f },
                             { "Degrade index", [] (auto& m) { return (float) m.degrade.channelStates[0].indexB; }, 0.0f },
                             { "Degrade ratio", [] (auto& m) { return (float) m.degrade.channelStates[0].ratio; }, 1.0f },
                             { "Degrade sample rate untouched", [] (auto& m) { return m.degrade.sampleRatePercent.load(); }, 50.0f },
                         });
}

// A formant's bandwidth is its centre divided by its Q, so each ratio must land within 5 Hz of the
// listed bandwidth. For example, formant 0 at 660 Hz with bandwidth 130 needs a Q near 660 / 130 ≈
// 5.08.
TEST (HeldFxModuleValues, ToneFormantsPairEachCentreWithItsBandwidth)
{
    ToneModule tone;
    const float bandwidths[] { 130.0f, 70.0f, 160.0f, 60.0f, 90.0f, 150.0f, 60.0f, 80.0f, 120.0f };

    for (size_t i = 0; i < 9; ++i)
        EXPECT_NEAR (tone.formantFrequencies[i] / tone.formantQ[i], bandwidths[i], 5.0f) << "formant " << i;

    // Both ends of the frequency array are pinned exactly, so a reordered or shifted array fails
    // even when the ratios still hold.
    EXPECT_EQ (tone.formantFrequencies[0], 660.0f);
    EXPECT_EQ (tone.formantFrequencies[8], 2250.0f);
}
