#pragma once

// The shape that every FX module shares. A module is a plain class that declares the common members
// under their own names, around its own fields:
//
//     juce::AudioBuffer<float> dryBuffer;      // copy of the block before the input gain
//     float sampleRate = 44100.0f;             // working rate of the last prepare
//     std::atomic<int> quality { 1 };          // 0 Fast, 1 High
//     ... the module's parameter fields ...
//     std::atomic<float> mix { 0.0f };         // dry/wet, 0 to 1
//     std::atomic<float> inputGainDb { 0.0f };
//     std::atomic<float> outputGainDb { 0.0f };
//     std::atomic<bool> monoSplit { true };    // run the effect through the splitter
//     ... the module's state ...
//     MonoBassSplitter splitter;
//     ScopeSamples scopeBuffer {};
//     std::atomic<int> scopeWriteIndex { 0 };
//     bool scopeEnabled = true;
//
// and gets its operations from the templates below:
//
//     void prepare (const juce::dsp::ProcessSpec& spec) { prepareFxModule (*this, spec); }
//     void reset() { resetFxModule (*this); }
//     void setMonoSplitCutoff (double hz) noexcept { splitter.setSplitFrequency (hz); }
//
// A module with state of its own passes its preparation and its reset as callables. A module that
// processes audio runs its effect inside runEffectFrame, and its process through processFxModule.

#include <type_traits>

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/DspCommon.h"
#include "dsp/MonoBassSplitter.h"

namespace subrava::dsp
{
constexpr float twoPi = 6.2831855f;

// Radians per sample of an LFO at `rateHz`.
inline float lfoIncrement (float rateHz, float sampleRate) noexcept
{
    return rateHz * twoPi / sampleRate;
}

// One step of an LFO phase, kept within [0, 2 pi].
inline float advanceLfo (float phase, float increment) noexcept
{
    phase += increment;
    return phase > twoPi ? phase - twoPi : phase;
}

// Multiplies every channel by the gain of a dB value (silence at -100 dB and below).
void applyGainDecibels (juce::AudioBuffer<float>& block, float gainDb) noexcept;

// Copies the block into `dry`, which grows only if the block is larger than it.
void keepDryCopy (juce::AudioBuffer<float>& dry, const juce::AudioBuffer<float>& block);

// Each sample y of the block becomes (1 - wet) * dry + wet * y.
void mixDryWet (juce::AudioBuffer<float>& block, const juce::AudioBuffer<float>& dry, float wet) noexcept;

// Publishes the first samples of channel 0 of the block into the module's scope ring.
template <typename Module>
void writeModuleScope (Module& module, const juce::AudioBuffer<float>& block) noexcept
{
    const bool hasChannel = block.getNumChannels() > 0;
    writeScope (module.scopeBuffer,
                module.scopeWriteIndex,
                hasChannel ? block.getReadPointer (0) : nullptr,
                hasChannel ? block.getNumSamples() : 0);
}

// The module's reset: its own state is cleared by `ownReset` between the dry buffer and the splitter.
template <typename Module, typename OwnReset>
void resetFxModule (Module& module, OwnReset&& ownReset)
{
    module.dryBuffer.clear();
    ownReset();
    module.splitter.reset();
    clearScope (module.scopeBuffer, module.scopeWriteIndex);
}

template <typename Module>
void resetFxModule (Module& module)
{
    resetFxModule (module, [] {});
}

// The module's prepare: `ownPreparation` runs once the rate is known and the dry buffer is sized, and
// the module's own reset() ends it. The split frequency returns to 120 Hz.
template <typename Module, typename OwnPreparation>
void prepareFxModule (Module& module, const juce::dsp::ProcessSpec& spec, OwnPreparation&& ownPreparation)
{
    module.sampleRate = (float) spec.sampleRate;
    module.dryBuffer.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize);
    ownPreparation();
    module.splitter.prepare (spec);
    module.reset();
}

template <typename Module>
void prepareFxModule (Module& module, const juce::dsp::ProcessSpec& spec)
{
    prepareFxModule (module, spec, [] {});
}

// The frame around a module's effect: dry copy, input gain, the effect in place, output gain and the
// dry/wet mix, with the module's gains and mix read once for the block.
template <typename Module, typename Effect>
void runEffectFrame (Module& module, juce::AudioBuffer<float>& block, Effect&& effect)
{
    const auto inputGainDb = module.inputGainDb.load (std::memory_order_relaxed);
    const auto outputGainDb = module.outputGainDb.load (std::memory_order_relaxed);
    const auto wet = module.mix.load (std::memory_order_relaxed);

    keepDryCopy (module.dryBuffer, block);
    applyGainDecibels (block, inputGainDb);
    effect (block);
    applyGainDecibels (block, outputGainDb);
    mixDryWet (block, module.dryBuffer, wet);
}

// A module's process: its effect frame on the block itself, or through the splitter when mono split
// is on, then the scope write. `effectFrame` must capture no more than the module pointer, so that
// std::function keeps it in its own storage instead of allocating on the audio thread.
template <typename Module, typename EffectFrame>
void processFxModule (Module& module, juce::AudioBuffer<float>& buffer, EffectFrame effectFrame)
{
    static_assert (sizeof (EffectFrame) <= sizeof (void*) && std::is_trivially_copyable_v<EffectFrame>,
                   "capture only the module, or std::function will allocate");

    if (module.monoSplit.load (std::memory_order_relaxed))
        module.splitter.processWithFx (buffer, MonoBassSplitter::Effect (effectFrame));
    else
        effectFrame (buffer);

    if (module.scopeEnabled)
        writeModuleScope (module, buffer);
}
} // namespace subrava::dsp
