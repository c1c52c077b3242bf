/*
 * Tests for PhasedModule's angle handling, graph preparation and variant switching.
 * setAngleDegrees is expected to limit its input to ±180 degrees and convert it to radians in
 * float, storing the result in both the module's atomic angle and every rotator channel. prepare
 * is expected to size the graph's buffers and convolver partitions from the spec's block size and
 * turn on only the selected Hilbert variant. It also applies the stored angle again and clears
 * filter history, while a spec with zero rate and zero block leaves the graph unchanged. A final
 * check confirms that settings changes and reset leave the scope ring at zero.
 */
#include "dsp/Phased.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using subrava::dsp::PhasedModule;

// The channel count is fixed at two because expectGraphAngle and the processing test both cover
// channels 0 and 1.
juce::dsp::ProcessSpec makeSpec (double sampleRate, juce::uint32 blockSize)
{
    return { sampleRate, blockSize, 2 };
}

// The float radians are widened to double before an exact comparison, so this passes only if the
// graph holds the single-precision value and not one computed separately in double.
void expectGraphAngle (const PhasedModule& module, float radians)
{
    for (size_t c = 0; c < 2; ++c)
        EXPECT_EQ (module.dsp.rotator.angle.value[c], (double) radians);
}

TEST (PhasedModule, SetAngleDegreesLimitsAndConvertsInSinglePrecision)
{
    struct Case
    {
        float degrees, radians;
    };

    auto module = std::make_unique<PhasedModule>();

    // -200 and 200 are limited to -180 and 180, so both map to ±π rounded to float (3.1415927f).
    // 90 maps to π/2 rounded to float (1.5707964f).
    for (const auto& c : { Case { -200.0f, -3.1415927f }, Case { -180.0f, -3.1415927f }, Case { 200.0f, 3.1415927f },
                           Case { 90.0f, 1.5707964f }, Case { -45.0f, -0.78539819f }, Case { 0.0f, 0.0f } })
    {
        module->setAngleDegrees (c.degrees);
        // The comparison is exact, so the conversion must happen in float: a double result rounded
        // later could differ in the last bit.
        EXPECT_EQ (module->angle.load(), c.radians) << c.degrees;
        expectGraphAngle (*module, c.radians);
    }
}

TEST (PhasedModule, PrepareSizesTheGraphForTheWorkingBlock)
{
    auto module = std::make_unique<PhasedModule>();
    // Before prepare the block size is 1 and the 2047 convolver holds 2048 partitions. After
    // prepare at 512, the same response takes 4 partitions.
    EXPECT_EQ (module->dspParameters.bufferSize, 1);
    EXPECT_EQ (module->dsp.hilbert2047.convolver.responses[0].partitions.size(), 2048u);

    auto spec = makeSpec (48000.0, 512);
    module->prepare (spec);

    EXPECT_EQ (module->sampleRate, 48000.0f);
    EXPECT_EQ (module->dspParameters.sampleRate, 48000.0);
    EXPECT_EQ (module->dspParameters.bufferSize, 512);
    EXPECT_EQ (module->dryBuffer.getNumSamples(), 512);

    // Every output buffer holds 1024 values for a 512-sample block, twice the block.
    for (const auto* output : { &module->dsp.hilbertIIR.realOutput.buffer, &module->dsp.hilbertIIR.imaginaryOutput.buffer,
                                &module->dsp.hilbert255.realOutput.buffer, &module->dsp.hilbert1023.convolver.output.buffer,
                                &module->dsp.hilbert2047.realOutput.buffer, &module->dsp.rotator.output.buffer })
        EXPECT_EQ (output->data.size(), 1024u);

    // Partition counts follow the filter lengths at a partition of 512: one for 255, two for 1023,
    // four for 2047.
    EXPECT_EQ (module->dsp.hilbert255.convolver.responses[0].partitions.size(), 1u);
    EXPECT_EQ (module->dsp.hilbert1023.convolver.responses[0].partitions.size(), 2u);
    EXPECT_EQ (module->dsp.hilbert2047.convolver.responses[0].partitions.size(), 4u);

    for (const auto* parameters : { &module->dsp.hilbert255.convolver.convolutionParameters,
                                    &module->dsp.hilbert1023.convolver.convolutionParameters,
                                    &module->dsp.hilbert2047.convolver.convolutionParameters })
    {
        // Each partition equals the block size, and each FFT is twice that: 512 gives 1024.
        EXPECT_EQ (parameters->partitionSize, 512u);
        EXPECT_EQ (parameters->fftSize, 1024u);
    }

    // The all-pass pair is the one variant in use; the FIR filters wait inactive and silent.
    EXPECT_TRUE (module->dsp.hilbertIIR.active);
    EXPECT_FALSE (module->dsp.hilbert255.active);
    EXPECT_FALSE (module->dsp.hilbert1023.active);
    EXPECT_FALSE (module->dsp.hilbert2047.active);
    // Selector 0 feeds the rotator from the all-pass pair. The processing test below shows that
    // variant 1 selects input 1.
    EXPECT_EQ (module->dsp.rotator.inputA.selected, 0);
    EXPECT_EQ (module->dsp.rotator.inputB.selected, 0);
    EXPECT_EQ (module->dsp.hilbert1023.delay[1].writeIndex, 0);

    // A spec without a usable rate or block leaves the graph as it was.
    auto empty = makeSpec (0.0, 0);
    // With a rate of 0 and a block of 0, prepare must return before touching the parameters, so
    // 48000 and 512 survive.
    module->prepare (empty);
    EXPECT_EQ (module->dspParameters.sampleRate, 48000.0);
    EXPECT_EQ (module->dspParameters.bufferSize, 512);
}

