#pragma once

#include "dsp/xddsp/PowerSize.h"

#include <algorithm>
#include <vector>

namespace XDDSP
{
// A delay line of power-of-two capacity: each write returns the value written `delay` writes ago.
template <typename SampleType>
class DynamicCircularBuffer
{
public:
    void setSize (unsigned n)
    {
        capacity.setToNextPowerTwo (n);
        reset();
    }

    void reset()
    {
        data.assign ((size_t) capacity.size, SampleType {});
        writeIndex = 0;
    }

    // Delays longer than the capacity allows are capped at capacity - 1.
    SampleType writeAndRead (SampleType x, unsigned delay) noexcept
    {
        const auto mask = (unsigned) capacity.mask;
        writeIndex = (int) (((unsigned) writeIndex + 1u) & mask);
        data[(size_t) writeIndex] = x;
        return data[(size_t) (((unsigned) writeIndex - std::min (mask, delay)) & mask)];
    }

    PowerSize capacity { 4, 32, 31 };
    std::vector<SampleType> data = std::vector<SampleType> (32);
    int writeIndex = 0;
};
} // namespace XDDSP
