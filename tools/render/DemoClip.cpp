/*
 * Builds a 4.5-second bass line into channel 0, then copies it to channel 1. Each note's span
 * comes from rounding the running start time to a sample index, so consecutive notes meet exactly
 * with no gap or overlap. Each span is filled with a sum of harmonics under an attack, release and
 * decay envelope. The whole clip is then scaled so its largest magnitude equals peakLevel.
 */
#include "DemoClip.h"

#include <cmath>

namespace
{
struct Note
{
    int midiNote;
    double seconds;
};

constexpr Note bassLine[] = { { 40, 0.5 }, { 40, 0.5 }, { 45, 0.5 }, { 45, 0.5 }, { 38, 0.5 }, { 38, 0.5 }, { 45, 0.5 }, { 40, 1.0 } };
constexpr int numHarmonics = 8;
constexpr double attackSeconds = 0.005, releaseSeconds = 0.02, decaySeconds = 0.6;
constexpr float peakLevel = 0.5f;

// A sawtooth-like tone with its harmonics falling as 1/n, fading in and out so note joins do not click.
void renderNote (float* out, int numSamples, double frequency, double sampleRate)
{
    const auto twoPi = juce::MathConstants<double>::twoPi;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto t = i / sampleRate;
        const auto remaining = (numSamples - i) / sampleRate;
        // A 5 ms linear fade-in, a 20 ms linear fade-out, and a 0.6 s exponential decay multiplied
        // together. For example, at t = 0.0025 s the attack term is 0.5.
        const auto envelope = std::min ({ t / attackSeconds, remaining / releaseSeconds, 1.0 }) * std::exp (-t / decaySeconds);
        double sample = 0.0;

        // Harmonics stop below 0.45 of the rate to stay clear of aliasing; at 48000 Hz the limit
        // is 21600 Hz.
        for (int n = 1; n <= numHarmonics && n * frequency < 0.45 * sampleRate; ++n)
            sample += std::sin (twoPi * n * frequency * t) / n;

        out[i] = (float) (envelope * sample);
    }
}
} // namespace

juce::AudioBuffer<float> makeDemoBassClip (double sampleRate)
{
    double totalSeconds = 0.0;
    for (const auto& note : bassLine)
        totalSeconds += note.seconds;

    // At 48000 Hz, 4.5 s gives 216000 frames.
    juce::AudioBuffer<float> clip (2, (int) std::lround (totalSeconds * sampleRate));
    clip.clear();

    double noteStart = 0.0;
    for (const auto& note : bassLine)
    {
        const auto first = (int) std::lround (noteStart * sampleRate);
        noteStart += note.seconds;
        // Clamped so that rounding can never write past the clip's end.
        const auto end = std::min ((int) std::lround (noteStart * sampleRate), clip.getNumSamples());
        renderNote (clip.getWritePointer (0, first), end - first,
                    juce::MidiMessage::getMidiNoteInHertz (note.midiNote), sampleRate);
    }

    // The 1e-9 floor avoids dividing by zero if the clip were silent; a peak of 0.5 is about -6
    // dBFS.
    clip.applyGain (peakLevel / std::max (clip.getMagnitude (0, 0, clip.getNumSamples()), 1.0e-9f));
    clip.copyFrom (1, 0, clip, 0, 0, clip.getNumSamples());
    return clip;
}
