#pragma once

namespace subrava::dsp
{
// Sets every filter's state to zero and keeps its coefficients.
template <typename Filters>
void clearFilterStates (Filters& filters) noexcept
{
    for (auto& filter : filters)
        filter.reset();
}
} // namespace subrava::dsp
