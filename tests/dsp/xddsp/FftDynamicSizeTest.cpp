/*
 * Tests an in-place real FFT on power-of-two sizes whose result uses the halfcomplex order of
 * `directHalfcomplexDft`: real parts for bins 0..n/2 come first, and the imaginary part of bin k
 * is stored at n-k for 0<k<n/2. The third argument true divides the result by n.
 * `inverseFftDynamicSize` does no scaling, so a forward transform followed by the inverse gives n
 * times the input. Small hand-checked spectra are tested first, then each size from 2 to 1024
 * against the exact transform.
 */
#include "XddspTestSignals.h"

#include "dsp/xddsp/FftDynamicSize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
// The exact transform in the same halfcomplex order.
std::vector<double> directHalfcomplexDft (const std::vector<double>& x)
{
    // Sums in long double and reduces k*t modulo n before forming the angle, so the reference
    // stays well below the tolerance used for the transform.
    const size_t n = x.size();
    std::vector<double> result (n, 0.0);

    for (size_t k = 0; k <= n / 2; ++k)
    {
        std::complex<long double> sum = 0;

        for (size_t t = 0; t < n; ++t)
            sum += (long double) x[t] * std::polar (1.0L, -2.0L * 3.14159265358979323846264L * (long double) ((k * t) % n) / (long double) n);

        result[k % n] = (double) sum.real();

        // Bins 0 and n/2 of a real input have zero imaginary part, so no slot holds it.
        if (k > 0 && k < n / 2)
            result[n - k] = (double) sum.imag();
    }

    return result;
}

TEST (XddspFft, SmallCasesGiveTheirKnownSpectra)
{
    std::vector<double> impulseAtZero { 1, 0, 0, 0 };
    XDDSP::fftDynamicSize (impulseAtZero.data(), 4, false);
    // An impulse at time zero has a flat spectrum: bins 0..2 are 1 and the imaginary part of bin 1
    // is 0.
    EXPECT_EQ (impulseAtZero, (std::vector<double> { 1, 1, 1, 0 }));

    std::vector<double> impulseAtOne { 0, 1, 0, 0 };
    XDDSP::fftDynamicSize (impulseAtOne.data(), 4, false);
    EXPECT_EQ (impulseAtOne, (std::vector<double> { 1, 0, -1, -1 }));

    std::vector<double> normalised { 0, 1, 0, 0 };
    // Same input as above, with every entry divided by n = 4.
    XDDSP::fftDynamicSize (normalised.data(), 4, true);
    EXPECT_EQ (normalised, (std::vector<double> { 0.25, 0, -0.25, -0.25 }));

    std::vector<double> single { 3.0 };
    XDDSP::fftDynamicSize (single.data(), 1, true);
    EXPECT_EQ (single[0], 3.0);

    // For n = 2 the two bins are the sum 3+1 and the difference 3-1.
    std::vector<double> pair { 3.0, 1.0 };
    XDDSP::fftDynamicSize (pair.data(), 2, false);
    EXPECT_EQ (pair, (std::vector<double> { 4.0, 2.0 }));
}

TEST (XddspFft, MatchesTheDirectTransformAndInvertsBack)
{
    // Sizes 2, 4, ..., 1024, each with its own seed equal to n.
    for (unsigned long n = 2; n <= 1024; n *= 2)
    {
        const auto x = xddsp_test::randomSamples (n, (unsigned) n);
        const auto expected = directHalfcomplexDft (x);

        auto transformed = x;
        XDDSP::fftDynamicSize (transformed.data(), n, false);

        for (size_t k = 0; k < n; ++k)
            EXPECT_NEAR (transformed[k], expected[k], 1e-6 * std::sqrt ((double) n)) << "n " << n << " entry " << k;

        XDDSP::inverseFftDynamicSize (transformed.data(), n);

        for (size_t t = 0; t < n; ++t)
            EXPECT_NEAR (transformed[t], (double) n * x[t], 1e-12 * (double) n) << "n " << n << " sample " << t;
    }
}
} // namespace
