#pragma once

// The plug-in as the benchmarks host it, shared by the files that drive the whole processor.

#include "processor/Parameters.h"
#include "processor/PluginProcessor.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <memory>
#include <vector>

namespace subrava::bench
{
constexpr double hostRate = 48000.0;
constexpr int highQuality = 1;

inline void ensureJuce()
{
    // Kept for the whole run: the processor's parameter tree needs JUCE's message manager.
    static auto* initialiser = new juce::ScopedJuceInitialiser_GUI();
    juce::ignoreUnused (initialiser);
}

// A bass line of two notes with some upper partials, the same on both channels.
inline std::vector<float> bassLine (double rate, int samples)
{
    std::vector<float> line ((size_t) samples);
    double phase = 0.0;

    for (int i = 0; i < samples; ++i)
    {
        phase += 6.283185307179586 * (i < samples / 2 ? 55.0 : 82.4) / rate;
        line[(size_t) i] = (float) (0.4 * std::sin (phase) + 0.1 * std::sin (3.0 * phase));
    }

    return line;
}

// The plug-in as a host runs it: stereo, the given rate and block size, every processed module on,
// both octave layers, High quality. `offline` is what the host says before it prepares: true for a
// bounce that runs as fast as it can, false for playback against the clock.
struct Plugin
{
    Plugin (int oversampling, int blockSize, double rate = hostRate, bool offline = false)
    {
        ensureJuce();
        processor = std::make_unique<QMSubravaBassBoosterAudioProcessor>();

        for (const auto* id : { &bassStackMixID, &subEngineMixID, &wobblerMixID, &rumblerMixID, &shakerMixID })
            set (*id, 100.0f);

        set (bassStackOctID, 2.0f);
        set (qualityID, (float) highQuality);
        set (oversampleID, (float) oversampling);

        processor->setNonRealtime (offline);
        processor->setRateAndBufferSizeDetails (rate, blockSize);
        processor->prepareToPlay (rate, blockSize);
    }

    void set (const juce::String& id, float value)
    {
        auto* parameter = processor->parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // Renders `input` (one channel, copied to both) in whole blocks; the output replaces `output`'s
    // contents, and a last part shorter than a block stays silent.
    void render (const std::vector<float>& input, int blockSize, juce::AudioBuffer<float>& output)
    {
        juce::AudioBuffer<float> block (2, blockSize);
        output.setSize (2, (int) input.size(), false, false, true);
        output.clear();

        for (int start = 0; start + blockSize <= (int) input.size(); start += blockSize)
        {
            for (int c = 0; c < 2; ++c)
                block.copyFrom (c, 0, input.data() + start, blockSize);

            processor->processBlock (block, midi);

            for (int c = 0; c < 2; ++c)
                output.copyFrom (c, start, block, c, 0, blockSize);
        }
    }

    std::unique_ptr<QMSubravaBassBoosterAudioProcessor> processor;
    juce::MidiBuffer midi;
};
} // namespace subrava::bench
