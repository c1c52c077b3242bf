#include "dsp/Tone.h"

#include "dsp/FxModuleFrame.h"

namespace subrava::dsp
{
void ToneModule::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (*this, spec, [this] { clearFilters(); });
}

void ToneModule::reset()
{
    resetFxModule (*this, [this] { clearFilters(); });
}

void ToneModule::setMonoSplitCutoff (double hz) noexcept
{
    splitter.setSplitFrequency (hz);
}

void ToneModule::clearFilters() noexcept
{
    for (auto& filter : formantFilters)
        filter.reset();
}
} // namespace subrava::dsp
