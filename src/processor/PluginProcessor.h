#pragma once

// The plug-in's processor: what the host drives. It owns the parameter tree, the 23 modules and the
// units that do the work, each in its own file:
//
//   ParameterTable    the 162 parameters, from which the IDs, the host layout and the routing follow
//   ParameterRouting  parameter values into the modules' fields and the processor's global values
//   RebuildHandOver   which thread may rebuild the engine, and how other threads' requests get there
//   SignalPath        the audio chain of one block, with its scratch buffers, delays and oversampler
//   SignalAnalyser    levels and spectra of the input and output, for the editor
//   AnalogLayer       the hum and noise added while `analog` is on
//   HostState, PresetManager   the saved state and the preset files
//
// The processor itself prepares and releases the engine, changes its oversampling factor and the bass
// stack's quality (asked for through the hand-over), and answers the host's fixed questions.
//
// Threads
// =======
// Who calls what:
//   - The audio thread calls processBlock and processBlockBypassed, inside JUCE's callback lock.
//   - A host thread calls prepareToPlay and releaseResources, never during a block.
//   - Parameter changes reach parameterChanged synchronously on the thread that made them: the message
//     thread (editor, presets), a host thread (AU automation, a state restore), or the audio thread
//     itself (VST3 and LV2 automation). Calls for different parameters can overlap.
//   - The message thread builds and destroys the processor and runs the editor, which reads only what
//     the processor publishes (below).
//   - One background thread of the rebuild hand-over runs rebuilds that other threads asked for.
//   - In real time, a worker thread of the bass stack's own does its pitch shifters' frames
//     (dsp/BassStackWorker): the audio thread hands it input and takes output back through lock-free
//     FIFOs and wakes it with a semaphore post. prepareToPlay starts it, releaseResources stops it.
//
// What is shared, and how:
//   - Global values (gains, mix, polarity, analog, bypass, the oversampling index) and the modules'
//     parameter fields are atomics: written by the routing on the changing thread, read once per block
//     by the audio thread. A block sees each one's old or new value; nothing is smoothed.
//   - Levels are atomics; the spectra and their ready flags are guarded by `spectrumLock`, a spin lock
//     that the audio thread holds only to convert one finished frame to dB and the editor only to copy
//     it. The audio thread only tries it: a frame that meets the editor's copy is left out. The modules'
//     scope rings publish their samples with relaxed stores and then their write index (see
//     dsp/DspCommon.h).
//
// Rebuilds, and the engine lock:
//   - Three parameter changes rebuild engine state that the audio thread uses: the oversampling factor
//     (a new oversampler, every module prepared again at the new rate), the bass stack's quality (new
//     pitch shifters, and the layers re-aligned if its latency changed) and the Phased angle (its
//     phase-rotation graph, which preparation also rebuilds). Preparation and release rebuild too.
//   - All of them run under the engine lock of the rebuild hand-over (RebuildHandOver::EngineWork), so
//     no two overlap. It guards the engine's make-up: the oversampler and the prepared sizes of the
//     signal path, the modules' preparation, the bass stack's pitch shifters, the Phased graph and the
//     depth of processing suspensions. The audio thread never takes it. Only a thread inside such a
//     scope, the message thread or the hand-over's background thread may rebuild.
//   - A rebuild asked for on any other thread, the audio thread above all, is handed over: the request
//     goes into an atomic slot (the latest one of each kind wins), an atomic flag wakes the background
//     thread, which polls it every few milliseconds and runs the rebuild under the engine lock. An
//     oversampling change to the factor the prepared engine already runs at rebuilds nothing.
//   - While the host renders offline (isNonRealtime), a render outruns the clock, so the blocks of a
//     background rebuild would lose whole seconds of it: there the requesting thread, the audio thread
//     included, tries the engine lock and rebuilds at once, and processBlock tries again for requests
//     still waiting before it processes its block. Both only try the lock: when a rebuild on another
//     thread holds it, the requests stay with the background thread. A rebuild run inside processBlock
//     suspends processing under the callback lock the wrapper already holds (it is re-entrant) and
//     resumes it before the block goes on.
//   - A rebuild that replaces what a block is using keeps the audio thread out with JUCE's
//     suspendProcessing, which waits for the block in progress and makes the wrapper render silence
//     meanwhile; nested rebuilds suspend once (the hand-over counts the depth under the engine lock),
//     so an inner one never resumes processing early.
//   - The bass stack keeps two locks of its own: a mutex that lets one of its preparations or quality
//     changes run at a time, and a spin lock that its process holds for a block and a quality change
//     only for swapping the new shifters in; process only tries that lock and plays silence for a
//     block that meets a swap.
//   - Lock order: a parameter's listener lock (JUCE's) before the engine lock, and the engine lock before
//     the callback lock (suspendProcessing), never the other way round; the audio thread, which holds
//     the callback lock around its block, only tries the engine lock. Rebuilds read the tree's raw
//     values, which take no lock.
//
// Why the audio thread never waits in real time: it takes no lock but the spectrum spin lock and the bass
// stack's, which it only tries; it waits for the bass stack's worker only when the worker is in the middle
// of a step whose output the block needs, which its latency leaves time for (but for blocks longer than
// its lead of 512 samples at the shifters' rate), and then blocked on a lock that lends the worker the
// audio thread's priority until the step is done, so the wait ends wherever the two threads run; a rebuild it asks for costs it a few atomic stores; and while a rebuild runs, the
// wrapper renders silence instead of calling it (JUCE's callback lock is the wrapper's, held around each
// block; suspendProcessing holds it only long enough to set its flag). Offline, where no clock is missed,
// it does the rebuilds it asked for itself, as above.
//
// The bass stack's pitch shifters run at the host rate (divided by 2 or 4 above 48 kHz) at every factor,
// so their timing, measured by the first preparation at that rate (ShifterTimingCache), serves a change
// of the factor while playing too.

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "dsp/Balance.h"
#include "dsp/BassStack.h"
#include "dsp/Bitcrush.h"
#include "dsp/Degrade.h"
#include "dsp/Enhance.h"
#include "dsp/Even_Sat.h"
#include "dsp/Excite.h"
#include "dsp/FET_Comp.h"
#include "dsp/Limit.h"
#include "dsp/LoBand.h"
#include "dsp/LoPass.h"
#include "dsp/LoShelf.h"
#include "dsp/Odd_Sat.h"
#include "dsp/Opto_Comp.h"
#include "dsp/Phased.h"
#include "dsp/Rumbler.h"
#include "dsp/Shaker.h"
#include "dsp/SubEngine.h"
#include "dsp/Tape.h"
#include "dsp/Tone.h"
#include "dsp/Warmth.h"
#include "dsp/Width.h"
#include "dsp/Wobbler.h"
#include "processor/AnalogLayer.h"
#include "processor/ParameterRouting.h"
#include "processor/RebuildHandOver.h"
#include "processor/SignalAnalyser.h"
#include "processor/SignalPath.h"

