/*
 * Tests a two-channel IIR Hilbert approximator whose `realOutput` and `imaginaryOutput` should
 * form a pair with unit gain and a 90-degree phase difference. Impulses are run through it, and
 * the frequency response of each long impulse response is taken by a direct DFT at points from 10
 * Hz to 21 kHz. The other checks are that both channels run the same filters on separate state,
 * that the quadrature output starts at zero, and that `reset` clears outputs and history.
 */
#include "XddspTestSignals.h"

#include "dsp/xddsp/Connector.h"
#include "dsp/xddsp/IIRHilbertApproximator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace
{
using xddsp_test::Signal;
using xddsp_test::SignalSource;
using Approximator = XDDSP::IIRHilbertApproximator<XDDSP::Connector<2>>;

// Frequency response at `hz` (44.1 kHz) of a long impulse response.
std::complex<double> responseAt (const std::vector<double>& impulseResponse, double hz)
{
    // The 44100 rate matches the default sample rate of `Parameters` shown in the parameters test.
    // The DFT is only accurate once the impulse response has died away before its end.
    const double omega = 2.0 * 3.14159265358979323846 * hz / 44100.0;
    std::complex<double> sum = 0.0;

    for (size_t n = 0; n < impulseResponse.size(); ++n)
        sum += impulseResponse[n] * std::polar (1.0, -omega * (double) n);

    return sum;
}

TEST (XddspIIRHilbertApproximator, PairStaysNinetyDegreesApartAtUnitGainAcrossTheBand)
{
    XDDSP::Parameters parameters;
    parameters.setBufferSize (4096);

    // Long enough for the slowest section (pole radius about 0.99977) to die away completely.
    constexpr size_t length = 1 << 18;
    // Channel 1's impulse is at index 3, so its output should be channel 0's output shifted by
    // three samples.
    SignalSource source { { xddsp_test::impulse (length), xddsp_test::impulse (length, 3) } };
    Approximator approximator (parameters, XDDSP::Connector<2> (source));

    // 2^18 samples in blocks of 4096 make exactly 64 blocks.
    const auto outputs = xddsp_test::runInBlocks (approximator, source,
                                                  { &approximator.realOutput, &approximator.imaginaryOutput }, { 4096 });
    const Signal& real = outputs[0];
    const Signal& imaginary = outputs[1];

    for (const double hz : { 10.0, 20.0, 50.0, 100.0, 440.0, 1000.0, 5000.0, 10000.0, 16000.0, 20000.0, 21000.0 })
    {
        const auto inPhase = responseAt (real[0], hz);
        const auto quadrature = responseAt (imaginary[0], hz);

        EXPECT_NEAR (std::abs (inPhase), 1.0, 1e-9) << hz;
        EXPECT_NEAR (std::abs (quadrature), 1.0, 1e-9) << hz;

        // The quadrature part lags: in-phase / quadrature = e^(i pi/2).
        const double lagDegrees = std::arg (inPhase / quadrature) * 180.0 / 3.14159265358979323846;
        EXPECT_NEAR (lagDegrees, 90.0, 0.02) << hz;
    }

    // Channel 1 runs the same filters on its own state: its impulse three samples later gives the
    // same responses three samples later.
    for (size_t n = 0; n + 3 < 2000; ++n)
    {
        // Exact equality, because both channels do the same arithmetic on the same values at the
        // shifted times.
        ASSERT_EQ (real[1][n + 3], real[0][n]);
        ASSERT_EQ (imaginary[1][n + 3], imaginary[0][n]);
    }
}

TEST (XddspIIRHilbertApproximator, QuadratureStartsWithTheEmptyOneSampleDelayAndResetClearsAll)
{
    XDDSP::Parameters parameters;
    parameters.setBufferSize (64);
    SignalSource source { { xddsp_test::randomSamples (64, 3), xddsp_test::randomSamples (64, 4) } };
    Approximator approximator (parameters, XDDSP::Connector<2> (source));

    approximator.process (0, 64);
    // The first quadrature sample is exactly zero on both channels, while the in-phase output
    // already reacts to the random input.
    EXPECT_EQ (approximator.imaginaryOutput.get (0, 0), 0.0);
    EXPECT_EQ (approximator.imaginaryOutput.get (1, 0), 0.0);
    EXPECT_NE (approximator.realOutput.get (0, 0), 0.0);
    const auto firstReal = approximator.realOutput.buffer.data;
    const auto firstImaginary = approximator.imaginaryOutput.buffer.data;

    // `reset` must clear the output buffers, and running the same block again must reproduce the
    // first outputs exactly, which shows that the filter history was cleared too.
    approximator.reset();
    for (const double value : approximator.realOutput.buffer.data)
        ASSERT_EQ (value, 0.0);

    approximator.process (0, 64);
    EXPECT_EQ (approximator.realOutput.buffer.data, firstReal);
    EXPECT_EQ (approximator.imaginaryOutput.buffer.data, firstImaginary);
}
} // namespace
