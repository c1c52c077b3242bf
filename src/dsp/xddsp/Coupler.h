#pragma once

#include <cstddef>

namespace XDDSP
{
// Every signal of a graph carries this many channels.
constexpr int signalChannels = 2;

// Read access to one signal: one sample per (channel, index) of the current block. Neither argument
// is checked; the channel is below Channels and the index inside the block.
template <int Channels>
class Coupler
{
public:
    virtual double get (int channel, int index) = 0;
    virtual ~Coupler() = default;
};
} // namespace XDDSP
