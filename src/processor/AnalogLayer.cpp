/*
 * Adds a faint hum and noise bed to a buffer: prepare sets the hum's phase step for the rate, and
 * each addTo call adds hum plus noise through a soft tanh curve and carries the phase on to the
 * next block.
 */
#include "processor/AnalogLayer.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace subrava
{
void AnalogLayer::prepare (double hostRate) noexcept
{
    // Cycles per sample: at 48000 Hz, 50 / 48000 ≈ 0.00104, one hum cycle every 960 samples.
    humPhaseIncrement = humFrequencyHz / (float) hostRate;
}

void AnalogLayer::addTo (juce::AudioBuffer<float>& buffer) noexcept
{
    const int n = buffer.getNumSamples();
    float phase = humPhase;

    // Every channel starts from the same phase, so the hum is identical on all of them.
    for (int c = 0; c < buffer.getNumChannels(); ++c)
    {
        phase = humPhase;
        // Channels 0, 2, 4… share the first pink generator, and odd channels share the second.
        auto& pink = noise[(size_t) (c % 2)];
        auto* data = buffer.getWritePointer (c);

        for (int i = 0; i < n; ++i)
        {
            // (phase + phase) * π is 2π · phase.
            const float hum = std::sin ((phase + phase) * 3.1415927f) * humLevel;
            const float pinkValue = pink.getNextSample();
            const float white = random.nextFloat();
            const float x = hum + (white * whiteNoiseLevel + pinkValue * pinkNoiseLevel);
            data[i] += outputLevel * juce::dsp::FastMathApproximations::tanh (x);

            phase += humPhaseIncrement;

            if (phase > 1.0f)
                phase -= 1.0f;
        }
    }

    // The final channel's end phase is stored, which every channel reached identically.
    humPhase = phase;
}
} // namespace subrava
