#pragma once

#include "dsp/xddsp/Coupler.h"
#include "dsp/xddsp/OutputBuffer.h"

namespace XDDSP
{
// A component's output signal: the buffer it writes, readable as a coupler.
template <int Channels>
class Output : public Coupler<Channels>
{
public:
    explicit Output (Parameters& graphParameters) : buffer (graphParameters) {}

    double get (int channel, int index) override { return buffer.channelData (channel)[index]; }

    OutputBuffer<Channels> buffer;
};
} // namespace XDDSP
