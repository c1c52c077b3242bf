/*
 * Checks a two-channel partitioned convolution filter against the brute-force `directConvolution`
 * reference from the shared test helpers. The fixture sets the buffer size on a shared
 * `Parameters` object, builds the filter on a stored random stereo source and attaches one or two
 * responses through `responseSource` before calling `initialiseConvolution`. Tests drive it with
 * `runInBlocks` over fixed, changing, random and zero block lengths. They also read internals
 * (`responses`, `engines`, `inputBuffer`, `convolutionParameters`) to show how the response is
 * partitioned, how it is repartitioned on a buffer-size change, and how channel 1 shares channel
 * 0's response. The remaining tests cover pass-through before any response is set, empty steps and
 * `reset`.
 */
#include "XddspTestSignals.h"

#include "dsp/xddsp/Connector.h"
#include "dsp/xddsp/ConvolutionFilter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using xddsp_test::Signal;
using xddsp_test::SignalSource;
using Filter = XDDSP::ConvolutionFilter<XDDSP::Connector<2>>;

// Absolute limit per sample: the filter's FFT rounding, summed over responses of up to 1023 taps,
// is compared with an exact double-precision sum.
constexpr double tolerance = 2e-5;

// Sizes are asserted first so the loop cannot index past either vector; ASSERT_NEAR stops at the
// first bad sample and reports its index.
void expectSignalsNear (const std::vector<double>& actual, const std::vector<double>& expected, double limit)
{
    ASSERT_EQ (actual.size(), expected.size());

    for (size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR (actual[i], expected[i], limit) << "sample " << i;
}

struct XddspConvolutionFilter : ::testing::Test
{
    // Order matters: the buffer size is set before construction, responses are attached next, and
    // `initialiseConvolution` runs last. With `response1` left null, channel 1 falls back to
    // channel 0's response, as the sharing test below checks. Only a pointer and a count are
    // passed, so every caller keeps its response vector alive for the whole test.
    std::unique_ptr<Filter> makeFilter (int bufferSize, const std::vector<double>& response0,
                                        const std::vector<double>* response1 = nullptr)
    {
        parameters.setBufferSize (bufferSize);
        auto filter = std::make_unique<Filter> (parameters, XDDSP::Connector<2> (source));
        filter->responseSource[0] = { true, response0.data(), (unsigned) response0.size() };

        if (response1 != nullptr)
            filter->responseSource[1] = { true, response1->data(), (unsigned) response1->size() };

        filter->initialiseConvolution();
        return filter;
    }

    // Kept in the fixture rather than local to `makeFilter`, so a later `setBufferSize` on it
    // still reaches a filter that was already built.
    XDDSP::Parameters parameters;
    // 3000 samples per channel, with seeds 11 and 12, so the two channels differ and any channel
    // mix-up shows.
    SignalSource source { { xddsp_test::randomSamples (3000, 11), xddsp_test::randomSamples (3000, 12) } };
};

TEST_F (XddspConvolutionFilter, MatchesDirectConvolutionForFixedAndChangingBlockLengths)
{
    const auto response = xddsp_test::randomSamples (300, 21, 0.1);

    struct Case
    {
        int bufferSize;
        std::vector<int> blocks;
    };

    // The first four cases use one block length equal to the buffer size, including a
    // non-power-of-two (100) and a single sample. The last two mix shorter, zero and full blocks;
    // they are cycled, so the first list covers 182 samples per cycle until all 3000 are used.
    for (const auto& c : { Case { 64, { 64 } }, Case { 100, { 100 } }, Case { 1, { 1 } }, Case { 512, { 512 } },
                           Case { 64, { 1, 63, 17, 64, 0, 5, 32 } }, Case { 300, { 299, 3, 150, 1, 256 } } })
    {
        // A new filter for each case, so no history carries over from one case to the next.
        auto filter = makeFilter (c.bufferSize, response);
        const Signal output = xddsp_test::runInBlocks (*filter, source, filter->output, c.blocks);

        for (size_t channel = 0; channel < 2; ++channel)
            expectSignalsNear (output[channel], xddsp_test::directConvolution (source.samples[channel], response), tolerance);
    }
}

TEST_F (XddspConvolutionFilter, RandomBlockLengthsMatchDirectConvolution)
{
    const auto response = xddsp_test::randomSamples (1023, 31, 0.05);
    auto filter = makeFilter (256, response);

    // Fixed seed, so the block sequence is the same on every run. Lengths run from 0 to the
    // 256-sample buffer size; averaging about 128, only the first two dozen or so of the 200 are
    // needed to cover 3000 samples.
    std::mt19937 generator (5);
    std::vector<int> blocks (200);

    for (auto& length : blocks)
        length = std::uniform_int_distribution<int> (0, 256) (generator);

    const Signal output = xddsp_test::runInBlocks (*filter, source, filter->output, blocks);

    for (size_t channel = 0; channel < 2; ++channel)
        expectSignalsNear (output[channel], xddsp_test::directConvolution (source.samples[channel], response), tolerance);
}

TEST_F (XddspConvolutionFilter, HasNoLatencyAndAUnitImpulseReproducesTheInput)
{
    const std::vector<double> unit { 1.0 };
    const std::vector<double> scaled { 0.5, 0.25 };
    // With taps 0.5 and 0.25, the first output can only be 0.5 times the first input, because the
    // history starts silent. Reading it after a one-sample step therefore shows that the output
    // has no latency.
    auto filter = makeFilter (64, scaled);

    filter->process (0, 1);
    EXPECT_NEAR (filter->output.get (0, 0), 0.5 * source.samples[0][0], 1e-12);
    EXPECT_NEAR (filter->output.get (1, 0), 0.5 * source.samples[1][0], 1e-12);

    // A single unit tap must give the input back to 1e-12 over odd block lengths.
    auto identity = makeFilter (64, unit);
    const Signal output = xddsp_test::runInBlocks (*identity, source, identity->output, { 7, 64, 1, 33 });

    for (size_t channel = 0; channel < 2; ++channel)
        expectSignalsNear (output[channel], source.samples[channel], 1e-12);
}

TEST_F (XddspConvolutionFilter, ExactMultipleOfThePartitionGetsATrailingEmptyPartition)
{
    const auto response = xddsp_test::randomSamples (256, 41, 0.1);
    // With a 64-sample buffer the partition is 64 samples, and 256 taps fill exactly four
    // partitions. The expected count of 5 fits floor(256 / 64) + 1, which puts a fifth, all-zero
    // partition at the end.
    auto filter = makeFilter (64, response);

    ASSERT_EQ (filter->responses[0].partitions.size(), 5u);

    for (const double value : filter->responses[0].partitions[4])
        EXPECT_EQ (value, 0.0);

    const Signal output = xddsp_test::runInBlocks (*filter, source, filter->output, { 64 });
    expectSignalsNear (output[0], xddsp_test::directConvolution (source.samples[0], response), tolerance);
}

TEST_F (XddspConvolutionFilter, RepartitionsWhenTheBlockSizeChanges)
{
    const auto response = xddsp_test::randomSamples (255, 51, 0.1);
    auto filter = makeFilter (64, response);
    EXPECT_EQ (filter->responses[0].partitions.size(), 4u);
    // 512 equals 4 partitions times the FFT size of 128; with 255 taps, floor(255 / 64) + 1 gives
    // the 4 partitions.
    EXPECT_EQ (filter->engines[0].accumulator.size(), 512u);

    struct Case
    {
        int bufferSize;
        unsigned partitionSize, fftSize;
        size_t partitions;
    };

    // The partition size is the buffer size rounded up to a power of two, and the FFT size is
    // twice that. For example, 100 gives 128 and 256, and floor(255 / 128) + 1 = 2 partitions.
    for (const auto& c : { Case { 1, 1, 2, 256 }, Case { 100, 128, 256, 2 }, Case { 512, 512, 1024, 1 } })
    {
        // No `initialiseConvolution` call follows: changing the size through `parameters` alone is
        // expected to repartition the filter.
        parameters.setBufferSize (c.bufferSize);
        EXPECT_EQ (filter->convolutionParameters.partitionSize, c.partitionSize);
        EXPECT_EQ (filter->convolutionParameters.fftSize, c.fftSize);
        EXPECT_EQ (filter->responses[0].partitions.size(), c.partitions);
        EXPECT_EQ (filter->responses[0].partitions[0].size(), (size_t) c.fftSize);
        EXPECT_EQ (filter->inputBuffer.size(), (size_t) c.bufferSize);
    }

    // This runs at the last size, 512, with blocks of 512 and 100 alternating, to check that the
    // repartitioned filter still convolves correctly.
    const Signal output = xddsp_test::runInBlocks (*filter, source, filter->output, { 512, 100 });
    expectSignalsNear (output[1], xddsp_test::directConvolution (source.samples[1], response), tolerance);
}

TEST_F (XddspConvolutionFilter, ChannelsUseTheirOwnResponseOrShareChannelZeros)
{
    const auto response0 = xddsp_test::randomSamples (70, 61, 0.1);
    const auto response1 = xddsp_test::randomSamples (130, 62, 0.1);

    // Responses of different lengths (70 and 130), so a swapped or shared response would show in
    // the output.
    auto separate = makeFilter (32, response0, &response1);
    const Signal separateOutput = xddsp_test::runInBlocks (*separate, source, separate->output, { 32 });
    expectSignalsNear (separateOutput[0], xddsp_test::directConvolution (source.samples[0], response0), tolerance);
    expectSignalsNear (separateOutput[1], xddsp_test::directConvolution (source.samples[1], response1), tolerance);

    auto shared = makeFilter (32, response0);
    // Channel 1's engine points at channel 0's response itself, not at a copy of it.
    EXPECT_EQ (shared->engines[1].response, &shared->responses[0]);
    const Signal sharedOutput = xddsp_test::runInBlocks (*shared, source, shared->output, { 32 });
    expectSignalsNear (sharedOutput[1], xddsp_test::directConvolution (source.samples[1], response0), tolerance);
}

TEST_F (XddspConvolutionFilter, PassesTheInputThroughUntilAResponseIsSet)
{
    parameters.setBufferSize (16);
    // No response is attached and `initialiseConvolution` is never called, so `ready` stays false
    // and the output must equal the input bit for bit.
    Filter filter (parameters, XDDSP::Connector<2> (source));
    EXPECT_FALSE (filter.ready);

    filter.process (0, 16);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ (filter.output.get (c, i), source.get (c, i));
}

TEST_F (XddspConvolutionFilter, EmptyStepLeavesOutputAndReadPositionUnchanged)
{
    const auto response = xddsp_test::randomSamples (40, 71);
    auto filter = makeFilter (16, response);
    filter->process (0, 5);

    // A copy of the whole output vector, taken after a five-sample step so that the buffer holds
    // non-trivial data.
    const auto outputBefore = filter->output.buffer.data;
    const unsigned readBefore = filter->engines[0].readPosition;
    // A zero-length step must write no output and must not advance the read position of either
    // channel's engine.
    filter->process (5, 0);

    EXPECT_EQ (filter->output.buffer.data, outputBefore);
    EXPECT_EQ (filter->engines[0].readPosition, readBefore);
    EXPECT_EQ (filter->engines[1].readPosition, readBefore);
}

TEST_F (XddspConvolutionFilter, ResetStartsFromSilence)
{
    const auto response = xddsp_test::randomSamples (200, 81, 0.1);
    auto filter = makeFilter (64, response);
    const Signal first = xddsp_test::runInBlocks (*filter, source, filter->output, { 64 });

    filter->reset();
    const Signal second = xddsp_test::runInBlocks (*filter, source, filter->output, { 64 });
    // Exact equality: any history left behind by `reset` would change the second run.
    EXPECT_EQ (first, second);
}
} // namespace
