/*
 * Implements the in-place real FFT and its inverse. The forward path bit-reverses the input, runs
 * the length-two butterflies, then one stage per length from 4 up to n. Each stage handles its
 * block butterflies, then its twiddled rotations. The inverse takes the same steps in the opposite
 * order with opposite butterflies. Both directions share the split-radix index pattern through
 * forEachStageBlock and forEachRotation.
 */
#include "dsp/xddsp/FftDynamicSize.h"

#include <cmath>
#include <utility>

// The real-valued split-radix algorithm of Sorensen, Jones, Heideman and Burrus (1987). Both
// directions take their twiddle angles from the same single-precision 2 pi, so the inverse undoes
// the forward transform up to rounding.

namespace XDDSP
{
namespace
{
constexpr float twoPi = 6.2831855f;
constexpr double sqrtHalf = 0.7071067811865476;

// j steps through the indices in bit-reversed order, and swapping only when i < j exchanges each
// pair once. For n = 8 the swaps are (1, 4) and (3, 6).
template <typename SampleType>
void bitReversePermutation (SampleType* x, unsigned long n) noexcept
{
    // The last index is its own reverse, so the loop stops before it.
    for (unsigned long i = 0, j = 0; i + 1 < n; ++i)
    {
        if (i < j)
            std::swap (x[i], x[j]);

        unsigned long k = n / 2;

        while (k <= j)
        {
            j -= k;
            k >>= 1;
        }

        j += k;
    }
}

// Combines pairs at split-radix positions, for n = 8 the pairs (0, 1), (4, 5) and (6, 7);
// positions 2 and 3 are combined in the stage of length 4.
template <typename SampleType>
void lengthTwoButterflies (SampleType* x, unsigned long n) noexcept
{
    unsigned long i0 = 0;
    unsigned long id = 4;

    do
    {
        for (; i0 + 1 < n; i0 += id)
        {
            const SampleType t = x[i0];
            x[i0] = t + x[i0 + 1];
            x[i0 + 1] = t - x[i0 + 1];
        }

        id <<= 1;
        // Each pass starts at id - 2 with four times the stride: starts 0, 6, 30 with strides 4,
        // 16, 64.
        i0 = id - 2;
        id <<= 1;
    } while (i0 + 1 < n);
}

// Runs `butterfly(offset)` over the split-radix index set of one stage of length s.
template <typename Butterfly>
void forEachStageBlock (unsigned long n, unsigned long s, Butterfly&& butterfly)
{
    // The same pattern scaled by s: for n = 16 and s = 4 the blocks start at 0, 8 and 12.
    unsigned long i = 0;
    unsigned long id = s << 1;

    do
    {
        for (; i < n; i += id)
            butterfly (i);

        id <<= 1;
        i = id - s;
        id <<= 1;
    } while (i < n);
}

// The eight positions and twiddle factors of one rotation butterfly.
struct Rotation
{
    // i1 to i4 lie a quarter stage apart starting from j - 1, and i5 to i8 likewise from s/4 - j +
    // 1. The factors are cosine and sine of the angle and of its triple.
    unsigned long i1, i2, i3, i4, i5, i6, i7, i8;
    double cc1, ss1, cc3, ss3;
};

// Runs `butterfly(rotation)` for the rotations j = 2 to s/8 of a stage of length s, with the angles
// (j - 1) e and 3 (j - 1) e.
template <typename Butterfly>
void forEachRotation (unsigned long n, unsigned long s, double e, Butterfly&& butterfly)
{
    const unsigned long n4 = s >> 2;

    // Stages shorter than 16 have no rotations; for s = 16 only j = 2 runs, at angle 2 pi / 16.
    for (unsigned long j = 2; j <= (s >> 3); ++j)
    {
        const double a = (double) (j - 1) * e;
        const double cc1 = std::cos (a), ss1 = std::sin (a);
        const double cc3 = std::cos (3.0 * a), ss3 = std::sin (3.0 * a);

        forEachStageBlock (n, s, [&] (unsigned long i) {
            const unsigned long i1 = i + j - 1, i5 = i + n4 - j + 1;
            butterfly (Rotation { i1, i1 + n4, i1 + 2 * n4, i1 + 3 * n4,
                                  i5, i5 + n4, i5 + 2 * n4, i5 + 3 * n4, cc1, ss1, cc3, ss3 });
        });
    }
}

template <typename SampleType>
void forwardStage (SampleType* x, unsigned long n, unsigned long s)
{
    const unsigned long n4 = s >> 2;
    const unsigned long n8 = s >> 3;
    const auto e = (double) (twoPi / (float) s);

    forEachStageBlock (n, s, [&] (unsigned long i1) {
        unsigned long i2 = i1 + n4;
        unsigned long i3 = i2 + n4;
        unsigned long i4 = i3 + n4;
        SampleType t1 = x[i4] + x[i3];
        x[i4] -= x[i3];
        x[i3] = x[i1] - t1;
        x[i1] += t1;

        // At s = 4, n8 is 0 and these positions would coincide with the first four, so only longer
        // stages handle them.
        if (n4 != 1)
        {
            const unsigned long i0 = i1 + n8;
            i2 += n8;
            i3 += n8;
            i4 += n8;
            t1 = (x[i3] + x[i4]) * sqrtHalf;
            const SampleType t2 = (x[i3] - x[i4]) * sqrtHalf;
            x[i4] = x[i2] - t1;
            x[i3] = -x[i2] - t1;
            x[i2] = x[i0] - t2;
            x[i0] += t2;
        }
    });

    forEachRotation (n, s, e, [x] (const Rotation& r) {
        SampleType t1 = x[r.i3] * r.cc1 + x[r.i7] * r.ss1;
        SampleType t2 = x[r.i7] * r.cc1 - x[r.i3] * r.ss1;
        SampleType t3 = x[r.i4] * r.cc3 + x[r.i8] * r.ss3;
        SampleType t4 = x[r.i8] * r.cc3 - x[r.i4] * r.ss3;
        const SampleType t5 = t1 + t3;
        const SampleType t6 = t2 + t4;
        t3 = t1 - t3;
        t4 = t2 - t4;

        t2 = x[r.i6] + t6;
        x[r.i3] = t6 - x[r.i6];
        x[r.i8] = t2;
        t2 = x[r.i2] - t3;
        x[r.i7] = -x[r.i2] - t3;
        x[r.i4] = t2;
        t1 = x[r.i1] + t5;
        x[r.i6] = x[r.i1] - t5;
        x[r.i1] = t1;
        t1 = x[r.i5] + t4;
        x[r.i5] -= t4;
        x[r.i2] = t1;
    });
}

template <typename SampleType>
void inverseStage (SampleType* x, unsigned long n, unsigned long s)
{
    const unsigned long n4 = s >> 2;
    const unsigned long n8 = s >> 3;
    const double e = (double) twoPi / (double) s;

    forEachStageBlock (n, s, [&] (unsigned long i1) {
        unsigned long i2 = i1 + n4;
        unsigned long i3 = i2 + n4;
        unsigned long i4 = i3 + n4;
        SampleType t1 = x[i1] - x[i3];
        x[i1] += x[i3];
        x[i2] *= 2;
        x[i3] = t1 - 2 * x[i4];
        x[i4] = t1 + 2 * x[i4];

        if (n4 != 1)
        {
            const unsigned long i0 = i1 + n8;
            i2 += n8;
            i3 += n8;
            i4 += n8;
            t1 = (x[i2] - x[i0]) * sqrtHalf;
            const SampleType t2 = (x[i4] + x[i3]) * sqrtHalf;
            x[i0] += x[i2];
            x[i2] = x[i4] - x[i3];
            x[i3] = 2 * (-t2 - t1);
            x[i4] = 2 * (-t2 + t1);
        }
    });

    forEachRotation (n, s, e, [x] (const Rotation& r) {
        SampleType t1 = x[r.i1] - x[r.i6];
        x[r.i1] += x[r.i6];
        SampleType t2 = x[r.i5] - x[r.i2];
        x[r.i5] += x[r.i2];
        const SampleType t3 = x[r.i8] + x[r.i3];
        x[r.i6] = x[r.i8] - x[r.i3];
        SampleType t4 = x[r.i4] + x[r.i7];
        x[r.i2] = x[r.i4] - x[r.i7];
        const SampleType t5 = t1 - t4;
        t1 += t4;
        t4 = t2 - t3;
        t2 += t3;
        x[r.i3] = t5 * r.cc1 + t4 * r.ss1;
        x[r.i7] = -t4 * r.cc1 + t5 * r.ss1;
        x[r.i4] = t1 * r.cc3 - t2 * r.ss3;
        x[r.i8] = t2 * r.cc3 + t1 * r.ss3;
    });
}
} // namespace

// The permutation puts the input in the order the butterflies expect; stages then grow from 4 to
// n.
template <typename SampleType>
void fftDynamicSize (SampleType* data, unsigned long n, bool normalise)
{
    bitReversePermutation (data, n);
    lengthTwoButterflies (data, n);

    for (unsigned long s = 4; s <= n; s <<= 1)
        forwardStage (data, n, s);

    // Scaling is one pass over all n values after the transform.
    if (normalise)
    {
        const SampleType scale = SampleType (1) / (SampleType) n;

        for (unsigned long i = 0; i < n; ++i)
            data[i] *= scale;
    }
}

template <typename SampleType>
void inverseFftDynamicSize (SampleType* data, unsigned long n)
{
    // Longest stage first, then the butterflies, then the permutation, so the output returns in
    // natural order.
    for (unsigned long s = n; s >= 4; s >>= 1)
        inverseStage (data, n, s);

    lengthTwoButterflies (data, n);
    bitReversePermutation (data, n);
}

// The templates are defined in this file, so only these double versions are available elsewhere.
template void fftDynamicSize<double> (double*, unsigned long, bool);
template void inverseFftDynamicSize<double> (double*, unsigned long);
} // namespace XDDSP
