#pragma once

#include "dsp/BassStack.h"
#include "dsp/BlockDelay.h"
#include "dsp/Rumbler.h"
#include "dsp/Shaker.h"
#include "dsp/SubEngine.h"
#include "dsp/Wobbler.h"
#include "processor/AnalogLayer.h"
#include "processor/SignalAnalyser.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>

namespace subrava
{
// The processor's audio chain, block by block: the dry copy (delayed by the reported latency), the input
// gain and analysis, then, optionally oversampled, three layers summed in alignment (the input delayed
// by the bass stack's latency, the bass stack, the sub engine delayed likewise) and the Wobbler,
// Rumbler and Shaker, each module only while its mix is above the gate; then polarity, the dry/wet
// mix, the analog layer, the output gain and analysis and the hard clip. Blocks longer than the
// prepared size are processed in pieces of that size; channels beyond the prepared ones are silenced;
// samples that are not finite count as silence.
//
// It owns the scratch buffers, the alignment and latency delays and the oversampler; the modules, the
// analysers and the analog layer belong to the processor. process and processBypassed run on the audio
// thread; everything else only while no block is processed (the processor's preparation, release and
// rebuilds, with processing suspended or not yet started).
class SignalPath
{
public:
    using AlignmentDelay = juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>;

    // The modules of the audio path.
    struct Layers
    {
        dsp::BassStackModule& bassStack;
        dsp::SubEngineModule& subEngine;
        dsp::WobblerModule& wobbler;
        dsp::RumblerModule& rumbler;
        dsp::ShakerModule& shaker;
    };

    // The global values, read once per block.
    struct BlockSettings
    {
        float inputGainDb = 0.0f;
        float outputGainDb = 0.0f;
        float mix = 1.0f; // dry/wet, 0 to 1
        float phaseDegrees = 0.0f;
        bool analog = false;
        bool bassStackSolo = false;
        bool subEngineSolo = false;
    };

    static constexpr int maxOrder = 3;          // 8x
    static constexpr float moduleGate = 0.005f; // a module runs only while its mix is above this

    SignalPath (Layers layers, SignalAnalyser& inputAnalyser, SignalAnalyser& outputAnalyser, AnalogLayer& analogLayer);

    // The highest order up to `requestedOrder` (limited to 0 to 3) whose working rate the bass stack's
    // pitch shifters accept at `hostRate`.
    static int supportedOrder (int requestedOrder, double hostRate) noexcept;

    //==============================================================================
    // Preparation: only while no block is processed.

    // Sizes the scratch buffers for `numChannels` channels and blocks of up to `maximumBlockSize`
    // samples (the layer buffers for the largest oversampling factor).
    void prepare (int numChannels, int maximumBlockSize);

    // Empties the scratch buffers and clears the delays; blocks are not processed until the next prepare.
    void release();

    bool isPrepared() const noexcept { return preparedBlockSize > 0; }

    // The order the layers and modules are prepared for (0 without oversampling).
    int activeOversamplingOrder() const noexcept { return activeOrder; }

    // The host's preparation: keeps an oversampler of the same order and channels, else builds one (FIR
    // equiripple above order 0, a pass-through below), and initialises it for the prepared block.
    void prepareOversampler (int order);

    // A change of the oversampling factor: a new IIR oversampler above order 0 and none at 0, initialised
    // when the path is prepared.
    void rebuildOversampler (int order);

    // The rate, block and channels the layers and modules run at.
    juce::dsp::ProcessSpec workingSpec (double hostRate) const noexcept;

    // Prepares the two alignment delays for the working spec, with their history cleared.
    void prepareAlignment (const juce::dsp::ProcessSpec& spec);

    // Delays the input layer by the bass stack's latency (working-rate samples), the sub engine layer by
    // that less the time its sine takes to follow a note (so that its notes land with the others), and
    // the dry signal by the whole path's latency, which it returns in host-rate samples for the host.
    int alignTo (int bassStackLatency);

    // Zeroes the scratch buffers (their sizes stay).
    void clearScratchBuffers();

    //==============================================================================
    // The audio thread.

    void process (juce::AudioBuffer<float>& buffer, const BlockSettings& settings) noexcept;

    // The host's or the parameter's bypass: the input, delayed by the reported latency so that the
    // track keeps its timing; before the first preparation or after a release, the input itself.
    void processBypassed (juce::AudioBuffer<float>& buffer) noexcept;

    //==============================================================================
    juce::AudioBuffer<float> dryBuffer;        // the raw input, delayed by the reported latency
    juce::AudioBuffer<float> delayedDryBuffer; // the input layer, delayed by the bass stack's latency
    juce::AudioBuffer<float> bassStackBuffer;
    juce::AudioBuffer<float> subEngineBuffer;

    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    int oversamplingOrder = -1; // the order the oversampler was built for; -1 for none

    AlignmentDelay dryDelay;
    AlignmentDelay subEngineDelay;

private:
    template <typename Function>
    void forEachPiece (juce::AudioBuffer<float>& buffer, Function&& process) noexcept;
    void processPiece (juce::AudioBuffer<float>& piece, int numChannels, const BlockSettings& settings) noexcept;
    void runLayers (juce::AudioBuffer<float>& working, int numChannels, const BlockSettings& settings) noexcept;

    Layers layers;
    SignalAnalyser& inputAnalyser;
    SignalAnalyser& outputAnalyser;
    AnalogLayer& analogLayer;

    int activeOrder = 0; // the order the layers are prepared for
    int oversamplerChannels = 2;
    int preparedChannels = 0;
    int preparedBlockSize = 0;

    dsp::BlockDelay latencyDelay;
    std::array<float*, 32> workingChannels {};

    // The audio thread's views of the host's block, the oversampled block and the scratch buffers. A view
    // made for a block would free its (empty) storage when it goes; these are re-pointed with
    // setDataToReferTo instead, which for fewer than 32 channels neither allocates nor frees.
    juce::AudioBuffer<float> pieceView, dryView, workingView, delayedView, bassView, subView;

    JUCE_DECLARE_NON_COPYABLE (SignalPath)
};
} // namespace subrava
