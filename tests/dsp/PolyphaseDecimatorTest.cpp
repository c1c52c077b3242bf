/*
 * Tests PolyphaseDecimator by feeding a sine through a helper that runs it in blocks and
 * concatenates each block's output at the count process returns. The frequency test measures the
 * RMS of the output, skipping one filter length of start-up. It expects passband tones within 0.1
 * dB, and tones that would fold into the audible band at least 75 dB down, across several factors
 * and rates. A second test checks that factor 1 passes samples through unchanged with zero delay.
 * It also checks that splitting the input into tiny blocks gives the same result as one big block.
 */
#include "dsp/PolyphaseDecimator.h"

#include "support/ToneAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using subrava::dsp::PolyphaseDecimator;

namespace
{
// Decimates `input` (one channel) in blocks of `blockSize`.
std::vector<float> decimate (PolyphaseDecimator& decimator, const std::vector<float>& input, int blockSize)
{
    // About one output per factor inputs, plus a slack of two because the block boundaries need
    // not fall on multiples of the factor.
    std::vector<float> output (input.size() / (size_t) decimator.getFactor() + 2);
    size_t written = 0;

    for (size_t start = 0; start < input.size(); start += (size_t) blockSize)
    {
        // The last block is shorter when the input length is not a multiple of blockSize.
        const int length = std::min (blockSize, (int) (input.size() - start));
        const float* in[] = { input.data() + start };
        float* out[] = { output.data() + written };
        // The output pointer moves on by the count that process returns, so the results of
        // successive calls sit back to back.
        written += (size_t) decimator.process (in, out, length);
    }

    output.resize (written);
    return output;
}

double rms (const std::vector<float>& samples, size_t from)
{
    double sum = 0.0;

    for (size_t i = from; i < samples.size(); ++i)
        sum += (double) samples[i] * samples[i];

    // Starting at `from` skips the start-up transient. The caller must keep `from` below the size,
    // or this divides by zero.
    return std::sqrt (sum / (double) (samples.size() - from));
}
} // namespace

TEST (PolyphaseDecimator, KeepsTheAudibleBandAndStopsWhatWouldFoldIntoIt)
{
    struct Case
    {
        int factor;
        double lowRate;
    };

    for (const auto& c : { Case { 2, 44100.0 }, Case { 4, 48000.0 }, Case { 8, 44100.0 }, Case { 2, 96000.0 } })
    {
        SCOPED_TRACE (testing::Message() << c.factor << "x down to " << c.lowRate);
        const double highRate = c.lowRate * c.factor;
        PolyphaseDecimator decimator;
        decimator.prepare (c.factor, c.lowRate, 1);

        // The group delay must be a whole number of low-rate samples, so that settle and the
        // interpolator round trip can count in them.
        EXPECT_EQ (decimator.getGroupDelay() % c.factor, 0);
        const auto settle = (size_t) (2 * decimator.getGroupDelay() / c.factor + 1); // the whole filter length

        // Passband: within 0.1 dB up to 19 kHz (0.35 of the low rate where that is lower).
        for (double frequency : { 55.0, 1000.0, std::min (19000.0, 0.35 * c.lowRate) })
        {
            decimator.reset();
            const auto low = decimate (decimator, subrava::test::makeSine ((float) frequency, highRate, 8192 * c.factor), 509);
            // The reference 0.5/√2 is the RMS of a sine of amplitude 0.5, and it serves as 0 dB.
            EXPECT_NEAR (20.0 * std::log10 (rms (low, settle) / (0.5 / std::sqrt (2.0))), 0.0, 0.1) << frequency;
        }

        // Whatever lies beyond the low rate's Nyquist mirror of the passband edge folds down at least
        // 75 dB down (the design aims at 80).
        for (double frequency : { c.lowRate - std::min (20000.0, 0.45 * c.lowRate) + 200.0, 0.5 * highRate - 500.0 })
        {
            decimator.reset();
            const auto low = decimate (decimator, subrava::test::makeSine ((float) frequency, highRate, 8192 * c.factor), 1000);
            // Adding 1e-12 keeps the logarithm finite if the output is completely silent.
            EXPECT_LT (20.0 * std::log10 (rms (low, settle) / (0.5 / std::sqrt (2.0)) + 1.0e-12), -75.0) << frequency;
        }
    }
}

TEST (PolyphaseDecimator, FactorOneCopiesAndBlocksDoNotChangeTheResult)
{
    PolyphaseDecimator through;
    through.prepare (1, 48000.0, 1);
    const auto tone = subrava::test::makeSine (440.0f, 48000.0, 3000);
    // Factor 1 copies the samples exactly, even in blocks of 77.
    EXPECT_EQ (decimate (through, tone, 77), tone);
    EXPECT_EQ (through.getGroupDelay(), 0);

    const auto fast = subrava::test::makeSine (3000.0f, 352800.0, 20000);
    PolyphaseDecimator whole, pieces;
    whole.prepare (8, 44100.0, 1);
    pieces.prepare (8, 44100.0, 1);
    const auto a = decimate (whole, fast, 20000);
    // Blocks of 3 are smaller than the factor of 8, yet they must match one whole block. This
    // shows that filter state and decimation phase carry across calls.
    const auto b = decimate (pieces, fast, 3);
    EXPECT_EQ (a, b);
    // 20000 inputs at factor 8 give exactly 2500 outputs.
    EXPECT_EQ (a.size(), (size_t) 2500);
}
