/*
 * Sets up the phase-rotator graph with the spec's rate and block size, the chosen Hilbert variant
 * and the stored angle. Angle requests in degrees are turned into radians for both the atomic and
 * the graph.
 */
#include "dsp/Phased.h"

#include "dsp/FxModuleFrame.h"

#include <algorithm>

namespace subrava::dsp
{
void PhasedModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this, &spec] {
        dspParameters.setSampleRate (spec.sampleRate);
        dspParameters.setBufferSize ((int) spec.maximumBlockSize);
        dsp.selectHilbertVariant (hilbertVariant);
        applyAngle (angle.load (std::memory_order_relaxed));
    });
}

void PhasedModule::reset()
{
    resetFxModule (*this, [this] { dsp.reset(); });
}

void PhasedModule::setMonoSplitCutoff (double hz) noexcept
{
    splitter.setSplitFrequency (hz);
}

void PhasedModule::setAngleDegrees (float degrees) noexcept
{
    constexpr float pi = 3.1415927f;
    // Below -180 goes straight to -pi; anything else is capped at 180 and scaled, so 90 degrees
    // gives pi / 2, about 1.5708.
    const float radians = degrees < -180.0f ? -pi : std::min (degrees, 180.0f) * pi / 180.0f;

    angle.store (radians, std::memory_order_relaxed);
    applyAngle (radians);
}

void PhasedModule::applyAngle (float radians) noexcept
{
    dsp.rotator.angle.setValue ((double) radians);
}
} // namespace subrava::dsp
