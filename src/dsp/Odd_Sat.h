#pragma once

#include "dsp/BareFxModule.h"

namespace subrava::dsp
{
// Odd-harmonic saturation: holds its gain; it passes no audio.
class OddSatModule final : public BareFxModule<OddSatModule>
{
public:
    std::atomic<float> gain { 0.0f }; // 0 to 100
};

extern template class BareFxModule<OddSatModule>;
} // namespace subrava::dsp
