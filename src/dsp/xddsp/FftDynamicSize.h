#pragma once

namespace XDDSP
{
// Real-input split-radix FFT of n values (n a power of two, at least 1), in place. The result is in
// halfcomplex order: entries 0 to n/2 hold the real parts of bins 0 to n/2, entry n - k the imaginary
// part of bin k (0 < k < n/2), with X[k] = sum of x[t] e^(-2 pi i k t / n). With `normalise` every
// value is then divided by n. Allocates nothing.
template <typename SampleType>
void fftDynamicSize (SampleType* data, unsigned long n, bool normalise);

// The unscaled inverse of fftDynamicSize: halfcomplex order back to n real values, n times the
// original.
template <typename SampleType>
void inverseFftDynamicSize (SampleType* data, unsigned long n);
} // namespace XDDSP
