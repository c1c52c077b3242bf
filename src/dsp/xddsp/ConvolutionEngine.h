#pragma once

#include "dsp/xddsp/PowerSize.h"

#include <vector>

namespace XDDSP::ConvolutionEngine
{
// Block sizes one convolution filter runs at, shared by its per-channel engines.
struct ConvolutionParameters
{
    PowerSize bufferSize { 5, 64, 63 }; // the graph's block size rounded up to a power of two
    unsigned fftSize = 128;             // twice the partition size
    unsigned partitionSize = 64;
};

// A response cut into partitions, each held as its transform (halfcomplex order, scaled by 1 / fftSize).
struct KernelContainer
{
    // Keeps `count` partitions of `size` values each; new values are zero.
    void setup (unsigned count, unsigned size);

    std::vector<std::vector<double>> partitions;
};

struct ImpulseResponse : KernelContainer
{
    unsigned length = 0;
};

// One channel of uniformly partitioned convolution with no latency: every call consumes `count`
// input samples and produces `count` output samples, the first of which already holds
// input[0] * response[0].
class ConvolutionEngine
{
public:
    // Sizes the work buffers and the accumulator for the current response and block size and
    // clears the signal state. Does nothing before a response is attached.
    void reset();

    // count is at most the partition size. Allocates nothing.
    void processSamples (const double* input, double* output, unsigned count) noexcept;

    ImpulseResponse* response = nullptr;
    ConvolutionParameters* parameters = nullptr;
    std::vector<double> fftBuffer;
    std::vector<double> productBuffer;
    std::vector<double> accumulator;
    unsigned readPosition = 0;
    PowerSize accumulatorSize { 8, 256, 255 };
};
} // namespace XDDSP::ConvolutionEngine
