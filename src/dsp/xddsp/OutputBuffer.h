#pragma once

#include "dsp/xddsp/Parameters.h"

#include <algorithm>
#include <vector>

namespace XDDSP
{
// One block of a component's output: channel c, sample i lives at data[c * bufferSize + i]. Sized
// only when the block size changes, never while processing.
template <int Channels>
class OutputBuffer : public Parameters::ParameterListener
{
public:
    explicit OutputBuffer (Parameters& graphParameters)
        : ParameterListener (graphParameters), parameters (graphParameters)
    {
        if (parameters.bufferSize != 0)
            data.assign ((size_t) (Channels * parameters.bufferSize), 0.0);

        data.shrink_to_fit();
    }

    void updateBufferSize (int newBufferSize) override
    {
        data.resize ((size_t) (Channels * newBufferSize), 0.0);
        data.shrink_to_fit();
    }

    double* channelData (int channel) noexcept { return data.data() + (size_t) (channel * parameters.bufferSize); }

    void clear() noexcept { std::fill (data.begin(), data.end(), 0.0); }

    Parameters& parameters;
    std::vector<double> data;
};
} // namespace XDDSP