TEST (PhasedModule, AngleSetBeforePrepareIsAppliedByPrepare)
{
    auto module = std::make_unique<PhasedModule>();
    module->setAngleDegrees (90.0f);
    // The graph angle is zeroed by hand, so only prepare can bring back the π/2 stored by
    // setAngleDegrees.
    module->dsp.rotator.angle.setValue (0.0); // whatever the graph held, prepare sets it again

    auto spec = makeSpec (44100.0, 256);
    module->prepare (spec);
    EXPECT_EQ (module->angle.load(), 1.5707964f);
    expectGraphAngle (*module, 1.5707964f);
}

TEST (PhasedModule, SelectedVariantRunsAndPrepareStartsItFromSilence)
{
    auto module = std::make_unique<PhasedModule>();
    // The variant is chosen before prepare, and prepare is what activates hilbert255 and switches
    // the selector.
    module->hilbertVariant = 1;
    module->setAngleDegrees (0.0f);
    auto spec = makeSpec (48000.0, 512);
    module->prepare (spec);
    EXPECT_TRUE (module->dsp.hilbert255.active);
    EXPECT_FALSE (module->dsp.hilbertIIR.active);
    EXPECT_EQ (module->dsp.rotator.inputA.selected, 1);

    juce::AudioBuffer<float> block (2, 512);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            block.setSample (c, i, (float) ((i * 37 + c * 11) % 101) / 101.0f - 0.5f);

    auto runBlock = [&] {
        // The graph's input points straight at the block's channels, so the graph reads the test
        // data without copying it.
        module->dsp.input.channels = { block.getWritePointer (0), block.getWritePointer (1) };
        module->dsp.process (0, 512);
    };

    runBlock();
    // At angle 0, channel 1's output at sample 132 equals its input at sample 5, which is 127
    // samples earlier: the 255-tap variant's delay.
    EXPECT_EQ (module->dsp.rotator.output.get (1, 127 + 5), (double) block.getSample (1, 5));

    module->prepare (spec);
    runBlock();
    // After the second prepare, sample 100 falls inside the 127-sample delay. It must be exactly
    // zero, which shows that the history left by the first block was cleared.
    EXPECT_EQ (module->dsp.rotator.output.get (0, 100), 0.0); // history cleared: still inside the delay
}

TEST (PhasedModule, ScopeRingStaysSilent)
{
    auto module = std::make_unique<PhasedModule>();
    auto spec = makeSpec (48000.0, 512);
    module->prepare (spec);
    module->setMonoSplitCutoff (250.0);
    module->setAngleDegrees (45.0f);
    // Even after prepare, a cutoff change, an angle change and reset, the write index and every
    // scope sample stay at zero.
    module->reset();

    EXPECT_EQ (module->scopeWriteIndex.load(), 0);

    for (const auto& sample : module->scopeBuffer)
        ASSERT_EQ (sample.load(), 0.0f);
}
} // namespace
