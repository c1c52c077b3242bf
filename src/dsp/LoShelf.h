#pragma once

#include "dsp/LowEqFxModule.h"

namespace subrava::dsp
{
// Low shelf: holds its frequency and gain, a filter pair (left pass-through) and its Q; it passes no
// audio.
class LoShelfModule final : public LowEqFxModule<LoShelfModule>
{
};

extern template class LowEqFxModule<LoShelfModule>;
} // namespace subrava::dsp
