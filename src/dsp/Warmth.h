#pragma once

#include "dsp/BareFxModule.h"

namespace subrava::dsp
{
// Warmth: holds its drive and pre settings; it passes no audio.
class WarmthModule final : public BareFxModule<WarmthModule>
{
public:
    std::atomic<float> drive { 4.0f }; // 0 to 8
    std::atomic<float> pre { 0.0f };   // 0 to 100
};

extern template class BareFxModule<WarmthModule>;
} // namespace subrava::dsp
