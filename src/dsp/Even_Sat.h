#pragma once

#include "dsp/BareFxModule.h"

namespace subrava::dsp
{
// Even-harmonic saturation: holds its gain; it passes no audio.
class EvenSatModule final : public BareFxModule<EvenSatModule>
{
public:
    std::atomic<float> gain { 0.0f }; // 0 to 100
};

extern template class BareFxModule<EvenSatModule>;
} // namespace subrava::dsp
