#pragma once

#include <array>
#include <atomic>

#include <juce_dsp/juce_dsp.h>

namespace subrava::dsp
{
// Tape hiss: uniform white noise added to the signal, then shaped by a chain of eight mono
// filters shared by all channels (channel after channel, so each channel continues the state the
// previous one left). The chain's filters hold pass-through coefficients.
class HissProcessor : public juce::dsp::ProcessorBase
{
public:
    HissProcessor();

    // Sets the noise level to 0.001 (-60 dB) and clears the filter chain.
    void prepare (const juce::dsp::ProcessSpec& newSpec) override;

    // Adds noise of peak amplitude level / 2, then filters each channel.
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    // Clears the filter states; the noise sequence runs on.
    void reset() override;

    using Filter = juce::dsp::IIR::Filter<float>;

    juce::dsp::ProcessSpec spec {};
    juce::dsp::ProcessorChain<Filter, Filter, Filter, Filter, Filter, Filter, Filter, Filter> filterChain;

    // Constants and nine further filters held with the block; no operation uses them.
    static constexpr std::array<float, 4> constantsA { 30.0f, 36.0f, 75.5f, -2.3f };
    static constexpr std::array<double, 3> constantsB { 1.0, 1.3, 0.75 };
    static constexpr std::array<float, 16> constantsC { 50.0f, -3.2f, 3.6f, 85.0f, 2.0f, 3.2f, 250.0f, -1.7f,
                                                        2.0f, 5000.0f, -0.5f, 1.8f, 0.0f, 0.0f, 0.0f, 6.0f };
    std::array<Filter, 9> spareFilters;

    // Linear amplitudes; -60 only until the first prepare.
    std::atomic<float> level { -60.0f };
    std::atomic<float> previousLevel { -60.0f };
    juce::Random random;

private:
    JUCE_DECLARE_NON_COPYABLE (HissProcessor)
};
} // namespace subrava::dsp
