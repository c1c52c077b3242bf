/*
 * Prepares and resets the limiter through the shared module frame, giving it the threshold and
 * release held at preparation.
 */
#include "dsp/Limit.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void LimitModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this, &spec] {
        limiter.prepare (spec);
        limiter.setThreshold (threshold.load());
        limiter.setRelease (release.load());
    });
}

void LimitModule::reset()
{
    resetFxModule (*this, [this] { limiter.reset(); });
}
} // namespace subrava::dsp
