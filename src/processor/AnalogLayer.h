#pragma once

#include "dsp/PinkNoise.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace subrava
{
// The analog layer: a faint bed of 50 Hz hum and noise, shaped by a soft saturation curve, which the
// processor adds to its output after the dry/wet mix while the `analog` switch is on. It does not
// depend on the signal, so it sounds on silence too. The hum is the same on every channel; the noise
// differs between them.
//
// Audio thread only; prepare runs while no block is processed.
class AnalogLayer
{
public:
    static constexpr float humFrequencyHz = 50.0f;

    // The levels of the layer's parts, as amplitudes.
    static constexpr float humLevel = 0.00035481335f;         // -69 dB
    static constexpr float pinkNoiseLevel = 0.00035481335f;   // -69 dB
    static constexpr float whiteNoiseLevel = 0.000079432844f; // -82 dB
    static constexpr float outputLevel = 0.4466836f;          // -7 dB, after the curve

    static constexpr int pinkNoiseRows = 12;

    // The hum's phase step for the host rate.
    void prepare (double hostRate) noexcept;

    // Adds the layer to every sample of every channel and advances the hum's phase by the block.
    void addTo (juce::AudioBuffer<float>& buffer) noexcept;

    // Pink noise for the even channels (first) and the odd ones (second), white noise for all; every
    // generator is seeded randomly, so the noise differs from instance to instance.
    std::array<PinkNoise, 2> noise { { PinkNoise (pinkNoiseRows), PinkNoise (pinkNoiseRows) } };
    juce::Random random;

    float humPhase = 0.0f; // cycles, 0 to 1; never reset
    float humPhaseIncrement = 0.0f;
};
} // namespace subrava
