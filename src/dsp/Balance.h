#pragma once

#include "dsp/BareFxModule.h"

namespace subrava::dsp
{
// Balance: holds its level setting; it passes no audio.
class BalanceModule final : public BareFxModule<BalanceModule>
{
public:
    std::atomic<float> level { 0.0f }; // 0 to 100
};

extern template class BareFxModule<BalanceModule>;
} // namespace subrava::dsp
