#pragma once

#include "dsp/DspCommon.h"

#include <array>
#include <atomic>

namespace subrava::ui
{
// How a display turns a module's scope ring into the points it draws.

constexpr int displayPoints = 512;
using DisplayBuffer = std::array<float, displayPoints>;

// Ring samples per host-rate sample: 2 to the power of the oversampling index (0 to 3; an index
// outside that range counts as the nearest end).
int oversamplingFactor (int oversampleIndex) noexcept;

// Fills `display` with the newest samples of `ring`, oldest first: with oversampling factor f the
// newest 512 f samples, each point the mean of f consecutive ones, so a display always spans the same
// time at the host rate. The write index is read once; the audio thread may meanwhile overwrite the
// oldest samples of the range with newer ones, which only shows as a slightly newer left edge.
void readScope (const dsp::ScopeSamples& ring, const std::atomic<int>& writeIndex, int oversampleIndex,
                DisplayBuffer& display) noexcept;
} // namespace subrava::ui
