#pragma once

#include "dsp/xddsp/Coupler.h"

#include <array>

namespace XDDSP
{
// Reads whichever of its inputs `selected` names (not checked: 0 to Inputs - 1).
template <int Inputs, int Channels>
class Switch : public Coupler<Channels>
{
public:
    double get (int channel, int index) override { return inputs[(size_t) selected]->get (channel, index); }

    int selected = 0;
    std::array<Coupler<Channels>*, (size_t) Inputs> inputs {};
};
} // namespace XDDSP
