#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace subrava::ui
{
// What the module displays share: their refresh periods, the 4-pixel inset they draw in, and the
// colours of a trace and of an idle line.

// Every display refreshes this often from construction on.
constexpr int displayTimerPeriodMs = 16;

// The five displays of modules that process audio refresh every 8 ms while oversampling is off and
// every 16 ms while it is on.
constexpr int refreshPeriodMs (int oversampleIndex) noexcept { return oversampleIndex > 0 ? 16 : 8; }

// Starts `timer` at the refresh period for `oversampleIndex` only when its period differs (or it is
// stopped). JUCE restarts a timer's countdown on every startTimer, so a timer re-armed on each tick of
// another timer with a similar period would fire only every other time.
void followOversampling (juce::Timer& timer, int oversampleIndex);

// The drawing area of a module display: the component less 4 pixels on each side, with its centre
// (cx, cy) halved in whole pixels.
struct InsetGeometry
{
    explicit InsetGeometry (const juce::Component& component) noexcept;

    static constexpr int inset = 4;

    int W = 0;
    int H = 0;
    float cx = 0.0f;
    float cy = 0.0f;
};

// White, from half transparent at mix 0 to opaque at mix 1.
juce::Colour traceColour (float mix) noexcept;

// White at half alpha: the line a display shows while it has nothing to trace.
juce::Colour idleColour() noexcept;
} // namespace subrava::ui
