#pragma once

#include "dsp/BareFxModule.h"

namespace subrava::dsp
{
// Bit crusher: holds its bit depth; it passes no audio.
class BitcrushModule final : public BareFxModule<BitcrushModule>
{
public:
    std::atomic<float> bits { 16.0f }; // 2 to 16
};

extern template class BareFxModule<BitcrushModule>;
} // namespace subrava::dsp
