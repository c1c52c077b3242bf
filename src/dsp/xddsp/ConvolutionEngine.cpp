/*
 * Per-channel state for zero-latency partitioned convolution. Each call zero-pads the new input,
 * transforms it once, and multiplies it by every partition spectrum. Each inverse is added into a
 * circular accumulator at that partition's delay, then count samples are read out and cleared.
 */
#include "dsp/xddsp/ConvolutionEngine.h"

#include "dsp/xddsp/FftDynamicSize.h"

#include <algorithm>
#include <cmath>

namespace XDDSP::ConvolutionEngine
{
void KernelContainer::setup (unsigned count, unsigned size)
{
    partitions.resize (count);

    for (auto& partition : partitions)
        partition.resize (size, 0.0);
}

void ConvolutionEngine::reset()
{
    if (response == nullptr)
        return;

    const unsigned fftSize = parameters->fftSize;
    productBuffer.resize (fftSize);
    fftBuffer.resize (fftSize);

    // The accumulator must hold contributions reaching fftSize plus the response length past
    // readPosition. For example, FFT 128, partition 64 and length 255 give 447, so 512 slots.
    accumulatorSize.setToNextPowerTwo (fftSize + parameters->partitionSize + response->length);
    accumulator.assign ((size_t) accumulatorSize.size, 0.0);
    readPosition = 0;
}

void ConvolutionEngine::processSamples (const double* input, double* output, unsigned count) noexcept
{
    if (response == nullptr)
        return;

    const size_t n = fftBuffer.size();
    std::copy (input, input + count, fftBuffer.begin());
    // Zero-padding to twice the partition size keeps each partition's linear convolution from
    // wrapping into itself.
    std::fill (fftBuffer.begin() + count, fftBuffer.end(), 0.0);
    fftDynamicSize (fftBuffer.data(), n, false);

    const auto mask = (unsigned) accumulatorSize.mask;
    const double* x = fftBuffer.data();
    double* y = productBuffer.data();
    const size_t half = n / 2;

    for (size_t i = 0; i < response->partitions.size(); ++i)
    {
        const double* h = response->partitions[i].data();

        // Complex product in halfcomplex order: bins 0 and n/2 are real.
        y[0] = x[0] * h[0];
        y[half] = x[half] * h[half];

        for (size_t k = 1; k < half; ++k)
        {
            // Real part, then imaginary part, of x[k] times h[k].
            y[k] = std::fma (x[k], h[k], -(x[n - k] * h[n - k]));
            y[n - k] = std::fma (x[k], h[n - k], x[n - k] * h[k]);
        }

        inverseFftDynamicSize (y, n);

        // Partition i acts i partitions after the current sample, so its result is added that far
        // ahead.
        const unsigned offset = readPosition + (unsigned) i * parameters->partitionSize;

        for (size_t j = 0; j < n; ++j)
            accumulator[(offset + (unsigned) j) & mask] += y[j];
    }

    for (unsigned j = 0; j < count; ++j)
    {
        output[j] = accumulator[readPosition];
        // Clearing a slot once read frees it for contributions that wrap round later.
        accumulator[readPosition] = 0.0;
        readPosition = (readPosition + 1) & mask;
    }
}
} // namespace XDDSP::ConvolutionEngine
