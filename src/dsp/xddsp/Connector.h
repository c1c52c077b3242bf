#pragma once

#include "dsp/xddsp/Coupler.h"

namespace XDDSP
{
// Forwards reads to another coupler; the usual way a component holds one of its inputs.
template <int Channels>
class Connector : public Coupler<Channels>
{
public:
    Connector() = default;
    explicit Connector (Coupler<Channels>& sourceToRead) : source (&sourceToRead) {}

    double get (int channel, int index) override { return source->get (channel, index); }

    Coupler<Channels>* source = nullptr;
};
} // namespace XDDSP
