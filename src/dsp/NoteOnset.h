#pragma once

#include <optional>
#include <vector>

namespace subrava::dsp
{
// Where a note starts as a listener places it: the first point at which the RMS envelope of `samples`
// (over `window` samples) rises through half its highest value, in samples, interpolated between the
// two samples around it. Nothing if the signal is silent or never rises through half.
std::optional<double> halfLevelOnset (const std::vector<float>& samples, int window);
} // namespace subrava::dsp
