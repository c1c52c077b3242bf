/*
 * Designs the enhancer's four band-pass biquads, and on each prepare and reset clears their state
 * and redesigns them.
 */
#include "dsp/Enhance.h"

#include "dsp/FilterStates.h"
#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
namespace
{
// Band-pass biquad (b0, b1, b2, a0, a1, a2) at `centre` Hz, in single precision.
std::array<float, 6> bandPass (float rate, float centre, float inverseQ) noexcept
{
    const float k = 1.0f / std::tan (3.1415927f * centre / rate);
    const float c = 1.0f / (1.0f + k * inverseQ + k * k);
    const float b0 = c * k * inverseQ;
    // With b1 at zero and b2 equal to -b0, the filter has zeros at DC and at Nyquist.
    return { b0, 0.0f, -b0, 1.0f, 2.0f * c * (1.0f - k * k), c * (1.0f - k * inverseQ + k * k) };
}
} // namespace

void EnhanceModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this] { clearFiltersAndRedesign(); });
}

void EnhanceModule::reset()
{
    resetFxModule (*this, [this] { clearFiltersAndRedesign(); });
}

void EnhanceModule::_updateEQCurves()
{
    const float upper = frequency.load();
    // At the default 500 Hz the lower pair centres on 250 Hz with inverse Q 2.5, that is Q 0.4.
    const auto lowerBand = bandPass (sampleRate, upper * 0.5f, 2.5f);
    const auto upperBand = bandPass (sampleRate, upper, 3.3333333f);
    // Filters 0 and 1 get the lower design and filters 2 and 3 the upper one.
    const std::array<const std::array<float, 6>*, 4> designs { &lowerBand, &lowerBand, &upperBand, &upperBand };

    for (size_t i = 0; i < eqFilters.size(); ++i)
        *eqFilters[i].coefficients = *designs[i];
}

void EnhanceModule::clearFiltersAndRedesign()
{
    clearFilterStates (eqFilters);
    _updateEQCurves();
}
} // namespace subrava::dsp
