#pragma once

#include "dsp/xddsp/Coupler.h"

#include <array>

namespace XDDSP
{
// Brings outside sample arrays (one per channel, valid for the current block) into a graph.
template <typename SampleType, int Channels>
class BufferCoupler : public Coupler<Channels>
{
public:
    double get (int channel, int index) override
    {
        return static_cast<double> (channels[(size_t) channel][index]);
    }

    std::array<SampleType*, (size_t) Channels> channels {};
};
} // namespace XDDSP