#include <array>
#include <atomic>

class QMSubravaBassBoosterAudioProcessor : public juce::AudioProcessor,
                                           public juce::AudioProcessorValueTreeState::Listener
{
public:
    QMSubravaBassBoosterAudioProcessor();
    ~QMSubravaBassBoosterAudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int) override;
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override;
    void getStateInformation (juce::MemoryBlock&) override;
    void setStateInformation (const void*, int) override;
    bool isBusesLayoutSupported (const BusesLayout&) const override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // The host's own bypass: the input, delayed by the reported latency so the track keeps its timing.
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    // Pushes every parameter's current value into the engine.
    void updateParameters();

    // Rebuilds that were asked for on a thread that must not do them are still waiting. Tests and
    // offline hosts use it to know when the engine has settled.
    bool hasPendingEngineChanges() const noexcept;

    // Calls `f` on each of the 23 modules in module order, which is the order of the parameter table's
    // module numbers (bass stack 0 ... limit 22), or on the 21 FX modules alone.
    template <typename Function>
    void forEachModule (Function&& f);
    template <typename Function>
    void forEachFxModule (Function&& f);

    //==============================================================================
    juce::AudioProcessorValueTreeState parameters;

    double sampleRate = 44100.0; // the host rate of the last preparation

    // The global values, written by the routing and read once per block.
    std::atomic<float> inputGainDb { 0.0f };
    std::atomic<float> outputGainDb { 0.0f };
    std::atomic<float> mixAmount { 1.0f };
    std::atomic<int> oversampleIndex { 0 }; // factor 2 to the power of the index; the editor reads it
    std::atomic<float> phaseDegrees { 0.0f };
    std::atomic<bool> analogEnabled { false };
    std::atomic<bool> bypassed { false };

    subrava::dsp::BassStackModule bassStackModule;
    subrava::dsp::SubEngineModule subEngineModule;
    subrava::dsp::WobblerModule wobblerModule;
    subrava::dsp::RumblerModule rumblerModule;
    subrava::dsp::ShakerModule shakerModule;
    subrava::dsp::EnhanceModule enhanceModule;
    subrava::dsp::PhasedModule phasedModule;
    subrava::dsp::WarmthModule warmthModule;
    subrava::dsp::BalanceModule balanceModule;
    subrava::dsp::ToneModule toneModule;
    subrava::dsp::ExciteModule exciteModule;
    subrava::dsp::BitcrushModule bitcrushModule;
    subrava::dsp::DegradeModule degradeModule;
    subrava::dsp::TapeModule tapeModule;
    subrava::dsp::OddSatModule oddSatModule;
    subrava::dsp::EvenSatModule evenSatModule;
    subrava::dsp::WidthModule widthModule;
    subrava::dsp::LoPassModule loPassModule;
    subrava::dsp::LoShelfModule loShelfModule;
    subrava::dsp::LoBandModule loBandModule;
    subrava::dsp::FETCompModule fetCompModule;
    subrava::dsp::OptoCompModule optoCompModule;
    subrava::dsp::LimitModule limitModule;

    // What the analysis publishes for the editor (see SignalAnalyser).
    static constexpr int fftOrder = subrava::SignalAnalyser::fftOrder;
    static constexpr int fftSize = subrava::SignalAnalyser::fftSize;
    static constexpr int spectrumBins = subrava::SignalAnalyser::spectrumBins;

    std::array<std::atomic<float>, 2> inputLevels { { 0.0f, 0.0f } };
    std::array<std::atomic<float>, 2> outputLevels { { 0.0f, 0.0f } };
    float inputSpectrumDb[spectrumBins];
    float outputSpectrumDb[spectrumBins];
    juce::SpinLock spectrumLock;
    bool inputSpectrumReady = false;
    bool outputSpectrumReady = false;

    subrava::SignalAnalyser inputAnalyser { inputLevels, inputSpectrumDb, inputSpectrumReady, spectrumLock };
    subrava::SignalAnalyser outputAnalyser { outputLevels, outputSpectrumDb, outputSpectrumReady, spectrumLock };
    subrava::AnalogLayer analogLayer;
    subrava::SignalPath signalPath { { bassStackModule, subEngineModule, wobblerModule, rumblerModule, shakerModule },
                                     inputAnalyser,
                                     outputAnalyser,
                                     analogLayer };

