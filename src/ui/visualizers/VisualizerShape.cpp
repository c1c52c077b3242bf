/*
 * Implements the display helpers: re-arming a timer for the oversampling choice, the inset drawing
 * area, and the trace and idle colours.
 */
#include "ui/visualizers/VisualizerShape.h"

#include <cmath>

namespace subrava::ui
{
void followOversampling (juce::Timer& timer, int oversampleIndex)
{
    const int period = refreshPeriodMs (oversampleIndex);

    // A stopped timer reports interval 0, never a refresh period, so it is always started; a
    // matching running one keeps its countdown.
    if (timer.getTimerInterval() != period)
        timer.startTimer (period);
}

// For width 6, W is max(6 - 8, 0) = 0 and cx is 4; for width 101, W is 93 and cx is 46 + 4 = 50.
InsetGeometry::InsetGeometry (const juce::Component& component) noexcept
    : W (std::max (component.getWidth() - 2 * inset, 0)),
      H (std::max (component.getHeight() - 2 * inset, 0)),
      cx ((float) (W / 2 + inset)),
      cy ((float) (H / 2 + inset))
{
}

juce::Colour traceColour (float mix) noexcept
{
    // A mix that is not a number draws like mix 0.
    const float alpha = 0.5f + 0.5f * (std::isfinite (mix) ? mix : 0.0f);
    // Mix 0 gives alpha 0.5 and byte 128, and mix 1 gives 255; mixes above 1 give 255, and mixes
    // at or below -1 give 0.
    const auto alphaByte = alpha <= 0.0f   ? 0
                           : alpha >= 1.0f ? 255
                                           : (int) std::lround (alpha * 255.0f);

    return juce::Colour ((juce::uint8) 255, (juce::uint8) 255, (juce::uint8) 255, (juce::uint8) alphaByte);
}

juce::Colour idleColour() noexcept
{
    // Equal to traceColour at mix 0.
    return juce::Colour ((juce::uint8) 255, (juce::uint8) 255, (juce::uint8) 255, (juce::uint8) 128);
}
} // namespace subrava::ui
