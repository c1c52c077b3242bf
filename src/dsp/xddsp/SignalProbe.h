#pragma once

#include "dsp/xddsp/Component.h"
#include "dsp/xddsp/Coupler.h"

#include <array>
#include <cmath>
#include <limits>

namespace XDDSP
{
// Watches a signal: the first sample of each step and the running extremes since the last reset.
// Both extremes start at 0, so the maximum never falls below 0 nor the minimum rises above it.
template <typename InputType>
class SignalProbe : public Component<SignalProbe<InputType>, std::numeric_limits<int>::max()>
{
public:
    explicit SignalProbe (InputType inputToWatch) : input (inputToWatch) {}

    void reset() override
    {
        maximum = {};
        minimum = {};
        stepValue = {};
    }

    void stepProcess (int start, int length) override
    {
        for (size_t c = 0; c < (size_t) signalChannels; ++c)
        {
            stepValue[c] = input.get ((int) c, start);

            for (int i = start; i < start + length; ++i)
            {
                const double x = input.get ((int) c, i);
                const double m = maximum[c];
                maximum[c] = (std::abs (m - x) + (m - x)) * 0.5 + x;
                const double n = minimum[c];
                minimum[c] = x - (std::abs (x - n) + (x - n)) * 0.5;
            }
        }
    }

    std::array<double, (size_t) signalChannels> maximum {};
    std::array<double, (size_t) signalChannels> minimum {};
    std::array<double, (size_t) signalChannels> stepValue {};
    InputType input;
};
} // namespace XDDSP