private:
    //==============================================================================
    // Rebuilds: only inside an engine-work scope of the hand-over.
    void prepareModules();
    void changeOversampling (int requestedOrder);
    void applyBassStackQuality (int quality);
    subrava::SignalPath::BlockSettings blockSettings() const noexcept;

    subrava::RebuildHandOver handOver;
    subrava::ParameterRouting routing { *this, handOver };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QMSubravaBassBoosterAudioProcessor)
};

//==============================================================================
template <typename Function>
void QMSubravaBassBoosterAudioProcessor::forEachFxModule (Function&& f)
{
    f (wobblerModule);
    f (rumblerModule);
    f (shakerModule);
    f (enhanceModule);
    f (phasedModule);
    f (warmthModule);
    f (balanceModule);
    f (toneModule);
    f (exciteModule);
    f (bitcrushModule);
    f (degradeModule);
    f (tapeModule);
    f (oddSatModule);
    f (evenSatModule);
    f (widthModule);
    f (loPassModule);
    f (loShelfModule);
    f (loBandModule);
    f (fetCompModule);
    f (optoCompModule);
    f (limitModule);
}

template <typename Function>
void QMSubravaBassBoosterAudioProcessor::forEachModule (Function&& f)
{
    f (bassStackModule);
    f (subEngineModule);
    forEachFxModule (f);
}
