/*
 * Builds the RMS envelope with a running sum of squares over a sliding window, then searches it
 * for the first upward crossing of half its peak.
 */
#include "dsp/NoteOnset.h"

#include <algorithm>
#include <cmath>

namespace subrava::dsp
{
std::optional<double> halfLevelOnset (const std::vector<float>& samples, int window)
{
    window = std::max (1, window);
    std::vector<double> envelope (samples.size());
    double sum = 0.0;

    for (size_t i = 0; i < samples.size(); ++i)
    {
        sum += (double) samples[i] * (double) samples[i];

        // Once the window is full, the oldest square drops out. Before that the sum is still
        // divided by the full window, so the envelope ramps up over the first samples.
        if (i >= (size_t) window)
            sum -= (double) samples[i - (size_t) window] * (double) samples[i - (size_t) window];

        envelope[i] = std::sqrt (std::max (0.0, sum) / (double) window);
    }

    const auto peak = std::max_element (envelope.begin(), envelope.end());

    if (peak == envelope.end() || *peak <= 1.0e-6)
        return std::nullopt;

    const double half = 0.5 * *peak;

    for (size_t i = 1; i < envelope.size(); ++i)
        if (envelope[i] >= half && envelope[i - 1] < half)
            return (double) (i - 1) + (half - envelope[i - 1]) / (envelope[i] - envelope[i - 1]);

    return std::nullopt;
}
} // namespace subrava::dsp
