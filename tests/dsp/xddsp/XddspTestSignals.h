/*
 * Shared helpers for the XDDSP tests. `SignalSource` plays a stored two-channel signal into a
 * component as its input, offset by `position`. `runInBlocks` resets that position, then calls
 * `process(0, length)` for each block, copies the requested outputs and moves the position on.
 * `randomSamples` and `impulse` build inputs, and `directConvolution` gives the exact causal
 * convolution that the filter tests compare against.
 */
#pragma once

#include "dsp/xddsp/Coupler.h"

#include <algorithm>
#include <array>
#include <random>
#include <utility>
#include <vector>

namespace xddsp_test
{
using Signal = std::array<std::vector<double>, 2>;

// Feeds a stored two-channel signal into a graph; `position` is where the current block starts.
class SignalSource : public XDDSP::Coupler<2>
{
public:
    explicit SignalSource (Signal signalToPlay) : samples (std::move (signalToPlay)) {}

    double get (int channel, int index) override
    {
        // Indexes relative to `position`, so a component always sees its current block as indices
        // 0..length-1.
        return samples[(size_t) channel][(size_t) (position + index)];
    }

    Signal samples;
    // Set and advanced only by `runInBlocks`; whoever feeds blocks by hand must move it.
    int position = 0;
};

inline std::vector<double> randomSamples (size_t length, unsigned seed, double level = 1.0)
{
    // A fixed seed gives the same sequence on every call, with samples uniform over [-level,
    // level).
    std::mt19937 generator (seed);
    std::uniform_real_distribution<double> distribution (-level, level);
    std::vector<double> samples (length);

    for (auto& sample : samples)
        sample = distribution (generator);

    return samples;
}

inline std::vector<double> impulse (size_t length, size_t at = 0)
{
    std::vector<double> samples (length, 0.0);
    // `at` must be less than `length`.
    samples[at] = 1.0;
    return samples;
}

// Runs `component` over the whole source in blocks of the given lengths (cycled), collecting what
// each of `outputs` holds after each block.
template <typename ComponentType>
std::vector<Signal> runInBlocks (ComponentType& component, SignalSource& source,
                                 const std::vector<XDDSP::Coupler<2>*>& outputs, const std::vector<int>& blockLengths)
{
    const int total = (int) source.samples[0].size();
    std::vector<Signal> results (outputs.size(), Signal { std::vector<double> ((size_t) total),
                                                          std::vector<double> ((size_t) total) });
    size_t nextLength = 0;

    // The position restarts at 0, so the same source can be run more than once, as the reset test
    // does.
    for (source.position = 0; source.position < total;)
    {
        // Lengths are cycled and the last block is shortened to what remains. A zero entry still
        // calls `process` with length 0. The list must not be empty.
        const int length = std::min (blockLengths[nextLength++ % blockLengths.size()], total - source.position);
        component.process (0, length);

        for (size_t o = 0; o < outputs.size(); ++o)
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < length; ++i)
                    results[o][(size_t) c][(size_t) (source.position + i)] = outputs[o]->get (c, i);

        source.position += length;
    }

    return results;
}

template <typename ComponentType>
Signal runInBlocks (ComponentType& component, SignalSource& source, XDDSP::Coupler<2>& output,
                    const std::vector<int>& blockLengths)
{
    // The single-output form, which returns the only `Signal` collected.
    return runInBlocks (component, source, std::vector<XDDSP::Coupler<2>*> { &output }, blockLengths)[0];
}

inline std::vector<double> directConvolution (const std::vector<double>& x, const std::vector<double>& h)
{
    // The result keeps the length of `x`, so the tail beyond it is dropped. The condition k <= n
    // treats samples before the start as zero.
    std::vector<double> y (x.size(), 0.0);

    for (size_t n = 0; n < x.size(); ++n)
        for (size_t k = 0; k < h.size() && k <= n; ++k)
            y[n] += h[k] * x[n - k];

    return y;
}
} // namespace xddsp_test
