/*
 * Holds one fuzzing session: a processor with stereo buses, every listed module mix at 100 and
 * octave 2, prepared at 48 kHz with 512-sample blocks, plus its saved state and a fixed block of
 * noise. The session is made on first use and never freed. A fuzz input runs restoreBaseline, then
 * its own load, then checkEngine. checkEngine aborts through fail when the engine is still
 * suspended or rebuilding, when any output sample is outside -1..1 or NaN, or when a stored level,
 * gain, mix or LFO value is not finite.
 */
#include "FuzzedProcessor.h"

#include "processor/Parameters.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace subrava::fuzz
{
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct Session
{
    Session()
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::stereo());
        layout.outputBuses.add (juce::AudioChannelSet::stereo());
        processor.setBusesLayout (layout);

        // A mix of 100 makes each module's path run on every checked block.
        for (const auto* id : { &bassStackMixID, &subEngineMixID, &wobblerMixID, &rumblerMixID, &shakerMixID })
            setValue (*id, 100.0f);

        // Octave 2 makes the bass stack output both shifted layers, so both are exercised.
        setValue (bassStackOctID, 2.0f);

        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        // The baseline is saved only after the parameters are set and the processor is prepared,
        // so restoring it brings those settings back.
        processor.getStateInformation (baseline);

        // Seed 1 makes the noise the same in every run. The loop bounds come from `block`, which
        // has the same 2 by blockSize shape as `noise`.
        juce::Random random (1);

        for (int c = 0; c < block.getNumChannels(); ++c)
            for (int i = 0; i < block.getNumSamples(); ++i)
                noise.setSample (c, i, 2.0f * random.nextFloat() - 1.0f);
    }

    void setValue (const juce::String& id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        // The plain value is mapped into the parameter's 0..1 range, which is what
        // setValueNotifyingHost takes.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // Never destroyed: the fuzzer leaves through exit(), and JUCE must not be torn down under it.
    juce::ScopedJuceInitialiser_GUI juce;
    QMSubravaBassBoosterAudioProcessor processor;
    juce::MemoryBlock baseline;
    juce::AudioBuffer<float> noise { 2, blockSize };
    juce::AudioBuffer<float> block { 2, blockSize };
    juce::MidiBuffer midi;
};

Session& session()
{
    // Deliberately leaked, so no destructor runs at exit.
    static auto* instance = new Session();
    return *instance;
}

[[noreturn]] void fail (const char* what, double value)
{
    std::fprintf (stderr, "engine check failed: %s (%g)\n", what, value);
    std::abort();
}

void requireFinite (const char* what, float value)
{
    if (! std::isfinite (value))
        fail (what, (double) value);
}

template <typename Module>
void requireFiniteGains (const char* name, const Module& m)
{
    requireFinite (name, m.mix.load());
    requireFinite (name, m.inputGainDb.load());
    requireFinite (name, m.outputGainDb.load());
}
} // namespace

QMSubravaBassBoosterAudioProcessor& fuzzedProcessor() { return session().processor; }

void restoreBaseline()
{
    auto& s = session();
    s.processor.setStateInformation (s.baseline.getData(), (int) s.baseline.getSize());
}

void checkEngine()
{
    auto& s = session();
    auto& p = s.processor;

    if (p.isSuspended() || p.hasPendingEngineChanges())
        fail ("engine left suspended or with a pending rebuild", 0.0);

    // The noise is copied in again on each pass because processBlock overwrites `block` in place.
    for (int n = 0; n < 4; ++n)
    {
        for (int c = 0; c < s.block.getNumChannels(); ++c)
            s.block.copyFrom (c, 0, s.noise, c, 0, blockSize);

        p.processBlock (s.block, s.midi);

        for (int c = 0; c < s.block.getNumChannels(); ++c)
            for (int i = 0; i < blockSize; ++i)
                if (const float x = s.block.getSample (c, i); ! (std::abs (x) <= 1.0f))
                    fail ("output sample", (double) x);
    }

    for (const auto& level : p.inputLevels)
        requireFinite ("input level", level.load());

    for (const auto& level : p.outputLevels)
        requireFinite ("output level", level.load());

    requireFinite ("input gain", p.inputGainDb.load());
    requireFinite ("output gain", p.outputGainDb.load());
    requireFinite ("mix", p.mixAmount.load());
    requireFinite ("polarity", p.phaseDegrees.load());
    requireFinite ("bass stack octave", p.bassStackModule.octave.load());
    requireFinite ("sub engine glide", p.subEngineModule.glideMs.load());
    requireFiniteGains ("bass stack", p.bassStackModule);
    requireFiniteGains ("sub engine", p.subEngineModule);
    requireFiniteGains ("wobbler", p.wobblerModule);
    requireFiniteGains ("rumbler", p.rumblerModule);
    requireFiniteGains ("shaker", p.shakerModule);

    for (const auto* rate : { &p.wobblerModule.rate, &p.rumblerModule.rate, &p.shakerModule.rate })
        requireFinite ("LFO rate", rate->load());

    for (const auto* depth : { &p.wobblerModule.depth, &p.rumblerModule.depth, &p.shakerModule.depth })
        requireFinite ("LFO depth", depth->load());
}
} // namespace subrava::fuzz
