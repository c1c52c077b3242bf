#pragma once

#include "dsp/LowEqFxModule.h"

namespace subrava::dsp
{
// Low band: holds its frequency and gain, a filter pair (left pass-through) and its Q; it passes no
// audio.
class LoBandModule final : public LowEqFxModule<LoBandModule>
{
};

extern template class LowEqFxModule<LoBandModule>;
} // namespace subrava::dsp
