/*
 * Turns a module's scope ring into 512 display points. The oversampling index sets how many ring
 * samples fold into each point. Reading starts that many samples back from the published write
 * index.
 */
#include "ui/visualizers/ScopeRead.h"

#include <algorithm>

namespace subrava::ui
{
int oversamplingFactor (int oversampleIndex) noexcept
{
    // Index 0 to 3 gives 1, 2, 4 or 8; index 5 is clamped to 3, giving 8, and -1 to 0, giving 1.
    return 1 << std::clamp (oversampleIndex, 0, 3);
}

void readScope (const dsp::ScopeSamples& ring, const std::atomic<int>& writeIndex, int oversampleIndex,
                DisplayBuffer& display) noexcept
{
    constexpr int ringSize = dsp::scopeSize;
    // At factor 8 a read spans 4096 samples, so the ring must hold at least that many.
    static_assert (displayPoints * 8 <= ringSize, "the ring must hold the samples of the largest factor");

    const int factor = oversamplingFactor (oversampleIndex);
    const int count = displayPoints * factor;

    // The writer publishes the index after the samples it covers; acquiring it makes them visible.
    const int newest = ((writeIndex.load (std::memory_order_acquire) % ringSize) + ringSize) % ringSize;
    // Since count never exceeds the ring size, adding ringSize keeps the operand non-negative;
    // with factor 2 and newest 10 the read starts 1024 samples before index 10, wrapping to the
    // ring's end.
    int position = (newest - count + ringSize) % ringSize;

    for (auto& point : display)
    {
        float sum = 0.0f;

        for (int i = 0; i < factor; ++i)
        {
            sum += ring[(size_t) position].load (std::memory_order_relaxed);
            position = (position + 1) % ringSize;
        }

        // Each point is the mean of factor consecutive samples; at factor 1 it is the sample
        // itself.
        point = sum / (float) factor;
    }
}
} // namespace subrava::ui
