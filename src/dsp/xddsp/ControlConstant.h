#pragma once

#include "dsp/xddsp/Coupler.h"

#include <array>
#include <functional>

namespace XDDSP
{
// A per-channel control value that stays the same across the block. `transform`, when set, maps the
// value as given (`rawValue`) to the value read (`value`).
template <int Channels>
class ControlConstant : public Coupler<Channels>
{
public:
    double get (int channel, int) override { return value[(size_t) channel]; }

    void setValue (double newValue)
    {
        for (size_t c = 0; c < (size_t) Channels; ++c)
        {
            rawValue[c] = newValue;
            value[c] = transform ? transform (newValue) : newValue;
        }
    }

    std::array<double, (size_t) Channels> rawValue {};
    std::array<double, (size_t) Channels> value {};
    std::function<double (double)> transform;
};
} // namespace XDDSP
